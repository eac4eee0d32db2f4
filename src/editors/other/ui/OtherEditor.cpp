// The Other page's frame: the Script page, the edit tracking of its three records, the check
// of their stored rows before a script runs, and opening a record from the command line.
#include "editors/other/ui/OtherEditor.h"
#include "host/ui/EditorHost.h"
#include "base/OrvError.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "editors/kit/ui/RowListPage.h"
#include "editors/kit/ui/SearchPage.h"
#include "editors/other/OtherTabs.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace orv::other {

// RecordEditor gets one braced settings aggregate: the kind pagetext, no second value, the Other
// tabs, tsPageText, the Script page's names for Editor::Other, tsOtherScript as the Script tab,
// and edptentry.
OtherEditor::OtherEditor(host::EditorHost& host)
    : RecordEditor(host,
                   {QStringLiteral("pagetext"), std::nullopt, &otherTabs(), QStringLiteral("tsPageText"),
                    binding::ScriptPage::namesOf(binding::ScriptPage::Editor::Other), QStringLiteral("tsOtherScript"),
                    QStringLiteral("edptentry")})
{ }

QString OtherEditor::text(const QString& name) const
{
    // Every read goes through the WidgetEditorSet from record(), so only editors registered there
    // answer. The fishing loot, page text and game event code all share this one lookup by object
    // name.
    return record().text(name);
}

void OtherEditor::buildControls()
{
    buildFishingLootTab();
    buildPageTextTab();
    buildGameEventsTab();
}

binding::RowListView* OtherEditor::spawnList(SpawnKind kind) const
{
    // Any kind other than Creature yields the game object list. Both pointers stay null until
    // buildSpawnLists has run.
    return kind == SpawnKind::Creature ? m_creatures : m_objects;
}

void OtherEditor::scriptOf(QWidget* cameFrom)
{
    // A null origin builds nothing and leaves the Script page as it was.
    if (!cameFrom)
        return;
    const QString name = cameFrom->objectName();
    // The dispatch uses the origin tab's objectName. tsOtherScript, or any other name, matches no
    // branch and builds no script.
    if (name == QLatin1String("tsFishingLoot"))
        showFishingLootScript();
    else if (name == QLatin1String("tsPageText"))
        showPageTextScript();
    else if (name == QLatin1String("tsGameEvents"))
        showGameEventScript();
}

