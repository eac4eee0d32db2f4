#pragma once
// What a record's editors hold, kept when the record was loaded (or executed), so that edits
// not yet executed can be told apart from the record as stored: a changed text, a toggled
// check box, a row added, removed or changed in one of the record's row lists.
//
//     EditorState::Scope scope{{"edqt", "edlq"}, {"lvqtGiverTemplate"}, {"meqtScript"}};
//     EditorState loaded = EditorState::capture(editors, scope);
//     ...
//     if (!loaded.changedNames(editors).isEmpty()) ...ask before discarding...
#include "binding/EditorSet.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::binding {

class EditorState {
public:
    // Which editors and lists make up the record.
    struct Scope {
        QStringList editorPrefixes; // editors whose name starts with one (letter case kept)
        QStringList lists;          // row lists by name (case ignored)
        QStringList excluded;       // editors left out although a prefix matches (case ignored)
        bool includes(const QString& editorName) const;
    };

    EditorState() = default;
    static EditorState capture(EditorSet& editors, const Scope& scope);

    // Names of the editors and lists whose content differs from the captured one (an editor
    // or list that appeared or went away counts as changed).
    QStringList changedNames(EditorSet& editors) const;
    // The editors `names` hold now count as the record as stored (values the program put
    // there itself, such as the defaults of a record that does not exist yet).
    void accept(EditorSet& editors, const QStringList& names);
    // Part of the record loaded again on its own (one spawn of a creature): the editors and
    // lists of the scope that `part` also names hold the part as stored now; the rest keeps
    // the state captured before. `part` names editors by prefix and lists by name, letter
    // case ignored.
    void accept(EditorSet& editors, const Scope& part);
    // The changed names (as changedNames gives them) that `part` names.
    QStringList changedNames(EditorSet& editors, const Scope& part) const;
    const Scope& scope() const { return m_scope; }

private:
    static QHash<QString, QString> editorValues(EditorSet& editors, const Scope& scope);
    static QHash<QString, QList<QStringList>> listRows(EditorSet& editors, const Scope& scope);
    // Whether `part` names the editor or list `lowerName` (a lower-case name).
    static bool names(const Scope& part, const QString& lowerName);

    Scope m_scope;
    QHash<QString, QString> m_editors;          // lower-case name -> text, or "1"/"0"
    QHash<QString, QList<QStringList>> m_lists; // lower-case name -> rows
};

} // namespace orv::binding
