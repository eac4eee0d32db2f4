// The Game Events tab: the event search on the editor kit's search page, the event in the "ge"
// editors, the spawns that appear (event = entry) or go away (event = -entry) during it, and
// the event's script.
#include "editors/other/ui/OtherEditor.h"
#include "host/ui/EditorHost.h"
#include "base/EntityKind.h"
#include "base/UserInteraction.h"
#include "binding/FieldBinding.h"
#include "binding/RecordScript.h"
#include "binding/ValueText.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "db/Query.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/SearchPage.h"
#include "editors/other/OtherSearch.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::other {

using namespace orv::editors;
using lookup::PickerKind;

namespace {

// The seven event editors in the column order of game_event and of the result list.
const QStringList& eventEditors()
{
    // The order must match game_event's columns and the result list's columns. add/update build
    // list cells in this order, and selectGameEvent overlays cell i onto editor i.
    static const QStringList names{QStringLiteral("edgeentry"),      QStringLiteral("edgestart_time"),
                                   QStringLiteral("edgeend_time"),   QStringLiteral("edgeoccurence"),
                                   QStringLiteral("edgelength"),     QStringLiteral("edgeholiday"),
                                   QStringLiteral("edgedescription")};
    return names;
}

// The time editors start with this text in buildGameEventsTab, and clearSearchFilters never clears
// them.
const QString kZeroTime = QStringLiteral("0000-00-00 00:00:00");

// SpawnNames holds the object names, captions and hint of one spawn column. Its fields are plain
// literals converted with fromLatin1 where they are used.
struct SpawnNames {
    const char* list;
    const char* label;
    const char* labelText;
    const char* entryCaption;
    const char* guid;
    const char* add;
    const char* del;
    const char* inv;
    const char* invHint;
};

const SpawnNames& spawnNames(SpawnKind kind)
{
    static const SpawnNames creature{"lvGameEventCreature",
                                     "lbGameEventCreature",
                                     "Creatures of selected event",
                                     "Creature entry",
                                     "edgeCreatureGuid",
                                     "btgeCreatureGuidAdd",
                                     "btgeCreatureGuidDel",
                                     "btgeCreatureGuidInv",
                                     "Press to set event = -event for selected creature to remove during event"};
    static const SpawnNames object{
        "lvGameEventGO", "lbGameEventGO", "Game objects of selected event",
        "GO entry",      "edgeGOguid",    "btgeGOGuidAdd",
        "btgeGOguidDel", "btgeGOGuidInv", "Press to set event = -event for selected gameobject to remove during event"};
    // Any kind other than Creature gets the game object names. The add and guid names here must
    // match updateEventControls' list exactly, including their mixed case.
    return kind == SpawnKind::Creature ? creature : object;
}

QStringList spawnCaptions(SpawnKind kind)
{
    // The four captions are guid, event, the kind's entry caption and name. openSpawn reads the
    // entry from column 2.
    return {QStringLiteral("guid"), QStringLiteral("event"), QString::fromLatin1(spawnNames(kind).entryCaption),
            QStringLiteral("name")};
}

} // namespace

