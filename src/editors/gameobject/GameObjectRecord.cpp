#include "editors/gameobject/GameObjectRecord.h"
#include "base/EntityKind.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include "editors/gameobject/GameObjectDataFields.h"
#include "translate/Messages.h"
#include <cstdlib>
#include <functional>

namespace orv::gameobject {

using editors::numberOr0;

namespace {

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

QString lootKeyEditor(const binding::EditorSet& editors)
{
    const std::optional<int> field = lootDataField(int(numberOr0(editors.text(names::type))));
    return field ? QStringLiteral("edgtdata%1").arg(*field) : QString();
}

std::optional<qint64> lootKey(const binding::EditorSet& editors)
{
    const QString editor = lootKeyEditor(editors);
    if (editor.isEmpty())
        return std::nullopt;
    return numberOr0(editors.text(editor));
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
    return QStringLiteral("SELECT `guid`, `id`, `map`, `position_x`,`position_y`,`position_z`,`orientation` "
                          "FROM `gameobject` WHERE (`id`=%1)")
        .arg(entry);
}

QString lootStatement(qint64 lootId)
{
    return QStringLiteral("SELECT glt.*, i.name FROM `gameobject_loot_template` glt LEFT OUTER JOIN `item_template` i "
                          "ON i.`entry` = glt.`item`  WHERE (glt.`entry`=%1)")
        .arg(lootId);
}

void loadSpawn(db::Connection& conn, binding::EditorSet& editors, qint64 guid)
{
    if (guid < 1)
        return;
    const QString error = errorText([&] {
        db::Query q(conn, QStringLiteral("SELECT * FROM `gameobject` WHERE (`guid`=%1)").arg(guid));
        if (q.next()) {
            binding::loadRecordIntoEditors(q, editors, QStringLiteral("gl"));
            return;
        }
        // Deleted since the list was filled: no spawn in the editors.
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QString name = QStringLiteral("edgl") + q.fieldName(i);
            if (editors.isText(name))
                editors.setText(name, QString());
        }
    });
    if (!error.isNull())
        throw OrvError(msg(90) + QStringLiteral("\n\r") + error);
}

QString loadErrorText(const QString& error)
{
    return msg(89) + QStringLiteral("\n\r") + error;
}

int loadGameObject(db::Connection& conn, binding::EditorSet& editors, int entry)
{
    base::showHourGlassCursor();
    binding::clearEditors(editors, EntityKind::GameObject);
    if (entry < 1)
        return 0;
    int type = 0;
    const QString templateError = errorText([&] {
        db::Query q(conn, QStringLiteral("SELECT * FROM `gameobject_template` WHERE `entry`=%1").arg(entry));
        if (!q.next())
            throw OrvError(format(msg(88), {entry}));
        editors.setText(names::entry, QString::number(entry));
        binding::loadRecordIntoEditors(q, editors, QStringLiteral("gt"));
        type = int(q.toInt64(q.fieldIndex(QStringLiteral("type"))));
    });
    if (!templateError.isNull())
        throw OrvError(loadErrorText(templateError));

    // The lists one by one: a list that fails is reported, the other is still filled.
    QStringList errors;
    const std::optional<qint64> loot = lootKey(editors);
    const struct { const QString& list; QString statement; } lists[] = {
        {names::locationList, locationStatement(entry)},
        {names::lootList, loot ? lootStatement(*loot) : QString()},
    };
    for (const auto& l : lists) {
        binding::RowList* list = editors.list(l.list);
        if (!list || l.statement.isEmpty())
            continue;
        const QString error = errorText([&] { binding::fillListFromQuery(conn, l.statement, *list); });
        if (!error.isNull())
            errors << error;
    }
    if (!errors.isEmpty())
        throw OrvError(loadErrorText(errors.join(QLatin1Char('\n'))));
    return type;
}

QList<binding::RecordPart> gameObjectRecordParts(const binding::EditorSet& editors, const QString& scriptGuid)
{
    const qlonglong entry = numberOr0(editors.text(names::entry));
    if (entry < 1)
        return {};
    auto part = [](const QString& table, const QString& column, qlonglong key) {
        return binding::RecordPart{{QString(), table}, QStringLiteral("`%1` = %2").arg(column).arg(key)};
    };
    QList<binding::RecordPart> parts{part(QStringLiteral("gameobject_template"), QStringLiteral("entry"), entry)};
    if (const std::optional<qint64> loot = lootKey(editors); loot && *loot != 0)
        parts << part(QStringLiteral("gameobject_loot_template"), QStringLiteral("entry"), *loot);
    if (const qlonglong guid = numberOr0(scriptGuid); guid > 0)
        parts << part(QStringLiteral("gameobject_scripts"), QStringLiteral("id"), guid);
    return parts;
}

} // namespace orv::gameobject
