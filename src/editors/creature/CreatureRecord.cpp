/*
 * Loads one creature into the creature editors with a single LoadBatch. addCreatureReads queues
 * every select, and addStoredReads can append the snapshot's selects. batch.run sends them all,
 * then applyTemplate, applyLists, applyRecords and presetKeyEditors consume the results in that
 * order, followed by the first spawn's records and the stored rows. Lists keyed by a value the
 * template holds (loot ids, equipment_id, AIName) reach it through a subquery on creature_template
 * inside the same batch, so no read waits for the template's answer. Failures become OrvError
 * texts led by message 82 through loadErrorText.
 */
#include "editors/creature/CreatureRecord.h"
#include "editors/kit/StepError.h"
#include "editors/creature/CreatureEventAI.h"
#include "editors/creature/CreatureGossip.h"
#include "editors/creature/CreatureSubRecords.h"
#include "binding/LoadBatch.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include "lookup/DBCLists.h"
#include "translate/Messages.h"
#include <cstdlib>
#include <functional>
#include <optional>

namespace orv::creature {

using editors::numberOr0;

CreatureFacts creatureFacts(qint64 npcflag, const QString& aiName, qint64 equipmentId)
{
    // Each fact is a plain test. npcflag 144 (128 + 16) gives both vendor and trainer, while
    // npcflag 2 gives neither. AIName must equal "EventAI" exactly, so "eventai" does not count.
    // Any non-zero equipment_id, negative included, counts as equipped.
    return {(npcflag & 128) == 128, (npcflag & 16) == 16, aiName == QLatin1String("EventAI"), equipmentId != 0};
}

const QList<CreatureRowTable>& creatureRowTables()
{
    // Built once, on the first call. addCreatureReads appends one statement per entry and
    // applyLists reads them back by the same index, so both loops follow this order. The vendor
    // and trainer entries have an empty key editor and are keyed by the creature's entry.
    static const QList<CreatureRowTable> tables{
        {QStringLiteral("creature_loot_template"), QStringLiteral("co"), names::lootList, QStringLiteral("edctlootid"),
         QStringLiteral("tsCreatureLoot")},
        {QStringLiteral("pickpocketing_loot_template"), QStringLiteral("cp"), names::pickpocketList,
         QStringLiteral("edctpickpocketloot"), QStringLiteral("tsPickpocketLoot")},
        {QStringLiteral("skinning_loot_template"), QStringLiteral("cs"), names::skinList,
         QStringLiteral("edctskinloot"), QStringLiteral("tsSkinLoot")},
        {QStringLiteral("npc_vendor"),
         QStringLiteral("cv"),
         names::vendorList,
         QString(),
         QStringLiteral("tsNPCVendor"),
         {"entry", "item", "maxcount", "incrtime", "ExtendedCost"}},
        {QStringLiteral("npc_trainer"),
         QStringLiteral("cr"),
         names::trainerList,
         QString(),
         QStringLiteral("tsNPCTrainer"),
         {"entry", "spell", "spellcost", "reqskill", "reqskillvalue", "reqlevel"}},
    };
    return tables;
}

const QStringList& locationColumns()
{
    // guid must stay the first column: loadCreature takes cell (0, 0) of the spawn list as the
    // first spawn's guid.
    static const QStringList columns{QStringLiteral("guid"),       QStringLiteral("id"),
                                     QStringLiteral("map"),        QStringLiteral("position_x"),
                                     QStringLiteral("position_y"), QStringLiteral("position_z"),
                                     QStringLiteral("orientation")};
    return columns;
}

QString spellNameCaption()
{
    return QStringLiteral("Spell Name");
}

QString loadErrorText(const QString& error)
{
    return msg(82) + QStringLiteral("\n\r") + error;
}

namespace {

// The trainer list's last column: each row's spell name.
void addSpellNames(binding::RowList& list)
{
    // The list's last column is used for the spell name, whatever it held before. Its value comes
    // from the Spell DBC, looked up with the value of column 1, the trainer's spell column.
    const int last = list.columnCount() - 1;
    QStringList captions;
    for (int c = 0; c < list.columnCount(); ++c)
        captions << (c == last ? spellNameCaption() : list.caption(c));
    list.setCaptions(captions);
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList cells = list.row(r);
        // A row shorter than the caption list is padded, so the last cell can always be written.
        while (cells.size() <= last)
            cells << QString();
        cells[last] = lookup::GetDBCName(QStringLiteral("Spell"), numberOr0(list.cell(r, 1)), 0);
        list.setCells(r, cells);
    }
}

using editors::errorText;

} // namespace