void OtherEditor::buildGameEventsTab()
{
    QWidget* page = host().page(QStringLiteral("tsGameEvents"));
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* searchHolder = new QWidget(page);
    searchHolder->setObjectName(QStringLiteral("pnGameEventSearch"));
    // The search area and the spawn lists below both get stretch 2, while the event group gets the
    // default stretch.
    lay->addWidget(searchHolder, 2);
    buildGameEventSearch(searchHolder);

    // The event's editors and the buttons of its row.
    const GroupDef event =
        group("gbGameEvent", "Game Event", 4,
              {edit("edgeentry", "entry", "Entry of the game event"),
               edit("edgestart_time", "start_time", "Absolute start date, the event will never start before"),
               edit("edgeend_time", "end_time", "Absolute end date, the event will never start afler"),
               edit("edgeoccurence", "occurence", "Delay in minutes between occurences of the event"),
               edit("edgelength", "length", "Length in minutes of the event"), edit("edgeholiday", "holiday"),
               spanned(edit("edgedescription", "description", "Description of the event displayed in console"), 2),
               button("btGameEventAdd", "Add"), button("btGameEventUpd", "Update"), button("btGameEventDel", "Delete"),
               button("btScriptGameEvent", "Show Selected Game Event Script")});
    lay->addWidget(buildGroup(event, page));
    // The new editors show the zero time, not an empty text.
    for (const char* name : {"edgestart_time", "edgeend_time"})
        lineEdit(QString::fromLatin1(name))->setText(kZeroTime);

    lay->addWidget(buildSpawnLists(page), 2);

    // The buttons are created by buildGroup from the group definition, so they are found
    // afterwards by object name on the page.
    auto onClick = [page](const char* name, std::function<void()> run) {
        auto* b = page->findChild<QPushButton*>(QString::fromLatin1(name));
        QObject::connect(b, &QPushButton::clicked, b, [run = std::move(run)] { guardAction(run); });
    };
    onClick("btGameEventAdd", [this] { addGameEventRow(); });
    onClick("btGameEventUpd", [this] { updateGameEventRow(); });
    onClick("btGameEventDel", [this] { deleteGameEvent(); });
    // This button only shows the Script tab.
    onClick("btScriptGameEvent", [this] { showScriptTab(); });
    // This must run after buildSpawnLists, because the no-selection branch empties m_creatures and
    // m_objects. It starts the tab with the row controls disabled and m_eventRow at -1.
    eventSelectionChanged(-1);
}

void OtherEditor::buildGameEventSearch(QWidget* holder)
{
    SearchPageDef d;
    d.panel = QStringLiteral("pnSearchGameEvent");
    d.filters = {{edit("edSearchGameEventEntry", "Entry"), 0, 0},
                 {edit("edSearchGameEventDesc", "Description"), 0, 1, 1, 2}};
    d.filterColumns = 3;
    d.searchButton = QStringLiteral("btSearchGameEvent");
    d.clearButton = QStringLiteral("btClearSearchGameEvent");
    d.statusBar = QStringLiteral("sbGameEvent");
    d.list = QStringLiteral("lvSearchGameEvent");
    d.columns = [] {
        return QList<ResultColumn>{{QStringLiteral("entry"), 50},       {QStringLiteral("start_time"), 150},
                                   {QStringLiteral("end_time"), 150},   {QStringLiteral("occurence"), 80},
                                   {QStringLiteral("length"), 70},      {QStringLiteral("holiday"), 60},
                                   {QStringLiteral("description"), 300}};
    };
    // The clause function always returns a value, an empty one when both filters are empty, and
    // the search then runs without a WHERE filter.
    d.askWhenEmpty = false; // a small table: an empty filter lists every event
    d.clearKeepsRows = true;
    // The Clear button also runs clearSearchFilters, which reaches past this search to the quest
    // search and the page text filters.
    d.cleared = [this] { clearSearchFilters(); };
    d.clause = [](SearchPage& p) {
        return std::optional(gameEventSearchClause(
            {p.text(QStringLiteral("edSearchGameEventEntry")), p.text(QStringLiteral("edSearchGameEventDesc"))}));
    };
    d.statement = [](const QString& clause) { return gameEventSearchStatement(clause); };
    m_eventSearch = new SearchPage(std::move(d), conn(), holder);
    // Every selection change of the result list reaches eventSelectionChanged, including the ones
    // the editor makes itself.
    QObject::connect(m_eventSearch->list(), &binding::RowListView::selectionChangedTo, m_root,
                     [this](int row) { eventSelectionChanged(row); });
    // A new search empties the list: the editors and spawn lists keep the event they hold
    // until another row is selected.
    QObject::connect(m_eventSearch->list()->listModel(), &QAbstractItemModel::modelReset, m_root, [this] {
        // m_eventRow is reset so that selecting the same row index after a new search loads it,
        // instead of being skipped as the row already held.
        m_eventRow = -1;
        updateEventControls(m_eventSearch->list()->selectedRow() >= 0);
    });
}

