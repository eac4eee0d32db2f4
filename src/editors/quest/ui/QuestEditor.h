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
#include "editors/kit/ui/RecordEditor.h"
#include "editors/quest/QuestRecord.h"
#include "editors/quest/QuestSearch.h"
#include "editors/quest/QuestTabs.h"
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>

class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace orv::editors {
class ScriptRowEditor;
}

namespace orv::quest {

class QuestEditor : public editors::RecordEditor {
public:
    // Index of a page ("tsScriptTab") in the editor's page control, from its declaration
    // (QuestTabs.h).
    static int tabIndex(const QString& page) { return questTabs().indexOf(page); }

    explicit QuestEditor(host::EditorHost& host);

    void settingsLoaded() override;
    void beforeSaveSettings() override;

    // --- Search tab -------------------------------------------------------------------------
    // Search (the base's): the giver and taker sub-queries, the clause, message 134 for an
    // empty one, the result list, the count (message 79) in the status bar. Clear: the filters
    // (PrevQuestId, NextQuestId and the radio buttons keep theirs) and the result list.
    // Edit / double-click: tab 1, then the selected quest is loaded.
    void editQuest() { editSelected(); }
    // New: ClearEditors, FillDefaults, tab 1.
    void newQuest() { newRecord(); }
    // Delete: tab 8, then the delete script of the selected quest in the script memo.
    void deleteQuest() { deleteSelected(); }
    void checkQuest();
    void checkAllQuests();
    // Side buttons of edQuestGiverSearch / edQuestTakerSearch: the quester dialog, then
    // setQuesterFilter with its pick.
    void pickQuesterFilter(QuesterRole role);
    // A quester picked for a filter: "kind,id"; an item as taker shows message 1 instead.
    void setQuesterFilter(QuesterRole role, const QuesterRef& picked);

    // --- Record tabs -----------------------------------------------------------------------
    // Load quest: every quest tab; errors come with message 3. Edits not executed are only
    // discarded when the user says so; a changed `typedKey` editor (the entry typed to say
    // which quest to load) does not count as one.
    void loadQuest(int entry, const QString& typedKey = QString());
    // Side button of edqtEntry, edqtPrevQuestId, edqtNextQuestId, edqtNextQuestInChain: loads
    // that quest, or with Shift held opens its web page.
    void entryButton(QLineEdit* edit, Qt::KeyboardModifiers modifiers);
    // Whenever the SQL-Script tab shows: the whole quest script in the chosen style.
    void assembleScript() { showRecordScript(); }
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
    binding::RowListView* questList() const { return resultList(); }
    binding::RowListView* questerList(QuesterRole role) const;
    editors::ScriptRowEditor* startScriptEditor() const { return m_start; }
    editors::ScriptRowEditor* completeScriptEditor() const { return m_end; }

private:
    void buildControls() override;
    // Showing the Script tab assembles the script of the quest in the editors, whichever tab
    // the user came from.
    void scriptOf(QWidget*) override { showRecordScript(); }
    binding::BuiltScript recordScriptIn(settings::SqlSyntaxStyle style) override;
    void openKey(qint64 key, const QString& typedKey) override { loadQuest(int(key), typedKey); }
    // A quest opened from another editor (a quest of an entity's involvement lists) is loaded
    // as its entry's side button loads it.
    void openLinked(const QString&) override { entryButton(lineEdit(names::entry), {}); }
    QString deleteScript(const QString& caption) const override;
    QList<binding::RecordPart> recordParts() override;
    binding::EditorState::Scope editScope() const override;

    void buildSearchTab();
    void buildRecordTabs();
    void buildQuesterTab(QuesterRole role);
    void buildScriptRowTabs();
    void buildLocalesTab();
    // The clause of the search page's filters; nullopt when a quester has no quests.
    std::optional<QString> searchClause(editors::SearchPage& page);
    editors::ScriptRowEditor* m_start = nullptr;
    editors::ScriptRowEditor* m_end = nullptr;
    binding::RowListView* m_givers = nullptr;
    binding::RowListView* m_giverLocation = nullptr;
    binding::RowListView* m_takers = nullptr;
    binding::RowListView* m_takerLocation = nullptr;
    QLabel* m_locationOrLoot = nullptr;
};

} // namespace orv::quest