QList<binding::TableRef> creatureLoadTables(bool firstSpawn)
{
    // These are the tables whose layouts the batch must know, in the same groups addCreatureReads
    // reads. The spawn and gossip tables are added only when the first spawn is read too.
    QList<binding::TableRef> tables{{QString(), QStringLiteral("creature_template")}};
    for (const CreatureRowTable& t : creatureRowTables())
        tables << binding::TableRef{QString(), t.table};
    tables << binding::TableRef{QString(), QStringLiteral("creature_equip_template")}
           << binding::TableRef{QString(), QStringLiteral("creature_template_addon")}
           << binding::TableRef{QString(), QStringLiteral("creature_ai_scripts")}
           << binding::TableRef{QString(), QStringLiteral("creature")};
    if (firstSpawn)
        tables << spawnTables() << gossipTables();
    return tables;
}

namespace {

// The value of a template column as the SQL of the same batch finds it.
QString templateValue(const QString& column, qint64 entry)
{
    // For example, column lootid and entry 42 give "(SELECT `lootid` FROM `creature_template`
    // WHERE `entry` = 42)". Without a template row the subquery is NULL, and a comparison with
    // NULL matches no row.
    return QStringLiteral("(SELECT `%1` FROM `creature_template` WHERE `entry` = %2)").arg(column).arg(entry);
}

// The record parts of a creature: the template, its loot, vendor and trainer rows, its
// equipment, its template addon and its EventAI rows. `key(editor)` gives the SQL of a key the
// template holds; a part whose key is empty is left out (its condition empty).
QList<binding::RecordPart> partsOf(qint64 entry, const std::function<QString(const QString&)>& key)
{
    // An empty value yields an empty condition. Table creature_loot_template, column entry and
    // value 7 give the condition "`entry` = 7".
    auto part = [](const QString& table, const QString& column, const QString& value) {
        return binding::RecordPart{{QString(), table},
                                   value.isEmpty() ? QString() : QStringLiteral("`%1` = %2").arg(column, value)};
    };
    const QString e = QString::number(entry);
    QList<binding::RecordPart> parts{part(QStringLiteral("creature_template"), QStringLiteral("entry"), e)};
    for (const CreatureRowTable& t : creatureRowTables())
        parts << part(t.table, QStringLiteral("entry"), t.keyEditor.isEmpty() ? e : key(t.keyEditor));
    // equipment_id decides the equipment part; an empty key leaves that part's condition empty.
    parts << part(QStringLiteral("creature_equip_template"), QStringLiteral("entry"), key(names::equipment));
    parts << part(QStringLiteral("creature_template_addon"), QStringLiteral("entry"), e);
    parts << part(QStringLiteral("creature_ai_scripts"), QStringLiteral("creature_id"), e);
    return parts;
}

// The template column an editor shows: its name after "edct" ("edctlootid": lootid).
QString templateColumnOf(const QString& editor)
{
    // Drops the four characters of "edct": "edctskinloot" gives skinloot. Editors of another
    // prefix would lose their first four characters the same way.
    return editor.mid(4);
}

} // namespace