QWidget* OtherEditor::buildSpawnLists(QWidget* page)
{
    // The spawns of the selected event.
    auto* info = new QWidget(page);
    info->setObjectName(QStringLiteral("pnSelectedEventInfo"));
    auto* il = new QHBoxLayout(info);
    il->setContentsMargins(4, 0, 4, 4);
    // Both spawn columns are built by this one loop body and differ only in their names and picker
    // kind.
    for (SpawnKind kind : {SpawnKind::Creature, SpawnKind::GameObject}) {
        const SpawnNames& n = spawnNames(kind);
        auto* column = new QVBoxLayout;
        auto* caption = new QLabel(QString::fromLatin1(n.labelText), info);
        caption->setObjectName(QString::fromLatin1(n.label));
        // The list is made with four columns, matching the four captions of spawnCaptions.
        auto* list = new binding::RowListView(4, info);
        list->setObjectName(QString::fromLatin1(n.list));
        list->rows().setCaptions(spawnCaptions(kind));
        list->header()->setDefaultSectionSize(70);
        list->header()->setStretchLastSection(true);
        caption->setBuddy(list);
        (kind == SpawnKind::Creature ? m_creatures : m_objects) = list;

        auto* row = new QHBoxLayout;
        row->addWidget(
            buildField(picked(sideEdit(QString::fromLatin1(n.guid), "guid"),
                              kind == SpawnKind::Creature ? PickerKind::CreatureGuid : PickerKind::GameObjectGuid),
                       info),
            1);
        // The helper captures row by reference, and it is only used inside this iteration, while
        // row is still the current layout.
        auto addButton = [&](const char* name, const char* text, const QString& hint, std::function<void()> run) {
            auto* b = new QPushButton(QString::fromLatin1(text), info);
            b->setObjectName(QString::fromLatin1(name));
            b->setToolTip(hint);
            row->addWidget(b);
            QObject::connect(b, &QPushButton::clicked, b, [run = std::move(run)] { guardAction(run); });
            return b;
        };
        addButton(n.add, "Add", QString(), [this, kind] { addSpawn(kind); });
        QPushButton* del = addButton(n.del, "Delete", QString(), [this, kind] { deleteSpawn(kind); });
        QPushButton* inv =
            addButton(n.inv, "Invert", QString::fromLatin1(n.invHint), [this, kind] { invertSpawn(kind); });
        // Delete and Invert are handed to the list; they are not in updateEventControls' list.
        list->bindButtons(del, inv);
        // Selecting a spawn copies its guid (column 0) into the guid editor, ready for Add.
        QObject::connect(list, &binding::RowListView::rowSelected, list, [this, kind, list](int r) {
            lineEdit(QString::fromLatin1(spawnNames(kind).guid))->setText(list->rows().cell(r, 0));
        });
        // A double-click opens the spawn's creature or game object through openSpawn, inside
        // guardAction.
        QObject::connect(list, &QAbstractItemView::doubleClicked, list,
                         [this, kind] { guardAction([this, kind] { openSpawn(kind); }); });

        column->addWidget(caption);
        column->addWidget(list, 1);
        column->addLayout(row);
        il->addLayout(column, 1);
    }
    return info;
}

void OtherEditor::searchGameEvents()
{
    m_eventSearch->search();
}

