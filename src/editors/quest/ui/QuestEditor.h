#pragma once
// The quest editor: the nine tabs of the Quest page (`PageControl2`) — search, the two record
// tabs, givers, takers, start and complete scripts, locales and the SQL-Script tab. It builds
// its controls on its host's empty quest pages (the record and locale tabs declared as data for
// the page builder), reaches the window only through that host (host/ui/EditorHost.h) and works
// through the shared services: the binding for loads and scripts, the picker service for side
// buttons, the search dialogs, the quest checker.
//
// Every public operation is what one user action does; the controls' signals call them inside
// guardAction, tests call them directly or click the controls by name.
#include "host/ui/MainFormModule.h"
#include "editors/kit/ui/OpenableEditor.h"
#include "editors/quest/QuestSearch.h"
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace orv::binding {
class EditTracker;
class RowListView;
class ScriptPage;
class WidgetEditorSet;
}
namespace orv::db {
class Connection;
}
namespace orv::editors {
class ScriptRowEditor;
class SearchPage;
}

namespace orv::quest {

class QuestEditor : public host::MainFormModule, public editors::OpenableEditor {
public:
    // Index of a page ("tsScriptTab") in the editor's page control, from its declaration
    // (QuestTabs.h).
    static int tabIndex(const QString& page);

    explicit QuestEditor(host::EditorHost& host);
    ~QuestEditor() override;

    void createControls() override;
    void setLabels() override;
    void settingsLoaded() override;
    void beforeSaveSettings() override;

    // --- Opening a quest without the search (the headless view) -----------------------------
    QString kindName() const override { return QStringLiteral("quest"); }
    // The entry's quest loaded as Edit loads it: tab 1, then the load.
    void openRecord(const QString& key) override;
    QTabWidget* pageControl() const override { return m_tabs; }
    // The SQL-Script tab shown with `style` as the chosen style: its script.
    QString recordScript(settings::SqlSyntaxStyle style) override;

    // --- Search tab -------------------------------------------------------------------------
    // Search: the giver and taker sub-queries, the clause, message 134 for an empty one, the
    // result list, the count (message 79) in the status bar.
    void search();
    // Clear: the filters (PrevQuestId, NextQuestId and the radio buttons keep theirs), the
    // page-text and game-event search filters and the result list.
    void clearFilters();
    // Edit / double-click: tab 1, then the selected quest is loaded.
    void editQuest();
    // New: ClearEditors, FillDefaults, tab 1.
    void newQuest();
    // Delete: tab 8, then the delete script of the selected quest in the script memo.
    void deleteQuest();
    void browseSite();
    void checkQuest();
    void checkAllQuests();
    // Side buttons of edQuestGiverSearch / edQuestTakerSearch: the quester dialog, then
    // setQuesterFilter with its pick.
    void pickQuesterFilter(QuesterRole role);
    // A quester picked for a filter: "kind,id"; an item as taker shows message 1 instead.
    void setQuesterFilter(QuesterRole role, const QuesterRef& picked);
    // Texts of the status bar's panel 0.
    QString statusText() const;

    // --- Record tabs -----------------------------------------------------------------------
    // Load quest: every quest tab; errors come with message 3. Edits not executed are only
    // discarded when the user says so; a changed `typedKey` editor (the entry typed to say
    // which quest to load) does not count as one.
    void loadQuest(int entry, const QString& typedKey = QString());
    // Side button of edqtEntry, edqtPrevQuestId, edqtNextQuestId, edqtNextQuestInChain: loads
    // that quest, or with Shift held opens its web page.
    void entryButton(QLineEdit* edit, Qt::KeyboardModifiers modifiers);
    // Whenever the SQL-Script tab shows: the whole quest script in the chosen style.
    void assembleScript();
    // "Show Full Locales Script": tab 8, then the locale UPDATE of the selected locale.
    void showFullLocalesScript();

    // --- Givers and takers -----------------------------------------------------------------
    // Add...: the quester dialog (preset with the selected row), then addQuesterRow.
    void addQuester(QuesterRole role);
    // A picked quester: a row "kind | id"; an item as taker shows message 1 and adds nothing.
    void addQuesterRow(QuesterRole role, const QuesterRef& picked);
    void deleteQuester(QuesterRole role);
    // The selected row's spawns (or, for an item giver, where it drops or is sold).
    void showQuesterLocation(QuesterRole role);
    // Double-click: the entity's editor page with its entry filled in.
    void openQuester(QuesterRole role);

    // --- Controls ---------------------------------------------------------------------------
    QWidget* root() const { return m_root; }
    QTabWidget* tabs() const { return m_tabs; }
    binding::RowListView* questList() const;
    binding::RowListView* questerList(QuesterRole role) const;
    binding::ScriptPage* scriptPage() const { return m_script; }
    // The quest's edits not executed yet (the window marks them and asks before discarding).
    binding::EditTracker* edits() const { return m_edits; }
    editors::ScriptRowEditor* startScriptEditor() const { return m_start; }
    editors::ScriptRowEditor* completeScriptEditor() const { return m_end; }

private:
    void buildSearchTab();
    void buildRecordTabs();
    void buildQuesterTab(QuesterRole role);
    void buildScriptRowTabs();
    void buildLocalesTab();
    void buildScriptTab();
    // The clause of the search page's filters; nullopt when a quester has no quests.
    std::optional<QString> searchClause(editors::SearchPage& page);
    void trackRecord();
    db::Connection& conn() const;
    QLineEdit* lineEdit(const QString& name) const;

    QWidget* m_root = nullptr;
    QTabWidget* m_tabs = nullptr;
    editors::SearchPage* m_search = nullptr;
    binding::ScriptPage* m_script = nullptr;
    binding::EditTracker* m_edits = nullptr;
    editors::ScriptRowEditor* m_start = nullptr;
    editors::ScriptRowEditor* m_end = nullptr;
    binding::RowListView* m_givers = nullptr;
    binding::RowListView* m_giverLocation = nullptr;
    binding::RowListView* m_takers = nullptr;
    binding::RowListView* m_takerLocation = nullptr;
    QLabel* m_locationOrLoot = nullptr;
};

} // namespace orv::quest
