#pragma once
// The Other page (`PageControl6`): the fishing loot of a zone, page texts and game events with
// their spawn lists, and their Script page. Three small records live side by side on it, each
// with its own edit tracking: the fishing loot list of a zone, the page text in the "pt"
// editors and the game event in the "ge" editors with its two spawn lists. The Script page
// builds the script of the tab the user came from; a successful execution marks that record
// clean. Before a script runs, the stored rows of the records loaded are compared with the
// rows read at their load.
//
// Every public operation is what one user action does; the controls' signals call them inside
// guardAction, tests call them directly or click the controls by name.
#include "editors/kit/ui/RecordEditor.h"
#include "editors/other/OtherScript.h"
#include "editors/other/OtherTabs.h"
#include "binding/LoadBatch.h"
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace orv::binding {
class EditTracker;
class RowListView;
class ScriptPage;
} // namespace orv::binding
namespace orv::db {
class Connection;
}
namespace orv::editors {
class RowListPage;
class SearchPage;
} // namespace orv::editors

namespace orv::other {

class OtherEditor : public editors::RecordEditor {
public:
    static int tabIndex(const QString& page) { return otherTabs().indexOf(page); }

    explicit OtherEditor(host::EditorHost& host);

    // --- The headless view: "pagetext", "gameevent" and "fishingloot" (a zone) ---------------
    QStringList kindNames() const override
    {
        return {QStringLiteral("pagetext"), QStringLiteral("gameevent"), QStringLiteral("fishingloot")};
    }
    void openRecord(const QString& key) override { openRecordOfKind(kindName(), key); }
    void openRecordOfKind(const QString& kind, const QString& key) override;
    // A zone's loot has one form: the full script of its rows, whatever the style.
    QString recordScript(settings::SqlSyntaxStyle style) override;

    // --- Fishing loot -----------------------------------------------------------------------
    // The fishing loot of the zone in edotZone (edotentry is not changed).
    void getLootForZone();
    // The loot rows of a zone into the list, asking first when the list has edits not executed.
    void loadFishingLoot(const QString& zone);
    // The script of the row in the "ot" editors (DELETE/INSERT), when entry and item are set.
    void showFishingLootScript();

    // --- Page text --------------------------------------------------------------------------
    // LoadPageText: the page `entry` into the "pt" editors when it exists; `typedKey`, the
    // editor the key was typed in, is no edit of the page shown. Returns whether it was found.
    bool loadPageText(const QString& entry, const QString& typedKey = QString());
    void showPageTextScript();

    // --- Game events ------------------------------------------------------------------------
    void searchGameEvents();
    // The event row selected in lvSearchGameEvent into the "ge" editors, with its spawn lists.
    void selectGameEvent(int row);
    // Add / Update: the list row from the seven editors (the database is not changed).
    void addGameEventRow();
    void updateGameEventRow();
    // Delete: the Script tab with the delete script of the selected event.
    void deleteGameEvent();
    // The spawn lists' buttons.
    void addSpawn(SpawnKind kind);
    void deleteSpawn(SpawnKind kind);
    void invertSpawn(SpawnKind kind);
    // A double-click on a spawn: its creature or game object opened in its editor.
    void openSpawn(SpawnKind kind);
    // The event's script (event row, then both spawn lists); nothing without a selected event.
    void showGameEventScript();

    // --- Controls ---------------------------------------------------------------------------
    editors::RowListPage* fishingLoot() const { return m_fishing; }
    editors::SearchPage* pageTextSearch() const { return m_pageSearch; }
    editors::SearchPage* gameEventSearch() const { return m_eventSearch; }
    binding::RowListView* spawnList(SpawnKind kind) const;
    binding::EditTracker* fishingEdits() const { return m_fishingEdits; }
    binding::EditTracker* pageTextEdits() const { return m_pageEdits; }
    binding::EditTracker* gameEventEdits() const { return m_eventEdits; }

private:
    enum class Record { None, FishingLoot, PageText, GameEvent };

    void buildControls() override;
    void scriptOf(QWidget* cameFrom) override;
    // The script of the page text or the game event opened last.
    binding::BuiltScript recordScriptIn(settings::SqlSyntaxStyle style) override;
    void openKey(qint64 key, const QString&) override { openRecord(QString::number(key)); }
    // Three records, each with its own tracker.
    void trackEdits() override;
    // Page texts, game events and fishing loot are checked, though the page holds no one kind.
    bool checksRecord() const override { return true; }
    binding::BuiltScript pageTextScript(settings::SqlSyntaxStyle style);
    binding::BuiltScript gameEventScript(settings::SqlSyntaxStyle style);

    void buildFishingLootTab();
    void buildPageTextTab();
    void buildGameEventsTab();
    void buildGameEventSearch(QWidget* holder);
    // The creature and game object spawn lists of the selected event, with their buttons.
    QWidget* buildSpawnLists(QWidget* page);
    void eventSelectionChanged(int row);
    void updateEventControls(bool selected);
    void loadGameEventSpawns(const QString& entry);
    void clearSearchFilters();
    void recordLoaded();
    QList<binding::RecordPart> loadedParts() const;
    // A load's reads sent in one batch with the stored rows the page's records will have
    // (`parts`, as loadedParts() gives them once the load is done): `reads` adds the load's
    // statements, `apply` takes their results after the batch ran; the stored rows are kept
    // for the next recordLoaded().
    void readWithStoredRows(const QList<binding::RecordPart>& parts, const QList<binding::TableRef>& tables,
                            const std::function<void(binding::LoadBatch&)>& reads,
                            const std::function<void(binding::LoadBatch&)>& apply);
    QString text(const QString& name) const;

    editors::RowListPage* m_fishing = nullptr;
    editors::SearchPage* m_pageSearch = nullptr;
    editors::SearchPage* m_eventSearch = nullptr;
    binding::RowListView* m_creatures = nullptr;
    binding::RowListView* m_objects = nullptr;
    binding::EditTracker* m_fishingEdits = nullptr;
    binding::EditTracker* m_pageEdits = nullptr;
    // Stored rows read with a load (readWithStoredRows), for the parts they were read for.
    QList<binding::RecordPart> m_storedParts;
    std::optional<binding::RecordSnapshot> m_storedWithLoad;
    binding::EditTracker* m_eventEdits = nullptr;
    // The keys of the records loaded (their stored rows are kept for the check before a run).
    QString m_zone;
    QString m_page;
    QString m_event;
    Record m_scriptOf = Record::None;   // whose script the Script page was built for
    Record m_opened = Record::PageText; // the kind the headless view opened last
    int m_eventRow = -1;                // the event row whose record the editors hold
    bool m_selecting = false;           // a selection made by the editor itself
};

} // namespace orv::other
