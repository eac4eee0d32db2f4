#pragma once
// What the binding needs to know of an editor's names, registered by the editor itself when
// the program starts (editors/<kind>/<Kind>Registration.cpp): the name prefixes of the
// editors and row lists that clearing its record empties, the prefixes that mark a label as
// still carrying an editor's name, and the template table whose column defaults a new record
// shows (with the prefix of the editors bound to it). The binding names no editor itself.
#include "base/EntityKind.h"
#include "binding/TableAliases.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::binding {

// The prefix of an editor's names ("edct"): not a table alias, not a table's name.
struct NamePrefix {
    QString value;
    NamePrefix() = default;
    explicit NamePrefix(QString v) : value(std::move(v)) { }
    explicit NamePrefix(const char* v) : value(QString::fromLatin1(v)) { }
};

struct EditorNaming {
    EntityKind kind = EntityKind::Creature;
    QStringList clearEditorPrefixes; // text editors ClearEditors empties (case kept)
    QStringList clearListPrefixes;   // row lists ClearEditors empties
    QStringList labelPrefixes;       // a label caption starting so still shows a name
    NamePrefix templatePrefix;       // editors of the template table; empty: no defaults
    UnqualifiedTable templateTable;
};

// Registering a kind again replaces its entry.
void registerEditorNaming(const EditorNaming& naming);
// The kind's entry, or std::nullopt when no editor of the kind registered.
std::optional<EditorNaming> editorNamingOf(EntityKind kind);
// The label prefixes of every registered editor.
QStringList registeredLabelPrefixes();

} // namespace orv::binding