void OtherEditor::trackEdits()
{
    // The three records of the page: the fishing loot list of a zone (its row editors only
    // show a row), the page text, and the game event with its spawn lists (the guid editors
    // below the lists only show a row).
    binding::EditorState::Scope fishing;
    // Fishing loot is tracked through its list only, so typing in its row editors, which only show
    // a row, is not an edit.
    fishing.lists = {QStringLiteral("lvotFishingLoot")};
    binding::EditorState::Scope page;
    page.editorPrefixes = {QStringLiteral("edpt")};
    binding::EditorState::Scope event;
    event.editorPrefixes = {QStringLiteral("edge")};
    // The two guid editors carry the edge prefix but only show a spawn row, so they are excluded
    // from the event's edits.
    event.excluded = {QStringLiteral("edgeCreatureGuid"), QStringLiteral("edgeGOguid")};
    event.lists = {QStringLiteral("lvGameEventCreature"), QStringLiteral("lvGameEventGO")};
    m_fishingEdits = new binding::EditTracker(m_root, fishing, m_root);
    m_pageEdits = new binding::EditTracker(m_root, page, m_root);
    m_eventEdits = new binding::EditTracker(m_root, event, m_root);
    // Clearing fishing loot empties the list and forgets the zone. recordLoaded then leaves that
    // zone out of the parts the script check covers.
    m_fishingEdits->setClear([this] {
        m_fishing->list()->rows().clear();
        m_zone.clear();
        recordLoaded();
    });
    m_pageEdits->setClear([this] {
        for (const char* name : {"edptentry", "edptnext_page", "edpttext"}) {
            binding::WidgetEditorSet& editors = record();
            editors.setText(QString::fromLatin1(name), QString());
        }
        // With m_page empty, pageTextParts contributes nothing to loadedParts().
        m_page.clear();
        recordLoaded();
    });
    m_eventEdits->setClear([this] {
        // Deselecting the search row first reaches eventSelectionChanged when the list reports the
        // change. That handler empties the spawn lists and guid editors and resets m_eventRow.
        m_eventSearch->list()->selectRow(-1);
        binding::WidgetEditorSet& editors = record();
        // Every editor named edge* is blanked, including the two times and the guid editors.
        // clearSearchFilters, by contrast, keeps the times.
        for (const QString& name : editors.names())
            if (name.startsWith(QLatin1String("edge")))
                editors.setText(name, QString());
        m_event.clear();
        recordLoaded();
    });
    // An executed script marks the record it was built for as stored.
    QObject::connect(m_script, &binding::ScriptPage::scriptExecuted, m_root, [this](bool ok) {
        // A failed execution leaves every tracker as it was.
        if (!ok)
            return;
        // Only the tracker of m_scriptOf is cleaned. Record::None, which deleteGameEvent sets,
        // cleans none of them.
        if (m_scriptOf == Record::FishingLoot)
            m_fishingEdits->markClean();
        else if (m_scriptOf == Record::PageText)
            m_pageEdits->markClean();
        else if (m_scriptOf == Record::GameEvent)
            m_eventEdits->markClean();
    });
    // An undo that put back stored rows of a record marks that record edited.
    QObject::connect(m_script, &binding::ScriptPage::storedRecordRestored, m_root, [this](const QStringList& tables) {
        // The table names are joined into one string, so a single substring test covers the whole
        // list.
        const QString all = tables.join(QLatin1Char(' '));
        if (all.contains(QLatin1String("`fishing_loot_template`")))
            m_fishingEdits->storedRecordRestored();
        if (all.contains(QLatin1String("`page_text`")))
            m_pageEdits->storedRecordRestored();
        // The prefix has no closing backtick. It therefore matches game_event and every table
        // whose quoted name begins with game_event.
        if (all.contains(QLatin1String("`game_event")))
            m_eventEdits->storedRecordRestored();
    });
    // The Script page asks for the current parts through this callback each time it needs them, so
    // it never holds a stale list.
    m_script->setRecordParts([this] { return loadedParts(); });
    // All three trackers are registered with the host under the same top tab.
    for (binding::EditTracker* t : {m_fishingEdits, m_pageEdits, m_eventEdits})
        host().trackEdits(t, otherTabs().top);
}

QList<binding::RecordPart> OtherEditor::loadedParts() const
{
    // Parts always come in the order fishing, page, event. recordLoaded compares them position by
    // position, so readWithStoredRows callers build theirs in this same order.
    return fishingLootParts(m_zone) + pageTextParts(m_page) + gameEventParts(m_event);
}

void OtherEditor::recordLoaded()
{
    const QList<binding::RecordPart> parts = loadedParts();
    // std::exchange takes the snapshot and leaves nullopt behind, so a snapshot is used at most
    // once. A later recordLoaded with no fresh load falls to the plain recordLoaded().
    std::optional<binding::RecordSnapshot> read = std::exchange(m_storedWithLoad, std::nullopt);
    // Two part lists match only when they have equal size and equal table and condition at every
    // index.
    auto same = [](const QList<binding::RecordPart>& a, const QList<binding::RecordPart>& b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (!(a.at(i).table == b.at(i).table) || a.at(i).condition != b.at(i).condition)
                return false;
        return true;
    };
    // Example: selectGameEvent reads parts fishing(m_zone)+page(m_page)+event("5"), then sets
    // m_event to "5". loadedParts() then gives the same list, so the snapshot read with the load
    // is reused. addGameEventRow changes m_event without a read, so it takes the last branch.
    if (parts.isEmpty())
        m_script->forgetRecord();
    else if (read && same(parts, m_storedParts))
        m_script->recordLoaded(std::move(*read)); // read with the load
    else
        m_script->recordLoaded();
}