void OtherEditor::updateEventControls(bool selected)
{
    // Each name is looked up under m_root, and a name that is not found is skipped.
    for (const char* name :
         {"btGameEventUpd", "btGameEventDel", "pnSelectedEventInfo", "btgeCreatureGuidAdd", "btgeGOGuidAdd",
          "btScriptGameEvent", "lvGameEventCreature", "lvGameEventGO", "edgeCreatureGuid", "edgeGOguid"})
        if (QWidget* w = m_root->findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(selected);
}

void OtherEditor::eventSelectionChanged(int row)
{
    const bool selected = row >= 0;
    updateEventControls(selected);
    // During the editor's own selectRow calls, m_selecting is set. The controls still follow the
    // selection, but nothing is loaded or cleared.
    if (m_selecting)
        return;
    // Losing the selection empties only the spawn lists and guid editors. The "ge" editors keep
    // the event they hold.
    if (!selected) {
        // The spawn lists belong to the selected event.
        m_creatures->rows().clear();
        m_objects->rows().clear();
        lineEdit(QStringLiteral("edgeCreatureGuid"))->clear();
        lineEdit(QStringLiteral("edgeGOguid"))->clear();
        m_eventRow = -1;
        return;
    }
    guardAction([this, row] { selectGameEvent(row); });
}

void OtherEditor::selectGameEvent(int row)
{
    binding::RowList& rows = m_eventSearch->list()->rows();
    // Out-of-range rows and the row already held are ignored, so a repeated selection neither
    // reloads nor asks about discarding.
    if (row < 0 || row >= rows.rowCount() || row == m_eventRow)
        return;
    // Example: m_eventRow is 3, but a new search left 2 rows. The list is then set to no selection
    // (-1), and m_selecting keeps that from clearing the spawn lists.
    if (!m_eventEdits->confirmDiscard()) {
        // The editors keep the event with its edits, and the list shows it selected again.
        m_selecting = true;
        m_eventSearch->list()->selectRow(m_eventRow < rows.rowCount() ? m_eventRow : -1);
        m_selecting = false;
        updateEventControls(m_eventSearch->list()->selectedRow() >= 0);
        return;
    }
    const QStringList cells = rows.row(row);
    // The key comes from the row's first cell through entryKey before any editor is touched.
    const QString key = entryKey(QStringLiteral("entry"), cells.value(0));
    // The event as stored (nothing for a row added in the list only), its spawns, then the
    // row's cells over it: what the row changed shows as an edit.
    binding::WidgetEditorSet& editors = record();
    // Each event editor forgets its loaded value and is blanked. A row that exists only in the
    // list therefore shows no values of the previous event.
    for (const QString& name : eventEditors()) {
        editors.forgetLoaded(name);
        editors.setText(name, QString());
    }
    // The event, its spawns and the stored rows they will be, in one batch.
    const binding::TableRef table{QString(), QStringLiteral("game_event")};
    int eventRow = -1;
    int spawns = -1;
    // The parts use the new key with the current zone and page, in loadedParts' order.
    // recordLoaded can then reuse the snapshot once m_event is set.
    readWithStoredRows(
        fishingLootParts(m_zone) + pageTextParts(m_page) + gameEventParts(key), {table},
        [&](binding::LoadBatch& batch) {
            eventRow = batch.select(table, QStringLiteral("WHERE `entry`=") + key);
            // Only the creature statement's index is kept. apply reads the game object result at
            // the following index through i++.
            spawns = batch.add(gameEventSpawnStatement(SpawnKind::Creature, key));
            batch.add(gameEventSpawnStatement(SpawnKind::GameObject, key));
        },
        [&](binding::LoadBatch& batch) {
            db::Query& q = batch.require(eventRow);
            // When there is no stored row, the editors stay blank.
            if (q.next())
                binding::loadRecordIntoEditors(q, editors, QStringLiteral("ge"));
            int i = spawns;
            for (SpawnKind kind : {SpawnKind::Creature, SpawnKind::GameObject}) {
                binding::RowListView* list = spawnList(kind);
                list->rows().clear();
                list->rows().fillFromQuery(batch.require(i++));
                // The captions are set again after each fill.
                list->rows().setCaptions(spawnCaptions(kind));
            }
        });
    m_event = key;
    m_eventRow = row;
    // The tracker is cleaned and recordLoaded runs before the row's cells are written. Anything
    // the row changed then shows as an edit.
    m_eventEdits->markClean();
    recordLoaded();
    // A row read from the table holds the stored text ("$B" where the editor shows a line
    // break); a row added or updated from the editors holds their text: both read alike.
    for (int i = 0; i < eventEditors().size(); ++i) {
        // An editor is set only when its text differs, so unchanged fields are not marked edited.
        const QString shown = binding::decodeLineBreaks(cells.value(i));
        if (editors.text(eventEditors().at(i)) != shown)
            editors.setText(eventEditors().at(i), shown);
    }
}

void OtherEditor::loadGameEventSpawns(const QString& entry)
{
    for (SpawnKind kind : {SpawnKind::Creature, SpawnKind::GameObject}) {
        binding::RowListView* list = spawnList(kind);
        // These reads go straight to the connection and read no stored-row snapshot, so a later
        // recordLoaded() reads the stored rows itself.
        binding::fillListFromQuery(conn(), gameEventSpawnStatement(kind, entry), list->rows());
        list->rows().setCaptions(spawnCaptions(kind));
    }
}

void OtherEditor::clearSearchFilters()
{
    // The Clear the quest search shares with both searches of this page: the quest search's
    // filters and list (that page clears them its own way), the page text and game event
    // filters, and the game event editors but its two times.
    if (QWidget* questSearch = host().page(QStringLiteral("tsSearch")))
        if (SearchPage* quests = SearchPage::of(questSearch))
            quests->clear();
    // The filters are cleared whatever the user answers below.
    for (const char* name : {"edSearchPageTextEntry", "edSearchPageTextText", "edSearchPageTextNextPage",
                             "edSearchGameEventEntry", "edSearchGameEventDesc"})
        lineEdit(QString::fromLatin1(name))->clear();
    // Emptying the event's editors leaves the event: its edits are asked about first (No keeps
    // the editors as they are), and the editors emptied are no edit.
    if (!m_eventEdits->confirmDiscard())
        return;
    binding::WidgetEditorSet& editors = record();
    // Only these five editors are blanked. The two times and the guid editors keep their text.
    for (const char* name : {"edgeentry", "edgedescription", "edgelength", "edgeoccurence", "edgeholiday"}) {
        // Forgetting the loaded value keeps a blank from counting as a change from the loaded
        // event.
        editors.forgetLoaded(QString::fromLatin1(name));
        editors.setText(QString::fromLatin1(name), QString());
    }
    // m_event and m_eventRow are left as they are: the editors still belong to the same event.
    m_eventEdits->markClean();
}

void OtherEditor::addGameEventRow()
{
    binding::WidgetEditorSet& editors = record();
    QStringList cells;
    for (const QString& name : eventEditors())
        cells << editors.text(name);
    // The new row holds what the editors show: selecting it keeps them as they are.
    const bool dirty = m_eventEdits->isDirty();
    // Checked before the row is added, so a refused entry adds nothing.
    const QString key = dirty ? entryKey(QStringLiteral("entry"), cells.value(0)) : QString();
    binding::RowListView* list = m_eventSearch->list();
    list->rows().appendRow(cells);
    // Clean editors: a plain select goes through eventSelectionChanged and loads the new row like
    // any other. Its cells equal the editors, so nothing shows as edited.
    if (!dirty)
        list->selectRow(list->rows().rowCount() - 1);
    else {
        // Dirty editors: the row is selected silently and marked as held, so the edits are not
        // overwritten by a load.
        m_selecting = true;
        list->selectRow(list->rows().rowCount() - 1);
        m_selecting = false;
        m_eventRow = list->rows().rowCount() - 1;
        updateEventControls(true);
        // The spawn lists belong to the event in the editors: a row added under another entry
        // gets that event's spawns as stored (none for a new event), never the lists of the
        // event the editors were loaded from.
        if (key != m_event) {
            loadGameEventSpawns(key);
            m_event = key;
            recordLoaded();
        }
    }
}

void OtherEditor::updateGameEventRow()
{
    binding::RowListView* list = m_eventSearch->list();
    const int row = list->selectedRow();
    // Without a selected row, Update does nothing.
    if (row < 0)
        return;
    binding::WidgetEditorSet& editors = record();
    QStringList cells;
    for (const QString& name : eventEditors())
        cells << editors.text(name);
    // Only the list row changes; m_eventRow, the tracker and the database are untouched.
    list->rows().setCells(row, cells);
}

void OtherEditor::deleteGameEvent()
{
    const QString entry = m_eventSearch->selectedCaption();
    // A null caption means no row is selected; an empty caption does not stop the delete.
    if (entry.isNull())
        return;
    showScriptTab();
    m_script->runBuild([&] {
        m_script->setScript(gameEventDeleteScript(entry));
        // The delete script is owned by no record, so running it cleans no tracker.
        m_scriptOf = Record::None;
    });
}

void OtherEditor::addSpawn(SpawnKind kind)
{
    const QString guid = text(QString::fromLatin1(spawnNames(kind).guid)).trimmed();
    // A guid that is blank after trimming adds nothing.
    if (guid.isEmpty())
        return;
    // The new row carries the guid and the entry from edgeentry as its event. Its entry and name
    // cells are blank, so openSpawn ignores it.
    spawnList(kind)->rows().appendRow({guid, text(QStringLiteral("edgeentry")), QString(), QString()});
}

void OtherEditor::deleteSpawn(SpawnKind kind)
{
    binding::RowList& rows = spawnList(kind)->rows();
    // Without a current row, nothing is removed.
    if (rows.currentRow() >= 0)
        rows.removeRow(rows.currentRow());
}

void OtherEditor::invertSpawn(SpawnKind kind)
{
    binding::RowList& rows = spawnList(kind)->rows();
    const int row = rows.currentRow();
    if (row < 0)
        return;
    // The guid is kept and the event cell goes through invertedEvent. Per the tab's rule, event =
    // entry shows the spawn and -entry removes it.
    rows.setCells(row, {rows.cell(row, 0), invertedEvent(rows.cell(row, 1))});
}

void OtherEditor::openSpawn(SpawnKind kind)
{
    binding::RowList& rows = spawnList(kind)->rows();
    const int row = rows.currentRow();
    // Rows without an entry in column 2, such as those added with Add, open nothing.
    if (row < 0 || rows.cell(row, 2).isEmpty())
        return;
    dialogs::openEntityInEditor(m_root, kind == SpawnKind::Creature ? EntityKind::Creature : EntityKind::GameObject,
                                rows.cell(row, 2));
}

binding::BuiltScript OtherEditor::gameEventScript(settings::SqlSyntaxStyle style)
{
    // With no selected row or an empty entry, the result is an empty BuiltScript, so no owner is
    // set.
    if (m_eventSearch->list()->selectedRow() < 0 || text(QStringLiteral("edgeentry")).isEmpty())
        return {};
    binding::BuiltScript s = binding::buildRecordScript(conn(), record(), QStringLiteral("ge"), style);
    // The spawn scripts are appended only after the event's own script was built.
    if (!s.built)
        return s;
    // The spawn scripts use the entry in the editor, not the list row's cell, so a changed entry
    // carries its spawns with it.
    const QString entry = record().text(QStringLiteral("edgeentry"));
    s.script += gameEventSpawnScript(SpawnKind::Creature, entry, m_creatures->rows())
        + gameEventSpawnScript(SpawnKind::GameObject, entry, m_objects->rows());
    return s;
}

void OtherEditor::showGameEventScript()
{
    showBuiltScript([this] {
        // This builds with the host's current style, while recordScriptIn uses the style it is
        // given.
        const binding::BuiltScript s = gameEventScript(host().sqlSyntaxStyle());
        if (s.built)
            m_scriptOf = Record::GameEvent;
        return s;
    });
}

} // namespace orv::other
