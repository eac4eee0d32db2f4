/*
 * Reads and keys the records that hang off one spawn or one template: the spawn's row, waypoints
 * and addon through a load batch, the on-kill reputation, and the model search. Rows are loaded
 * into editors named "ed"/"cb" plus an alias. A missing row empties those editors, so nothing of
 * the previous record stays on screen. LoadedPart and RecordPart lists tell which editors and
 * stored rows each part covers, keyed by the guid, gossip text id and locale entry the editors
 * hold. Failures are rethrown as OrvError with a numbered message in front.
 */
#include "editors/creature/CreatureSubRecords.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/RowList.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "editors/creature/CreatureGossip.h"
#include "editors/creature/CreatureRecord.h"
#include "editors/kit/NumericFilter.h"
#include "translate/Messages.h"
#include <functional>
#include <optional>

namespace orv::creature {

namespace {

// Runs `step`; an error comes back as message `number` with the error's own text.
void withMessage(int number, const std::function<void()>& step)
{
    // Only OrvError and DbError are caught. Both come out as a single OrvError type whose text
    // begins with message `number`.
    try {
        step();
    } catch (const OrvError& e) {
        throw OrvError(subRecordError(number, e.text()));
    } catch (const db::DbError& e) {
        throw OrvError(subRecordError(number, e.text()));
    }
}

QString worldTable(const char* table)
{
    // Table names are written through the same TableRef form, with an empty first member, that
    // spawnPartsOf uses. The LoadedPart tables are therefore spelled like the record parts'
    // tables.
    return binding::TableRef{QString(), QString::fromLatin1(table)}.sql();
}

std::optional<qlonglong> numberIn(const binding::EditorSet& editors, const QString& editor)
{
    bool ok = false;
    // Text that is empty or not a whole number after trimming gives nullopt, not 0.
    const qlonglong v = editors.text(editor).trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(v) : std::nullopt;
}

// The first row of a result into the editors "ed"/"cb" + alias; without a row the editors of
// the result's columns are emptied and their check boxes cleared.
void firstRowInto(db::Query& q, binding::EditorSet& editors, const QString& alias)
{
    if (q.next()) {
        binding::loadRecordIntoEditors(q, editors, alias);
        return;
    }
    // With no row, the result's column names still tell which editors to empty. A name the set has
    // no editor for is skipped.
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QString text = QStringLiteral("ed") + alias + q.fieldName(i);
        const QString check = QStringLiteral("cb") + alias + q.fieldName(i);
        if (editors.isText(text))
            editors.setText(text, QString());
        if (editors.isCheck(check))
            editors.setChecked(check, false);
    }
}

} // namespace

const LoadedPart& npcTextLocalesPart()
{
    static const LoadedPart part{{{QStringLiteral("edlx")}, {}, {}}, {worldTable("locales_npc_text")}};
    return part;
}

const LoadedPart& npcTextPart()
{
    static const LoadedPart part{{{QStringLiteral("edcx"), QStringLiteral("edlx")}, {}, {names::npcTextId}},
                                 {worldTable("npc_text"), worldTable("locales_npc_text")}};
    return part;
}

const LoadedPart& spawnPart()
{
    static const LoadedPart part = [] {
        // Built once from a copy of npcTextPart. The spawn part therefore covers the gossip text
        // and its translations, plus the spawn's own editors, the waypoint list and its four
        // tables.
        LoadedPart p = npcTextPart();
        p.editors.editorPrefixes << QStringLiteral("edcl") << QStringLiteral("edca") << QStringLiteral("edcg");
        p.editors.lists << names::movementList;
        p.tables << worldTable("creature") << worldTable("creature_addon") << worldTable("creature_movement")
                 << worldTable("npc_gossip");
        return p;
    }();
    return part;
}

QList<binding::RecordPart> spawnPartsOf(const QString& guid, const QString& text, const QString& localeEntry)
{
    // An empty key gives an empty condition, which creatureSpawnParts then drops.
    auto part = [](const char* table, const char* column, const QString& key) {
        return binding::RecordPart{{QString(), QString::fromLatin1(table)},
                                   key.isEmpty() ? QString()
                                                 : QStringLiteral("`%1` = %2").arg(QLatin1String(column), key)};
    };
    // Example: guid "42" and text "7" with localeEntry "7" give `guid` = 42 for creature,
    // creature_addon and npc_gossip (on `npc_guid`), `id` = 42 for creature_movement, `ID` = 7 for
    // npc_text and `entry` = 7 for locales_npc_text.
    return {part("creature", "guid", guid),        part("creature_addon", "guid", guid),
            part("creature_movement", "id", guid), part("npc_gossip", "npc_guid", guid),
            part("npc_text", "ID", text),          part("locales_npc_text", "entry", localeEntry)};
}

QList<binding::RecordPart> spawnPartsNamedBy(const binding::EditorSet& editors)
{
    const std::optional<qlonglong> guid = numberIn(editors, QStringLiteral("edclguid"));
    // A guid that is missing, not a number, or below 1 means no spawn, and all six parts come back
    // without conditions.
    if (!guid || *guid < 1)
        return spawnPartsOf(QString(), QString(), QString());
    const std::optional<qlonglong> text = numberIn(editors, names::gossipText);
    const std::optional<qlonglong> entry = numberIn(editors, names::localeEntry);
    auto sql = [](const std::optional<qlonglong>& v) { return v ? QString::number(*v) : QString(); };
    // When the locale entry editor holds no number, the translations are keyed by the text id
    // instead. For example, textid 5 with a blank locale entry gives `entry` = 5.
    return spawnPartsOf(QString::number(*guid), sql(text), entry ? sql(entry) : sql(text));
}

