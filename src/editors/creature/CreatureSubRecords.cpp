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
    return binding::TableRef{QString(), QString::fromLatin1(table)}.sql();
}

std::optional<qlonglong> numberIn(const binding::EditorSet& editors, const QString& editor)
{
    bool ok = false;
    const qlonglong v = editors.text(editor).trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(v) : std::nullopt;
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
        LoadedPart p = npcTextPart();
        p.editors.editorPrefixes << QStringLiteral("edcl") << QStringLiteral("edca") << QStringLiteral("edcg");
        p.editors.lists << names::movementList;
        p.tables << worldTable("creature") << worldTable("creature_addon") << worldTable("creature_movement")
                 << worldTable("npc_gossip");
        return p;
    }();
    return part;
}

QList<binding::RecordPart> creatureSpawnParts(const binding::EditorSet& editors)
{
    QList<binding::RecordPart> parts;
    const std::optional<qlonglong> guid = numberIn(editors, QStringLiteral("edclguid"));
    if (!guid || *guid < 1)
        return parts;
    auto part = [&](const char* table, const char* column, qlonglong key) {
        parts << binding::RecordPart{{QString(), QString::fromLatin1(table)},
                                     QStringLiteral("`%1` = %2").arg(QLatin1String(column)).arg(key)};
    };
    part("creature", "guid", *guid);
    part("creature_addon", "guid", *guid);
    part("creature_movement", "id", *guid);
    part("npc_gossip", "npc_guid", *guid);
    const std::optional<qlonglong> text = numberIn(editors, names::gossipText);
    if (text)
        part("npc_text", "ID", *text);
    if (const std::optional<qlonglong> entry = numberIn(editors, names::localeEntry); entry || text)
        part("locales_npc_text", "entry", entry ? *entry : *text);
    return parts;
}

QString subRecordError(int number, const QString& error)
{
    return msg(number) + QStringLiteral("\n\r") + error;
}

void loadFirstRow(db::Connection& conn, binding::EditorSet& editors, const QString& alias, const QString& sql)
{
    db::Query q(conn, sql);
    if (q.next()) {
        binding::loadRecordIntoEditors(q, editors, alias);
        return;
    }
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QString text = QStringLiteral("ed") + alias + q.fieldName(i);
        const QString check = QStringLiteral("cb") + alias + q.fieldName(i);
        if (editors.isText(text))
            editors.setText(text, QString());
        if (editors.isCheck(check))
            editors.setChecked(check, false);
    }
}

const QStringList& movementColumns()
{
    static const QStringList columns{
        QStringLiteral("id"),      QStringLiteral("point"),   QStringLiteral("position_x"), QStringLiteral("position_y"),
        QStringLiteral("position_z"), QStringLiteral("waittime"), QStringLiteral("script_id"), QStringLiteral("textid1"),
        QStringLiteral("textid2"), QStringLiteral("textid3"), QStringLiteral("textid4"),   QStringLiteral("textid5"),
        QStringLiteral("emote"),   QStringLiteral("spell"),   QStringLiteral("wpguid"),     QStringLiteral("orientation"),
        QStringLiteral("model1"),  QStringLiteral("model2")};
    return columns;
}

QString movementStatement(qint64 guid)
{
    return QStringLiteral("SELECT * FROM `creature_movement` WHERE (`id` = %1)").arg(guid);
}

void loadSpawnRecords(db::Connection& conn, binding::EditorSet& editors, qint64 guid)
{
    if (guid < 1)
        return;
    withMessage(86, [&] {
        loadSpawn(conn, editors, guid);
        if (binding::RowList* waypoints = editors.list(names::movementList))
            binding::fillListFromQuery(conn, movementStatement(guid), *waypoints);
    });
    withMessage(139, [&] {
        loadFirstRow(conn, editors, QStringLiteral("ca"),
                     QStringLiteral("SELECT * FROM `creature_addon` WHERE (`guid`=%1)").arg(guid));
    });
}

void loadOnKillReputation(db::Connection& conn, binding::EditorSet& editors, const QString& entry)
{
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
    if (spawnSelected) {
        bool ok = false;
        const qint64 own = spawnModel.trimmed().toLongLong(&ok);
        if (ok && own != 0)
            return spawnModel.trimmed();
    }
    QStringList models;
    for (const QString& m : {modelA, modelH})
        if (!m.isEmpty() && m != QLatin1String("0"))
            models << m;
    return models.join(QLatin1Char(','));
}

} // namespace orv::creature
