#include "editors/creature/CreatureRecord.h"
#include "editors/creature/CreatureEventAI.h"
#include "editors/creature/CreatureSubRecords.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include "lookup/DBCLists.h"
#include "translate/Messages.h"
#include <cstdlib>
#include <functional>

namespace orv::creature {

CreatureFacts creatureFacts(qint64 npcflag, const QString& aiName, qint64 equipmentId)
{
    return {(npcflag & 128) == 128, (npcflag & 16) == 16, aiName == QLatin1String("EventAI"), equipmentId != 0};
}

const QList<CreatureRowTable>& creatureRowTables()
{
    static const QList<CreatureRowTable> tables{
        {QStringLiteral("creature_loot_template"), QStringLiteral("co"), names::lootList, QStringLiteral("edctlootid")},
        {QStringLiteral("pickpocketing_loot_template"), QStringLiteral("cp"), names::pickpocketList,
         QStringLiteral("edctpickpocketloot")},
        {QStringLiteral("skinning_loot_template"), QStringLiteral("cs"), names::skinList, QStringLiteral("edctskinloot")},
        {QStringLiteral("npc_vendor"), QStringLiteral("cv"), names::vendorList, QString()},
        {QStringLiteral("npc_trainer"), QStringLiteral("cr"), names::trainerList, QString()},
    };
    return tables;
}

QString rowListStatement(const CreatureRowTable& t, qint64 key)
{
    if (t.table == QLatin1String("npc_trainer"))
        return QStringLiteral("SELECT `entry`, `spell`, `spellcost`, `reqskill`, `reqskillvalue`, `reqlevel` "
                              "FROM `npc_trainer` WHERE (`entry`=%1)")
            .arg(key);
    return QStringLiteral("SELECT t.*, i.`name` FROM `%1` t LEFT OUTER JOIN `item_template` i ON i.`entry` = t.`item` "
                          "WHERE (t.`entry`=%2)")
        .arg(t.table)
        .arg(key);
}

const QStringList& locationColumns()
{
    static const QStringList columns{QStringLiteral("guid"),       QStringLiteral("id"),         QStringLiteral("map"),
                                     QStringLiteral("position_x"), QStringLiteral("position_y"), QStringLiteral("position_z"),
                                     QStringLiteral("orientation")};
    return columns;
}

QString locationStatement(qint64 entry)
{
    return QStringLiteral("SELECT `guid`, `id`, `map`, `position_x`, `position_y`,`position_z`,`orientation` "
                          "FROM `creature` WHERE (`id`=%1)")
        .arg(entry);
}

void loadSpawn(db::Connection& conn, binding::EditorSet& editors, qint64 guid)
{
    if (guid < 1)
        return;
    db::Query q(conn, QStringLiteral("SELECT * FROM `creature` WHERE (`guid`=%1)").arg(guid));
    if (q.next()) {
        binding::loadRecordIntoEditors(q, editors, QStringLiteral("cl"));
        return;
    }
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QString name = QStringLiteral("edcl") + q.fieldName(i);
        if (editors.isText(name))
            editors.setText(name, QString());
    }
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

qint64 numberOr0(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// The trainer list's last column: each row's spell name.
void addSpellNames(binding::RowList& list)
{
    const int last = list.columnCount() - 1;
    QStringList captions;
    for (int c = 0; c < list.columnCount(); ++c)
        captions << (c == last ? spellNameCaption() : list.caption(c));
    list.setCaptions(captions);
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList cells = list.row(r);
        while (cells.size() <= last)
            cells << QString();
        cells[last] = lookup::GetDBCName(QStringLiteral("Spell"), numberOr0(list.cell(r, 1)), 0);
        list.setCells(r, cells);
    }
}

QString errorText(const std::function<void()>& step)
{
    try {
        step();
    } catch (const OrvError& e) {
        return e.text();
    } catch (const db::DbError& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return QString();
}

} // namespace

CreatureFacts loadCreature(db::Connection& conn, binding::EditorSet& editors, int entry)
{
    base::showHourGlassCursor();
    binding::clearEditors(editors, EntityKind::Creature);
    if (entry < 1)
        return {};
    CreatureFacts facts;
    const QString templateError = errorText([&] {
        db::Query q(conn, QStringLiteral("SELECT * FROM `creature_template` WHERE `entry`=%1").arg(entry));
        if (!q.next())
            throw OrvError(format(msg(81), {entry}));
        editors.setText(names::entry, QString::number(entry));
        binding::loadRecordIntoEditors(q, editors, QStringLiteral("ct"));
        facts = creatureFacts(q.toInt64(q.fieldIndex(QStringLiteral("npcflag"))), q.text(QStringLiteral("AIName")),
                              q.toInt64(q.fieldIndex(QStringLiteral("equipment_id"))));
    });
    if (!templateError.isNull())
        throw OrvError(loadErrorText(templateError));

    // The lists one by one: a list that fails is reported, the others are still filled.
    QStringList errors;
    if (binding::RowList* spawns = editors.list(names::locationList)) {
        const QString error = errorText([&] { binding::fillListFromQuery(conn, locationStatement(entry), *spawns); });
        if (!error.isNull())
            errors << error;
    }
    for (const CreatureRowTable& t : creatureRowTables()) {
        const bool vendor = t.table == QLatin1String("npc_vendor");
        const bool trainer = t.table == QLatin1String("npc_trainer");
        if ((vendor && !facts.vendor) || (trainer && !facts.trainer))
            continue;
        binding::RowList* list = editors.list(t.list);
        if (!list)
            continue;
        const qint64 key = t.keyEditor.isEmpty() ? entry : numberOr0(editors.text(t.keyEditor));
        const QString error = errorText([&] {
            binding::fillListFromQuery(conn, rowListStatement(t, key), *list);
            if (trainer)
                addSpellNames(*list);
        });
        if (!error.isNull())
            errors << error;
    }
    // The EventAI rows, of a creature whose AIName says it uses them.
    if (binding::RowList* ai = editors.list(names::eventAIList); ai && facts.eventAI) {
        const QString error = errorText([&] { binding::fillListFromQuery(conn, eventAIStatement(entry), *ai); });
        if (!error.isNull())
            errors << error;
    }
    // The equipment template of an equipped creature and the template addon.
    const struct { bool when; const char* alias; QString sql; } records[] = {
        {facts.equipment, "ce", QStringLiteral("SELECT * FROM `creature_equip_template` WHERE (`entry`=%1)")
                                    .arg(numberOr0(editors.text(names::equipment)))},
        {true, "cd", QStringLiteral("SELECT * FROM `creature_template_addon` WHERE (`entry`=%1)").arg(entry)},
    };
    for (const auto& r : records) {
        // A record the creature has not shows empty editors, never the previous creature's.
        const QString prefix = QStringLiteral("ed") + QLatin1String(r.alias);
        for (const QString& name : editors.names())
            if (name.startsWith(prefix) && editors.isText(name))
                editors.setText(name, QString());
        if (!r.when)
            continue;
        const QString error = errorText([&] {
            db::Query q(conn, r.sql);
            if (q.next())
                binding::loadRecordIntoEditors(q, editors, QString::fromLatin1(r.alias));
        });
        if (!error.isNull())
            errors << error;
    }
    // The key editors of the row tabs.
    for (const CreatureRowTable& t : creatureRowTables()) {
        const QString keyEditor = QStringLiteral("ed") + t.alias + QStringLiteral("entry");
        if (editors.isText(keyEditor))
            editors.setText(keyEditor, t.keyEditor.isEmpty() ? QString::number(entry) : editors.text(t.keyEditor));
    }
    if (editors.isText(QStringLiteral("edclid")))
        editors.setText(QStringLiteral("edclid"), QString::number(entry));
    if (!errors.isEmpty())
        throw OrvError(loadErrorText(errors.join(QLatin1Char('\n'))));
    return facts;
}

QList<binding::RecordPart> creatureRecordParts(const binding::EditorSet& editors)
{
    auto number = [&](const QString& editor) {
        bool ok = false;
        const qlonglong v = editors.text(editor).trimmed().toLongLong(&ok);
        return ok ? v : 0;
    };
    const qlonglong entry = number(names::entry);
    if (entry < 1)
        return {};
    auto part = [](const QString& table, const QString& column, qlonglong key) {
        return binding::RecordPart{{QString(), table}, QStringLiteral("`%1` = %2").arg(column).arg(key)};
    };
    QList<binding::RecordPart> parts{part(QStringLiteral("creature_template"), QStringLiteral("entry"), entry)};
    for (const CreatureRowTable& t : creatureRowTables()) {
        const qlonglong key = t.keyEditor.isEmpty() ? entry : number(t.keyEditor);
        if (key != 0)
            parts << part(t.table, QStringLiteral("entry"), key);
    }
    if (const qlonglong equipment = number(names::equipment); equipment != 0)
        parts << part(QStringLiteral("creature_equip_template"), QStringLiteral("entry"), equipment);
    parts << part(QStringLiteral("creature_template_addon"), QStringLiteral("entry"), entry);
    parts << part(QStringLiteral("creature_ai_scripts"), QStringLiteral("creature_id"), entry);
    parts << creatureSpawnParts(editors);
    return parts;
}

} // namespace orv::creature