void loadSelectedSpawn(db::Connection& conn, binding::EditorSet& editors, qint64 guid)
{
    // A guid below 1 returns before any read, leaving the editors as they are.
    if (guid < 1)
        return;
    // The spawn reads are queued before the gossip reads, both keyed by the literal guid. One run
    // sends them, and the results are applied in the same order.
    binding::LoadBatch batch(conn, spawnTables() + gossipTables());
    const SpawnReads spawn = addSpawnReads(batch, QString::number(guid));
    const GossipReads gossip = addGossipReads(batch, QString::number(guid));
    batch.run();
    applySpawnReads(batch, spawn, editors);
    applyGossipReads(batch, gossip, editors);
}

CreatureFacts loadCreature(db::Connection& conn, binding::EditorSet& editors, int entry)
{
    // Default CreatureLoadWith: no first spawn, no stored rows, no statement list. Only the facts
    // are kept.
    return loadCreature(conn, editors, entry, CreatureLoadWith{}).facts;
}

namespace {

// The statements of one creature's load, by their place in the batch.
struct CreatureReads {
    // Each index stays -1 until its statement is queued.
    int templateRow = -1;
    int spawnList = -1;
    QList<int> rowLists; // one per creatureRowTables() entry
    int eventAI = -1;
    int equipment = -1;
    int addon = -1;
    SpawnReads spawn;
    GossipReads gossip;
    // takeStoredRows reads the snapshot's selects as one contiguous run starting here.
    int firstStored = -1; // the first of the stored rows' selects
};

// The guid of a creature's first spawn as the SQL of the same batch finds it.
QString firstSpawnGuid(int entry)
{
    // For entry 42 this is the lowest guid of the creature rows whose id is 42. When there is no
    // spawn it is NULL, and the spawn and gossip reads match nothing.
    return QStringLiteral("(SELECT MIN(`guid`) FROM `creature` WHERE `id` = %1)").arg(entry);
}

// Every read of the load into one batch: the lists keyed by a template value find it with a
// subquery, the first spawn is the one of the lowest guid (the list is ordered by guid).
CreatureReads addCreatureReads(binding::LoadBatch& batch, int entry, const CreatureLoadWith& with)
{
    CreatureReads r;
    const QString e = QString::number(entry);
    r.templateRow =
        batch.select({QString(), QStringLiteral("creature_template")}, QStringLiteral("WHERE `entry`=%1").arg(entry));
    // Ordering by guid puts the lowest guid in row 0, the same spawn firstSpawnGuid picks.
    r.spawnList = batch.selectColumns({QString(), QStringLiteral("creature")}, locationColumns(),
                                      QStringLiteral("WHERE (`id`=%1) ORDER BY `guid`").arg(entry));
    for (const CreatureRowTable& t : creatureRowTables()) {
        // A loot table's key is its template column's subquery: "edctlootid" becomes
        // templateValue("lootid", entry). Vendor and trainer use the entry itself.
        const QString key = t.keyEditor.isEmpty() ? e : templateValue(templateColumnOf(t.keyEditor), entry);
        // The trainer selects its own column list, each column backticked, for example "SELECT
        // `entry`, `spell`, ... FROM `npc_trainer`". The other tables use alias t with a left
        // outer join on item_template. That join adds the item's name and keeps rows whose item
        // has no template.
        if (t.table == QLatin1String("npc_trainer"))
            r.rowLists << batch.add(QStringLiteral("SELECT `%1` FROM `npc_trainer` WHERE (`entry`=%2)")
                                        .arg(t.columns.join(QLatin1String("`, `")), key));
        else
            r.rowLists << batch.select({QString(), t.table},
                                       QStringLiteral("LEFT OUTER JOIN `item_template` `i` ON `i`.`entry` = `t`.`item` "
                                                      "WHERE (`t`.`entry`=%1)")
                                           .arg(key),
                                       QStringLiteral("t"), QStringLiteral("`i`.`name`"));
    }
    // creature_ai_scripts has no index on creature_id: only an EventAI creature's rows are
    // looked for (the server answers at once for any other).
    r.eventAI = batch.add(eventAIStatement(entry)
                          + QStringLiteral(" AND %1 = 'EventAI'").arg(templateValue(QStringLiteral("AIName"), entry)));
    // Queued even for an unequipped creature; applyRecords ignores the result when equipment_id is
    // 0.
    r.equipment =
        batch.select({QString(), QStringLiteral("creature_equip_template")},
                     QStringLiteral("WHERE (`entry`=%1)").arg(templateValue(QStringLiteral("equipment_id"), entry)));
    r.addon = batch.select({QString(), QStringLiteral("creature_template_addon")},
                           QStringLiteral("WHERE (`entry`=%1)").arg(entry));
    // Both spawn and gossip are keyed by the same lowest-guid subquery, not by a guid known before
    // the run.
    if (with.firstSpawn) {
        r.spawn = addSpawnReads(batch, firstSpawnGuid(entry));
        r.gossip = addGossipReads(batch, firstSpawnGuid(entry));
    }
    return r;
}

// The stored rows for the check before a script runs, read in the same batch.
void addStoredReads(db::Connection& conn, binding::LoadBatch& batch, int entry, const CreatureLoadWith& with,
                    CreatureReads& reads, CreatureLoaded& loaded)
{
    // Template-held keys are given as the same subqueries the lists use, so the snapshot covers
    // the rows the batch reads.
    QList<binding::RecordPart> readParts =
        partsOf(entry, [&](const QString& editor) { return templateValue(templateColumnOf(editor), entry); });
    if (with.firstSpawn) {
        // The gossip's textid is found through the first spawn's guid, both as subqueries, and
        // passed as both text arguments.
        const QString text =
            QStringLiteral("(SELECT `textid` FROM `npc_gossip` WHERE `npc_guid` = %1)").arg(firstSpawnGuid(entry));
        readParts << spawnPartsOf(firstSpawnGuid(entry), text, text);
    }
    try {
        // prepare can fail on the server; that failure is reported with the load's own message 82
        // text.
        loaded.stored = binding::RecordSnapshot::prepare(conn, readParts);
    } catch (const db::DbError& e) {
        throw OrvError(loadErrorText(e.text()));
    }
    for (const QString& select : loaded.stored.pendingSelects()) {
        // The pending selects join the batch; firstStored keeps the index of the first one.
        const int i = batch.add(select);
        if (reads.firstStored < 0)
            reads.firstStored = i;
    }
}

// The template into the "ct" editors; without it there is no creature.
CreatureFacts applyTemplate(binding::LoadBatch& batch, const CreatureReads& reads, binding::EditorSet& editors,
                            int entry)
{
    CreatureFacts facts;
    // errorText yields a null string when the lambda threw nothing; any other text ends the load
    // at once, before any list is touched.
    const QString templateError = errorText([&] {
        db::Query* q = batch.result(reads.templateRow);
        if (!q)
            throw OrvError(batch.error(reads.templateRow));
        // No template row raises message 81 with the entry.
        if (!q->next())
            throw OrvError(format(msg(81), {entry}));
        // The entry editor is set before the "ct" record is loaded into the editors.
        editors.setText(names::entry, QString::number(entry));
        binding::loadRecordIntoEditors(*q, editors, QStringLiteral("ct"));
        facts = creatureFacts(q->toInt64(q->fieldIndex(QStringLiteral("npcflag"))), q->text(QStringLiteral("AIName")),
                              q->toInt64(q->fieldIndex(QStringLiteral("equipment_id"))));
    });
    if (!templateError.isNull())
        throw OrvError(loadErrorText(templateError));
    return facts;
}

// The lists one by one: a list that fails is reported, the others are still filled.
void applyLists(binding::LoadBatch& batch, const CreatureReads& reads, binding::EditorSet& editors,
                const CreatureFacts& facts, QStringList& errors)
{
    // A list missing from the set is skipped. A present one is cleared first, so a failed
    // statement leaves it empty, not showing the previous creature. Its error is collected and the
    // remaining lists still run.
    auto fill = [&](binding::RowList* list, int statement, const std::function<void()>& after = {}) {
        if (!list)
            return;
        list->clear();
        const QString error = errorText([&] {
            db::Query* q = batch.result(statement);
            if (!q)
                throw OrvError(batch.error(statement));
            list->fillFromQuery(*q);
            if (after)
                after();
        });
        if (!error.isNull())
            errors << error;
    };
    fill(editors.list(names::locationList), reads.spawnList);
    for (int i = 0; i < creatureRowTables().size(); ++i) {
        const CreatureRowTable& t = creatureRowTables().at(i);
        const bool vendor = t.table == QLatin1String("npc_vendor");
        const bool trainer = t.table == QLatin1String("npc_trainer");
        // A non-vendor's vendor list and a non-trainer's trainer list are skipped here without
        // being cleared.
        if ((vendor && !facts.vendor) || (trainer && !facts.trainer))
            continue;
        binding::RowList* list = editors.list(t.list);
        fill(list, reads.rowLists.at(i), [&] {
            if (trainer)
                addSpellNames(*list);
        });
    }
    // The EventAI rows, of a creature whose AIName says it uses them.
    if (facts.eventAI)
        fill(editors.list(names::eventAIList), reads.eventAI);
}

// The equipment template of an equipped creature and the template addon.
void applyRecords(binding::LoadBatch& batch, const CreatureReads& reads, binding::EditorSet& editors,
                  const CreatureFacts& facts, QStringList& errors)
{
    // Equipment is applied only for an equipped creature; the addon is always applied.
    const struct {
        bool when;
        const char* alias;
        int statement;
    } records[] = {
        {facts.equipment, "ce", reads.equipment},
        {true, "cd", reads.addon},
    };
    for (const auto& r : records) {
        // A record the creature has not shows empty editors, never the previous creature's.
        const QString prefix = QStringLiteral("ed") + QLatin1String(r.alias);
        // Every text editor starting with "edce" or "edcd" is blanked, even when its record is
        // then skipped.
        for (const QString& name : editors.names())
            if (name.startsWith(prefix) && editors.isText(name))
                editors.setText(name, QString());
        if (!r.when)
            continue;
        const QString error = errorText([&] {
            db::Query* q = batch.result(r.statement);
            if (!q)
                throw OrvError(batch.error(r.statement));
            // No row leaves those editors blank.
            if (q->next())
                binding::loadRecordIntoEditors(*q, editors, QString::fromLatin1(r.alias));
        });
        if (!error.isNull())
            errors << error;
    }
}

// The key editors of the row tabs and of the location tab.
void presetKeyEditors(binding::EditorSet& editors, int entry)
{
    // For example, "edcoentry" gets the text of "edctlootid", while "edcventry" gets the entry.
    // Names that are not text editors in the set are skipped. This reads the template editors, so
    // it must follow applyTemplate.
    for (const CreatureRowTable& t : creatureRowTables()) {
        const QString keyEditor = QStringLiteral("ed") + t.alias + QStringLiteral("entry");
        if (editors.isText(keyEditor))
            editors.setText(keyEditor, t.keyEditor.isEmpty() ? QString::number(entry) : editors.text(t.keyEditor));
    }
    if (editors.isText(QStringLiteral("edclid")))
        editors.setText(QStringLiteral("edclid"), QString::number(entry));
}

// The stored rows read with the load, named by the keys the template holds.
void takeStoredRows(binding::LoadBatch& batch, const CreatureReads& reads, const binding::EditorSet& editors, int entry,
                    const CreatureLoadWith& with, CreatureLoaded& loaded)
{
    // Keys are taken as the editors now show them; 0 gives an empty key, which leaves that part
    // out.
    QList<binding::RecordPart> named = partsOf(entry, [&](const QString& editor) {
        const qint64 key = numberOr0(editors.text(editor));
        return key == 0 ? QString() : QString::number(key);
    });
    // The spawn's parts only when its records are what the editors show.
    if (with.firstSpawn)
        named << (loaded.firstSpawn > 0 && loaded.spawnError.isEmpty() ? spawnPartsNamedBy(editors)
                                                                       : spawnPartsOf(QString(), QString(), QString()));
    // Any select without a result fails the load with that statement's error.
    const QList<db::Query*> results = batch.results(reads.firstStored, int(loaded.stored.pendingSelects().size()));
    for (qsizetype i = 0; i < results.size(); ++i)
        if (!results.at(i))
            throw OrvError(loadErrorText(batch.error(reads.firstStored + int(i))));
    loaded.stored.takeRows(results, named);
}

} // namespace

