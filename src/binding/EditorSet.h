#pragma once
// The editors the binding works on, found by name with letter case ignored: text editors
// (one-line edits, edits with a side button, memos) and check editors, plus the row lists
// of the row-list pages. The record itself is a RecordModel (binding/RecordModel.h); a window
// shows and edits one through binding/ui/WidgetEditorSet.h.
#include "binding/RowList.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace orv::binding {

enum class EditorKind {
    None,       // no editor of that name
    Line,       // a one-line edit
    ButtonLine, // a one-line edit with a side button (picker)
    Memo,       // a multi-line memo
    Check,      // a check box
};

inline bool isTextKind(EditorKind k)
{
    return k == EditorKind::Line || k == EditorKind::ButtonLine || k == EditorKind::Memo;
}

// What loading a stored value put into an editor. While the editor still shows `shown`,
// the scripts write `stored` back exactly as it was read (NULL, raw line breaks, a check box
// over a value other than 0 and 1), so an untouched editor never alters its column.
struct LoadedValue {
    QString shown;  // the editor's text, or "1"/"0" for a check editor
    QString stored; // the column's value as text
    bool storedNull = false;
};

class EditorSet {
public:
    virtual ~EditorSet() = default;

    // Every editor's name as designed (letter case kept).
    virtual QStringList names() const = 0;
    virtual EditorKind kind(const QString& name) const = 0;

    // Text editors. A memo's lines are separated by CR LF.
    virtual QString text(const QString& name) const = 0;
    virtual void setText(const QString& name, const QString& text) = 0;
    // Check editors.
    virtual bool isChecked(const QString& name) const = 0;
    virtual void setChecked(const QString& name, bool on) = 0;

    // The caption of a plain edit's label; a null text when the editor has no label.
    virtual QString label(const QString& name) const = 0;
    virtual void setLabel(const QString& name, const QString& caption) = 0;

    virtual std::optional<LoadedValue> loaded(const QString& name) const = 0;
    virtual void setLoaded(const QString& name, const LoadedValue& value) = 0;

    // Row lists by name.
    virtual QStringList listNames() const = 0;
    virtual RowList* list(const QString& name) = 0;

    bool isText(const QString& name) const { return isTextKind(kind(name)); }
    bool isCheck(const QString& name) const { return kind(name) == EditorKind::Check; }
};

} // namespace orv::binding