void OtherEditor::readWithStoredRows(const QList<binding::RecordPart>& parts, const QList<binding::TableRef>& tables,
                                     const std::function<void(binding::LoadBatch&)>& reads,
                                     const std::function<void(binding::LoadBatch&)>& apply)
{
    // The snapshot is dropped first, so a load that throws leaves no snapshot from an earlier load
    // to be paired with new parts.
    m_storedWithLoad.reset();
    // The batch is told about the load's own tables and every part's table.
    QList<binding::TableRef> all = tables;
    for (const binding::RecordPart& p : parts)
        all << p.table;
    binding::LoadBatch batch(conn(), all);
    reads(batch);
    // The stored rows are queued after the load's reads and are sent in the same batch.
    batch.addStoredRows(parts);
    batch.run();
    // apply runs only when run() returns normally. If run() throws, m_storedParts keeps its old
    // value and m_storedWithLoad stays empty.
    apply(batch);
    m_storedParts = parts;
    // The snapshot and its parts are kept until the caller's recordLoaded() consumes them.
    m_storedWithLoad = batch.takeStoredRows(parts);
}

void OtherEditor::openRecordOfKind(const QString& kind, const QString& key)
{
    if (kind == QLatin1String("pagetext")) {
        // Found by the search as the user finds it: the page of the first row is loaded.
        const QString entry = entryKey(QStringLiteral("entry"), key);
        // The filters are cleared before the entry is set, so no earlier page text or next page
        // filter narrows this search.
        showPage(QStringLiteral("tsPageText"));
        m_pageSearch->clear();
        m_pageSearch->setText(QStringLiteral("edSearchPageTextEntry"), entry);
        m_pageSearch->search();
        // It counts as found only when the search listed rows and the page loaded into the editors
        // carries this very entry.
        if (m_pageSearch->list()->rows().rowCount() == 0 || text(QStringLiteral("edptentry")) != entry)
            throw OrvError(QStringLiteral("Page text (%1) not found").arg(entry));
        // m_opened decides which script recordScript and recordScriptIn build next.
        m_opened = Record::PageText;
        return;
    }
    if (kind == QLatin1String("gameevent")) {
        const QString entry = entryKey(QStringLiteral("entry"), key);
        showPage(QStringLiteral("tsGameEvents"));
        m_eventSearch->clear();
        m_eventSearch->setText(QStringLiteral("edSearchGameEventEntry"), entry);
        // For game events, a search with no rows is the only failure case checked.
        searchGameEvents();
        if (m_eventSearch->list()->rows().rowCount() == 0)
            throw OrvError(QStringLiteral("Game event (%1) not found").arg(entry));
        m_opened = Record::GameEvent;
        return;
    }
    if (kind == QLatin1String("fishingloot")) {
        const QString zone = entryKey(QStringLiteral("Zone"), key);
        showPage(QStringLiteral("tsFishingLoot"));
        // Both the zone editor and the loot entry editor show the zone.
        lineEdit(QStringLiteral("edotZone"))->setText(zone);
        lineEdit(QStringLiteral("edotentry"))->setText(zone);
        loadFishingLoot(zone);
        if (m_fishing->list()->rows().rowCount() == 0)
            throw OrvError(QStringLiteral("Fishing loot of zone (%1) not found").arg(zone));
        m_opened = Record::FishingLoot;
        return;
    }
    // Any kind not handled above, including an empty one, throws.
    throw OrvError(QStringLiteral("The Other page opens no records of the kind \"%1\".").arg(kind));
}

QString OtherEditor::recordScript(settings::SqlSyntaxStyle style)
{
    if (m_opened == Record::FishingLoot) {
        // The zone's loot script ignores the style: the Script page is emptied, then filled with
        // the list's full script.
        m_script->setScript(QString());
        m_script->setScript(m_fishing->fullScript());
        m_scriptOf = Record::FishingLoot;
        return m_script->script();
    }
    return RecordEditor::recordScript(style);
}

binding::BuiltScript OtherEditor::recordScriptIn(settings::SqlSyntaxStyle style)
{
    // Any m_opened other than GameEvent, including FishingLoot and None, builds the page text
    // script here.
    const bool event = m_opened == Record::GameEvent;
    const binding::BuiltScript s = event ? gameEventScript(style) : pageTextScript(style);
    // m_scriptOf changes only when a script was built, so a refused build keeps the previous
    // owner.
    if (s.built)
        m_scriptOf = event ? Record::GameEvent : Record::PageText;
    return s;
}

} // namespace orv::other
