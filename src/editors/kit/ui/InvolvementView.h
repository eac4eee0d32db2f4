#pragma once
// The "Involved in" view of a creature, game object or item: one sub-tab per kind of
// involvement (editors/kit/Involvement.h), each with its list of quests. Showing the page
// fills the lists from the entity's entry editor; a sub-tab is shown exactly while its list
// has rows, and a line says so when no list has any. Opening a row (double-click or Enter)
// switches to the quest page with that quest loaded.
//
// An editor attaches it to its page with one call:
//     editors::attachInvolvementView(host().page("tsGOInvolvedIn"), EntityKind::GameObject,
//                                    conn(), [this] { return lineEdit("edgtentry")->text(); });
#include "base/EntityKind.h"
#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QTabWidget;

namespace orv::db {
class Connection;
}
namespace orv::binding {
class RowListView;
}

namespace orv::editors {

class InvolvementView : public QWidget {
public:
    // Builds the view of `kind` into `page` (which gets the layout); `entryText` gives the text
    // of the entity's entry editor.
    InvolvementView(EntityKind kind, db::Connection& conn, std::function<QString()> entryText, QWidget* page);

    EntityKind kind() const { return m_kind; }
    QTabWidget* subTabs() const { return m_tabs; }
    binding::RowListView* list(const QString& name) const;

    // Fills the lists for the entry now in the entry editor (nothing for a blank entry); the
    // sub-tabs follow their lists once every list is filled.
    void refresh();
    // The quest of a list's row opened in the quest editor.
    void openQuest(binding::RowListView* list, int row);

private:
    EntityKind m_kind;
    db::Connection& m_conn;
    std::function<QString()> m_entryText;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_none = nullptr; // shown instead of the lists when no quest uses the record
    QList<binding::RowListView*> m_lists;
};

// The view attached to `page`, a tab of an editor's page control: becoming the current tab
// refreshes it. Returns the view.
InvolvementView* attachInvolvementView(QWidget* page, EntityKind kind, db::Connection& conn,
                                       std::function<QString()> entryText);

} // namespace orv::editors
