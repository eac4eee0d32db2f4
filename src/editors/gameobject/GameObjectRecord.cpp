/*
 * Loads one game object template, its spawn list and its loot list into an EditorSet.
 * loadGameObject() runs each query on its own. loadGameObjectWithFirstSpawn() queues every read in
 * one LoadBatch, runs it once, and also loads the first spawn, that spawn's script rows and the
 * stored rows. Which data field holds the loot id depends on the type, so the loot key is read
 * from the editors only after the template row is in them. Failures collected through errorText()
 * are raised as OrvError prefixed with message 89, or with message 90 for a spawn.
 */
#include "editors/gameobject/GameObjectRecord.h"
#include "editors/kit/StepError.h"
#include "base/EntityKind.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/LoadBatch.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include "editors/gameobject/GameObjectDataFields.h"
#include "translate/Messages.h"
#include <cstdlib>
#include <functional>
#include <optional>

namespace orv::gameobject {

using editors::numberOr0;

namespace {

using editors::errorText;

} // namespace

// The type editor's text is read as a number. Type 3 or 25 gives "edgtdata1"; any type without a
// loot field, such as 0, gives an empty name.
QString lootKeyEditor(const binding::EditorSet& editors)
{
    const std::optional<int> field = lootDataField(int(numberOr0(editors.text(names::type))));
    return field ? QStringLiteral("edgtdata%1").arg(*field) : QString();
}

// An empty editor name (no loot for this type) yields nullopt. A loot type whose field reads as 0
// yields 0, which some callers treat as having no loot rows.
std::optional<qint64> lootKey(const binding::EditorSet& editors)
{
    const QString editor = lootKeyEditor(editors);
    if (editor.isEmpty())
        return std::nullopt;
    return numberOr0(editors.text(editor));
}

// The order must match the SELECT in locationStatement, and guid has to stay first because the
// first spawn is read from cell (0, 0).
const QStringList& locationColumns()
{
    static const QStringList columns{QStringLiteral("guid"),       QStringLiteral("id"),
                                     QStringLiteral("map"),        QStringLiteral("position_x"),
                                     QStringLiteral("position_y"), QStringLiteral("position_z"),
                                     QStringLiteral("orientation")};
    return columns;
}

QString locationStatement(qint64 entry)
{
    // Unlike the batched spawn list, this statement has no ORDER BY.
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
    // Guids of 0 and below read nothing and leave the editors untouched.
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
    // The editors are cleared before the entry is checked, so an entry below 1 leaves them empty
    // and returns type 0.
    base::showHourGlassCursor();
    binding::clearEditors(editors, EntityKind::GameObject);
    if (entry < 1)
        return 0;
    int type = 0;
    const QString templateError = errorText([&] {
        db::Query q(conn, QStringLiteral("SELECT * FROM `gameobject_template` WHERE `entry`=%1").arg(entry));
        // Thrown inside errorText, so the missing-entry message reaches the caller wrapped as
        // message 89 plus this text.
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
    // Read after the template row was loaded, so it sees the new type and its data field.
    const std::optional<qint64> loot = lootKey(editors);
    const struct {
        const QString& list;
        QString statement;
    } lists[] = {
        {names::locationList, locationStatement(entry)},
        {names::lootList, loot ? lootStatement(*loot) : QString()},
    };
    for (const auto& l : lists) {
        binding::RowList* list = editors.list(l.list);
        // A missing list, or a loot statement left empty for a type without loot, is skipped and
        // keeps its cleared state. A loot id of 0 is still queried.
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

namespace {

// The loot id of a template as SQL over its own row: the data field its type keeps it in
// (lootDataField), NULL for a type without loot.
QString lootKeyExpression()
{
    // Tries types 0 to 255 against lootDataField. Today that gives "CASE `type` WHEN 3 THEN
    // `data1` WHEN 25 THEN `data1` END", and any other type evaluates to NULL.
    QString cases;
    for (int type = 0; type < 256; ++type)
        if (const std::optional<int> field = lootDataField(type))
            cases += QStringLiteral(" WHEN %1 THEN `data%2`").arg(type).arg(*field);
    return cases.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("CASE `type`%1 END").arg(cases);
}

// A key may be a number or an SQL subquery, spliced in as it is. An empty key gives a part with an
// empty condition.
QList<binding::RecordPart> partsOf(const QString& entry, const QString& loot, const QString& scriptGuid)
{
    auto part = [](const QString& table, const QString& column, const QString& key) {
        return binding::RecordPart{{QString(), table},
                                   key.isEmpty() ? QString() : QStringLiteral("`%1` = %2").arg(column, key)};
    };
    return {part(QStringLiteral("gameobject_template"), QStringLiteral("entry"), entry),
            part(QStringLiteral("gameobject_loot_template"), QStringLiteral("entry"), loot),
            part(QStringLiteral("gameobject_scripts"), QStringLiteral("id"), scriptGuid)};
}

} // namespace

GameObjectLoaded loadGameObjectWithFirstSpawn(db::Connection& conn, binding::EditorSet& editors, int entry)
{
    base::showHourGlassCursor();
    binding::clearEditors(editors, EntityKind::GameObject);
    GameObjectLoaded loaded;
    if (entry < 1)
        return loaded;
    // Every read in one batch: the loot id and the first spawn (the lowest guid; the spawn
    // list is ordered by guid) are found with subqueries.
    const QString e = QString::number(entry);
    // Both keys are subqueries, so every statement can be queued before anything is read. When the
    // template has no loot type, or there are no spawns, the subquery is NULL and its conditions
    // match no rows.
    const QString loot =
        QStringLiteral("(SELECT %1 FROM `gameobject_template` WHERE `entry` = %2)").arg(lootKeyExpression(), e);
    const QString guid = QStringLiteral("(SELECT MIN(`guid`) FROM `gameobject` WHERE `id` = %1)").arg(e);
    QList<binding::TableRef> tables;
    for (const binding::RecordPart& p : partsOf(e, loot, guid))
        tables << p.table;
    tables << binding::TableRef{QString(), QStringLiteral("gameobject")};
    std::optional<binding::LoadBatch> made;
    // Building the batch can fail before any select is queued; it is reported like a template
    // error.
    const QString setupError = errorText([&] { made.emplace(conn, tables); });
    if (!setupError.isNull())
        throw OrvError(loadErrorText(setupError));
    binding::LoadBatch& batch = *made;
    // Each select returns an index that is passed to require() only after run().
    const int templateRow =
        batch.select({QString(), QStringLiteral("gameobject_template")}, QStringLiteral("WHERE `entry`=%1").arg(entry));
    // Ordered by guid, so the first row is the lowest guid, the same spawn that the MIN(`guid`)
    // subquery picks for spawnRow and scriptRows.
    const int spawnList = batch.selectColumns({QString(), QStringLiteral("gameobject")}, locationColumns(),
                                              QStringLiteral("WHERE (`id`=%1) ORDER BY `guid`").arg(entry));
    const int lootList = batch.select({QString(), QStringLiteral("gameobject_loot_template")},
                                      QStringLiteral("LEFT OUTER JOIN `item_template` `i` ON `i`.`entry` = `t`.`item` "
                                                     "WHERE (`t`.`entry`=%1)")
                                          .arg(loot),
                                      QStringLiteral("t"), QStringLiteral("`i`.`name`"));
    const int spawnRow =
        batch.select({QString(), QStringLiteral("gameobject")}, QStringLiteral("WHERE (`guid`=%1)").arg(guid));
    const int scriptRows =
        batch.select({QString(), QStringLiteral("gameobject_scripts")}, QStringLiteral("WHERE (`id`=%1)").arg(guid));
    // Adding "AND loot <> 0" makes a loot id of 0 store no loot rows, the same rule
    // gameObjectRecordParts keeps.
    batch.addStoredRows(partsOf(e, QStringLiteral("%1 AND %1 <> 0").arg(loot), guid));
    batch.run();

    const QString templateError = errorText([&] {
        db::Query& q = batch.require(templateRow);
        if (!q.next())
            throw OrvError(format(msg(88), {entry}));
        editors.setText(names::entry, QString::number(entry));
        binding::loadRecordIntoEditors(q, editors, QStringLiteral("gt"));
        loaded.type = int(q.toInt64(q.fieldIndex(QStringLiteral("type"))));
    });
    if (!templateError.isNull())
        throw OrvError(loadErrorText(templateError));

    // The lists one by one: a list that fails is reported, the other is still filled.
    QStringList errors;
    // The loot list is filled only when the loaded type has a loot field; otherwise it keeps its
    // cleared state.
    const struct {
        const QString& list;
        int statement;
        bool when;
    } lists[] = {
        {names::locationList, spawnList, true},
        {names::lootList, lootList, lootKey(editors).has_value()},
    };
    for (const auto& l : lists) {
        binding::RowList* list = editors.list(l.list);
        if (!list || !l.when)
            continue;
        list->clear();
        const QString error = errorText([&] { list->fillFromQuery(batch.require(l.statement)); });
        if (!error.isNull())
            errors << error;
    }
    if (!errors.isEmpty())
        throw OrvError(loadErrorText(errors.join(QLatin1Char('\n'))));
    // The first spawn with its script rows: a failure there is the spawn's.
    if (binding::RowList* spawns = editors.list(names::locationList); spawns && spawns->rowCount() > 0)
        loaded.firstSpawn = numberOr0(spawns->cell(0, 0));
    // A spawn failure is returned in spawnError rather than thrown, so the template and lists stay
    // loaded. When the spawn row is missing, the "gl" editors are left as they are.
    if (loaded.firstSpawn > 0) {
        loaded.spawnError = errorText([&] {
            db::Query& q = batch.require(spawnRow);
            if (q.next())
                binding::loadRecordIntoEditors(q, editors, QStringLiteral("gl"));
            if (binding::RowList* list = editors.list(names::scriptList)) {
                list->clear();
                list->fillFromQuery(batch.require(scriptRows));
            }
        });
        if (!loaded.spawnError.isNull())
            loaded.spawnError = msg(90) + QStringLiteral("\n\r") + loaded.spawnError;
    }
    // The stored rows, named by the keys the editors hold now.
    const std::optional<qint64> key = lootKey(editors);
    const QString spawnKey =
        loaded.firstSpawn > 0 && loaded.spawnError.isNull() ? QString::number(loaded.firstSpawn) : QString();
    const QString storedError = errorText([&] {
        loaded.stored =
            batch.takeStoredRows(partsOf(e, key && *key != 0 ? QString::number(*key) : QString(), spawnKey));
    });
    if (!storedError.isNull())
        throw OrvError(loadErrorText(storedError));
    return loaded;
}

// An entry below 1 gives no parts at all. For example, entry 1234 of type 3 with data1 "500" and
// an empty scriptGuid gives the template part "`entry` = 1234" and the loot part "`entry` = 500".
// The scripts part is added only for a guid above 0.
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