QList<binding::RecordPart> creatureSpawnParts(const binding::EditorSet& editors)
{
    QList<binding::RecordPart> parts;
    // Only parts that have a condition are kept. No spawn gives an empty list, and a spawn without
    // a gossip text id or locale entry gives just the four spawn tables.
    for (const binding::RecordPart& p : spawnPartsNamedBy(editors))
        if (!p.condition.isEmpty())
            parts << p;
    return parts;
}

QString subRecordError(int number, const QString& error)
{
    return msg(number) + QStringLiteral("\n\r") + error;
}

void loadFirstRow(db::Connection& conn, binding::EditorSet& editors, const QString& alias, const QString& sql)
{
    db::Query q(conn, sql);
    firstRowInto(q, editors, alias);
}

const QStringList& movementColumns()
{
    static const QStringList columns{
        QStringLiteral("id"),          QStringLiteral("point"),      QStringLiteral("position_x"),
        QStringLiteral("position_y"),  QStringLiteral("position_z"), QStringLiteral("waittime"),
        QStringLiteral("script_id"),   QStringLiteral("textid1"),    QStringLiteral("textid2"),
        QStringLiteral("textid3"),     QStringLiteral("textid4"),    QStringLiteral("textid5"),
        QStringLiteral("emote"),       QStringLiteral("spell"),      QStringLiteral("wpguid"),
        QStringLiteral("orientation"), QStringLiteral("model1"),     QStringLiteral("model2")};
    return columns;
}

QList<binding::TableRef> spawnTables()
{
    // The order matters: addSpawnReads reads index 0 as creature, 1 as creature_movement and 2 as
    // creature_addon.
    return {{QString(), QStringLiteral("creature")},
            {QString(), QStringLiteral("creature_movement")},
            {QString(), QStringLiteral("creature_addon")}};
}

SpawnReads addSpawnReads(binding::LoadBatch& batch, const QString& guid)
{
    const QList<binding::TableRef> t = spawnTables();
    SpawnReads r;
    // `guid` is inserted as SQL text, so it may be a number or a subquery. Waypoints are keyed by
    // `id`, which holds the spawn's guid in creature_movement.
    r.spawn = batch.select(t.at(0), QStringLiteral("WHERE (`guid` = %1)").arg(guid));
    r.waypoints = batch.select(t.at(1), QStringLiteral("WHERE (`id` = %1)").arg(guid));
    r.addon = batch.select(t.at(2), QStringLiteral("WHERE (`guid` = %1)").arg(guid));
    return r;
}

namespace {

db::Query& resultOf(const binding::LoadBatch& batch, int i)
{
    // A null result means that statement failed. Its error text becomes an OrvError, which
    // withMessage then prefixes with its message.
    db::Query* q = batch.result(i);
    if (!q)
        throw OrvError(batch.error(i));
    return *q;
}

} // namespace

void applySpawnReads(const binding::LoadBatch& batch, const SpawnReads& reads, binding::EditorSet& editors)
{
    withMessage(86, [&] {
        // The spawn and its waypoints share message 86 and are applied first. If either fails, the
        // throw leaves before the addon is read, but the spawn editors already filled keep their
        // values.
        firstRowInto(resultOf(batch, reads.spawn), editors, QStringLiteral("cl"));
        if (binding::RowList* waypoints = editors.list(names::movementList)) {
            // A failing read leaves an empty list, never the previous spawn's waypoints.
            waypoints->clear();
            waypoints->fillFromQuery(resultOf(batch, reads.waypoints));
        }
    });
    withMessage(139, [&] { firstRowInto(resultOf(batch, reads.addon), editors, QStringLiteral("ca")); });
}

void loadOnKillReputation(db::Connection& conn, binding::EditorSet& editors, const QString& entry)
{
    // A blank entry reads nothing and leaves the "ck" editors as they are.
    if (entry.trimmed().isEmpty())
        return;
    withMessage(86, [&] {
        loadFirstRow(conn, editors, QStringLiteral("ck"),
                     QStringLiteral("SELECT * FROM `creature_onkill_reputation` WHERE (`creature_id`=%1)")
                         .arg(db::stringLiteral(entry)));
    });
}

QString modelSearchClause(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString();
    // Text that is not a number, list or range raises OrvError here, before any statement is
    // built.
    const editors::IdFilter f = editors::idFilter(QStringLiteral("Model"), text);
    if (f.isRange)
        return QStringLiteral("WHERE (`modelid` >= %1) AND (`modelid` <= %2)").arg(f.low, f.high);
    return QStringLiteral("WHERE (`modelid` in (%1))").arg(f.list);
}

QString modelSearchStatement(const QString& clause)
{
    return QStringLiteral("SELECT * FROM `creature_model_info` %1").arg(clause);
}

const QStringList& modelColumns()
{
    static const QStringList columns{QStringLiteral("modelid"), QStringLiteral("bounding_radius"),
                                     QStringLiteral("combat_reach"), QStringLiteral("gender"),
                                     QStringLiteral("modelid_other_gender")};
    return columns;
}

QString modelsToShow(bool spawnSelected, const QString& spawnModel, const QString& modelA, const QString& modelH)
{
    // A selected spawn with a non-zero numeric model shows only that model. A blank, non-numeric
    // or 0 model falls back to the template's models.
    if (spawnSelected) {
        bool ok = false;
        const qint64 own = spawnModel.trimmed().toLongLong(&ok);
        if (ok && own != 0)
            return spawnModel.trimmed();
    }
    QStringList models;
    // Example: modelA "123" and modelH "0" give "123", and both "0" give "". These values are
    // compared untrimmed.
    for (const QString& m : {modelA, modelH})
        if (!m.isEmpty() && m != QLatin1String("0"))
            models << m;
    return models.join(QLatin1Char(','));
}

} // namespace orv::creature