CreatureLoaded loadCreature(db::Connection& conn, binding::EditorSet& editors, int entry, const CreatureLoadWith& with)
{
    base::showHourGlassCursor();
    // The editors are cleared even for an entry below 1, which then returns an empty
    // CreatureLoaded.
    binding::clearEditors(editors, EntityKind::Creature);
    if (entry < 1)
        return {};
    CreatureLoaded loaded;
    // LoadBatch is built in an optional so that its constructor's DbError can be caught and turned
    // into the load's error text. The batch is then used by reference.
    std::optional<binding::LoadBatch> made;
    try {
        made.emplace(conn, creatureLoadTables(with.firstSpawn));
    } catch (const db::DbError& e) {
        throw OrvError(loadErrorText(e.text()));
    }
    binding::LoadBatch& batch = *made;
    CreatureReads reads = addCreatureReads(batch, entry, with);
    if (with.storedRows)
        addStoredReads(conn, batch, entry, with, reads, loaded);
    if (with.sent)
        *with.sent = batch.statements();
    batch.run();

    // Order matters here. The template may throw and ends everything. Lists and records collect
    // their errors. The key presets read template editors that applyTemplate has just filled.
    loaded.facts = applyTemplate(batch, reads, editors, entry);
    QStringList errors;
    applyLists(batch, reads, editors, loaded.facts, errors);
    applyRecords(batch, reads, editors, loaded.facts, errors);
    presetKeyEditors(editors, entry);

    // The first spawn's records: a failure there is the spawn's, reported on its own.
    if (with.firstSpawn) {
        // The first spawn is row 0 of the guid-ordered spawn list; it stays 0 when the list is
        // missing or empty.
        if (binding::RowList* spawns = editors.list(names::locationList); spawns && spawns->rowCount() > 0)
            loaded.firstSpawn = numberOr0(spawns->cell(0, 0));
        if (loaded.firstSpawn > 0)
            loaded.spawnError = errorText([&] {
                applySpawnReads(batch, reads.spawn, editors);
                applyGossipReads(batch, reads.gossip, editors);
            });
    }
    // Collected list and record errors are raised only after every editor was filled. The stored
    // rows are then not taken.
    if (!errors.isEmpty())
        throw OrvError(loadErrorText(errors.join(QLatin1Char('\n'))));
    if (with.storedRows)
        takeStoredRows(batch, reads, editors, entry, with, loaded);
    return loaded;
}

QList<binding::RecordPart> creatureRecordParts(const binding::EditorSet& editors)
{
    // An entry below 1, or one that is not a number, gives no parts.
    const qint64 entry = numberOr0(editors.text(names::entry));
    if (entry < 1)
        return {};
    QList<binding::RecordPart> parts;
    for (const binding::RecordPart& p : partsOf(entry, [&](const QString& editor) {
             const qint64 key = numberOr0(editors.text(editor));
             return key == 0 ? QString() : QString::number(key);
         }))
        if (!p.condition.isEmpty())
            parts << p;
    parts << creatureSpawnParts(editors);
    return parts;
}

} // namespace orv::creature
