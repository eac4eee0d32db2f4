#pragma once
// Where each kind of record is edited in the main window, as its editor registers it when the
// program starts (editors/<kind>/<Kind>Registration.cpp): the editor's top page, its own page
// control and the page that shows the record, and the editor that takes the record's id.
// Opening a record from a search, a list or a link (dialogs/ui/EntityEditorLink.h) reads it;
// the dialogs name no editor themselves.
#include "base/EntityKind.h"
#include <QString>
#include <optional>

namespace orv::dialogs {

// A control's objectName ("edctEntry", "PageControl3"): not a table, not a caption.
struct ControlName {
    QString value;
    ControlName() = default;
    explicit ControlName(QString v) : value(std::move(v)) { }
    explicit ControlName(const char* v) : value(QString::fromLatin1(v)) { }
};

struct EditorPlace {
    ControlName topPage;        // the editor's page in the main window's top page control
    ControlName pageControl;    // the editor's own page control
    int recordPage = 1;         // the index of its page that shows the record
    ControlName entryEdit;      // takes the record's id
    bool unsignedEntry = false; // the id is written without a leading minus sign
};

// Registering a kind again replaces its place.
void registerEditorPlace(EntityKind kind, const EditorPlace& place);
std::optional<EditorPlace> editorPlaceOf(EntityKind kind);

} // namespace orv::dialogs
