/*
 * Captures the lower-cased values of the editors a Scope selects, plus the rows of its named
 * lists, and later compares the live editors against that capture. capture has to run first,
 * because both accept overloads and changedNames read the editors again through the captured
 * m_scope; a part passed to them only filters that scope and never widens it. editorValues and
 * listRows do all the reading, and names decides what a part covers.
 */
#include "binding/EditorState.h"
#include <iterator>

namespace orv::binding {

// Exclusion is tested before any prefix, so an excluded name stays out even when a prefix matches
// it. With no prefixes nothing is included.
bool EditorState::Scope::includes(const QString& editorName) const
{
    for (const QString& x : excluded)
        if (x.compare(editorName, Qt::CaseInsensitive) == 0)
            return false;
    for (const QString& p : editorPrefixes)
        if (editorName.startsWith(p, Qt::CaseSensitive))
            return true;
    return false;
}

QHash<QString, QString> EditorState::editorValues(EditorSet& editors, const Scope& scope)
{
    QHash<QString, QString> out;
    // The designed, case-kept name goes to the EditorSet calls, while the stored key is
    // lower-cased. Editors of kind None match neither branch and are left out.
    for (const QString& name : editors.names()) {
        if (!scope.includes(name))
            continue;
        const EditorKind k = editors.kind(name);
        if (isTextKind(k))
            out.insert(name.toLower(), editors.text(name));
        else if (k == EditorKind::Check)
            out.insert(name.toLower(), editors.isChecked(name) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return out;
}

QHash<QString, QList<QStringList>> EditorState::listRows(EditorSet& editors, const Scope& scope)
{
    QHash<QString, QList<QStringList>> out;
    // Lists come from scope.lists by exact name, not by prefix. A name with no list is left out of
    // the hash, and changedNames reads that as a list that went away.
    for (const QString& name : scope.lists) {
        RowList* list = editors.list(name);
        if (!list)
            continue;
        QList<QStringList> rows;
        rows.reserve(list->rowCount());
        for (int r = 0; r < list->rowCount(); ++r)
            rows << list->row(r);
        out.insert(name.toLower(), rows);
    }
    return out;
}

EditorState EditorState::capture(EditorSet& editors, const Scope& scope)
{
    EditorState s;
    s.m_scope = scope;
    s.m_editors = editorValues(editors, scope);
    s.m_lists = listRows(editors, scope);
    return s;
}

void EditorState::accept(EditorSet& editors, const QStringList& names)
{
    const QHash<QString, QString> now = editorValues(editors, m_scope);
    // Only names found in the current read are updated. A name outside the scope, or one that is
    // no editor, leaves m_editors as it was, in whatever case it is given.
    for (const QString& name : names) {
        const QString k = name.toLower();
        if (const auto it = now.constFind(k); it != now.cend())
            m_editors.insert(k, *it);
    }
}

// Unlike Scope::includes, this prefix match ignores letter case, because both sides are
// lower-cased.
bool EditorState::names(const Scope& part, const QString& lowerName)
{
    for (const QString& x : part.excluded)
        if (x.compare(lowerName, Qt::CaseInsensitive) == 0)
            return false;
    for (const QString& l : part.lists)
        if (l.compare(lowerName, Qt::CaseInsensitive) == 0)
            return true;
    for (const QString& p : part.editorPrefixes)
        if (lowerName.startsWith(p.toLower()))
            return true;
    return false;
}

void EditorState::accept(EditorSet& editors, const Scope& part)
{
    const QHash<QString, QString> now = editorValues(editors, m_scope);
    // Entries of the part that no longer exist are dropped first. erase returns the following
    // entry, so none is skipped. The part's current values then overwrite the rest.
    for (auto it = m_editors.begin(); it != m_editors.end();)
        it = names(part, it.key()) && !now.contains(it.key()) ? m_editors.erase(it) : std::next(it);
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (names(part, it.key()))
            m_editors.insert(it.key(), it.value());
    const QHash<QString, QList<QStringList>> rows = listRows(editors, m_scope);
    for (const QString& name : m_scope.lists) {
        const QString k = name.toLower();
        if (!names(part, k))
            continue;
        // A list of the part that has gone away is removed too. Both sides then lack it, so
        // changedNames stops reporting it.
        if (const auto it = rows.constFind(k); it != rows.cend())
            m_lists.insert(k, *it);
        else
            m_lists.remove(k);
    }
}

QStringList EditorState::changedNames(EditorSet& editors, const Scope& part) const
{
    QStringList out;
    for (const QString& name : changedNames(editors))
        if (names(part, name))
            out << name;
    return out;
}

QStringList EditorState::changedNames(EditorSet& editors) const
{
    QStringList changed;
    const QHash<QString, QString> now = editorValues(editors, m_scope);
    // The first pass finds editors that are new or differ. The second finds captured editors that
    // are gone. The third covers lists, where the presence test is needed because value() of a
    // missing key is an empty list, which would equal a captured empty list.
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto was = m_editors.constFind(it.key());
        if (was == m_editors.cend() || *was != it.value())
            changed << it.key();
    }
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        if (!now.contains(it.key()))
            changed << it.key();
    const QHash<QString, QList<QStringList>> rows = listRows(editors, m_scope);
    for (const QString& name : m_scope.lists) {
        const QString k = name.toLower();
        if (rows.value(k) != m_lists.value(k) || rows.contains(k) != m_lists.contains(k))
            changed << k;
    }
    // QHash iteration order is unspecified, so sorting gives a stable result.
    changed.sort();
    return changed;
}

} // namespace orv::binding
