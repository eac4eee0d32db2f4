#include "editors/creature/CreatureRecord.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "db/Query.h"
#include "translate/Messages.h"
#include <cstdlib>

namespace orv::creature {

CreatureFacts creatureFacts(qint64 npcflag, const QString& aiName, qint64 equipmentId)
{
    return {(npcflag & 128) == 128, (npcflag & 16) == 16, aiName == QLatin1String("EventAI"), equipmentId != 0};
}

QString loadErrorText(const QString& error)
{
    return msg(82) + QStringLiteral("\n\r") + error;
}

int entryButtonValue(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::abs(v) : 0;
}

CreatureFacts loadCreature(db::Connection& conn, binding::EditorSet& editors, int entry)
{
    base::showHourGlassCursor();
    binding::clearEditors(editors, binding::EntityKind::Creature);
    if (entry < 1)
        return {};
    try {
        db::Query q(conn, QStringLiteral("SELECT * FROM `creature_template` WHERE `entry`=%1").arg(entry));
        if (!q.next())
            throw OrvError(format(msg(81), {entry}));
        editors.setText(names::entry, QString::number(entry));
        binding::loadRecordIntoEditors(q, editors, QStringLiteral("ct"));
        return creatureFacts(q.toInt64(q.fieldIndex(QStringLiteral("npcflag"))), q.text(QStringLiteral("AIName")),
                             q.toInt64(q.fieldIndex(QStringLiteral("equipment_id"))));
    } catch (const OrvError& e) {
        throw OrvError(loadErrorText(e.text()));
    } catch (const db::DbError& e) {
        throw OrvError(loadErrorText(e.text()));
    } catch (const std::exception& e) {
        throw OrvError(loadErrorText(QString::fromStdString(e.what())));
    }
}

} // namespace orv::creature
