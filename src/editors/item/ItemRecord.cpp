#include "editors/item/ItemRecord.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include "dialogs/LootedFrom.h"
#include "translate/Messages.h"
#include <cstdlib>
#include <functional>

namespace orv::item {

using editors::numberOr0;

const QList<ItemLootTable>& itemLootTables()
{
    static const QList<ItemLootTable> tables{
        {QStringLiteral("item_loot_template"), QStringLiteral("il"), names::itemLoot, QString()},
        {QStringLiteral("disenchant_loot_template"), QStringLiteral("id"), names::disenchantLoot, names::disenchantId},
        {QStringLiteral("prospecting_loot_template"), QStringLiteral("ip"), names::prospectingLoot, QString()},
        {QStringLiteral("milling_loot_template"), QStringLiteral("im"), names::millingLoot, QString()},
        {QStringLiteral("reference_loot_template"), QStringLiteral("ir"), names::referenceLoot, QString(), true},
    };
    return tables;
}

QString lootListStatement(const ItemLootTable& t, qint64 key)
{
    // Every list names the item of each row, the reference rows too (they all hold the item).
    return QStringLiteral("SELECT t.*, i.`name` FROM `%1` t LEFT OUTER JOIN `item_template` i ON i.`entry` = t.`item` "
                          "WHERE (t.`%2`=%3)")
        .arg(t.table, t.containing ? QStringLiteral("item") : QStringLiteral("entry"))
        .arg(key);
}

QString referenceEntryStatement(qint64 referenceEntry)
{
    return QStringLiteral("SELECT t.*, i.`name` FROM `reference_loot_template` t LEFT OUTER JOIN `item_template` i "
                          "ON i.`entry` = t.`item` WHERE (t.`entry`=%1)")
        .arg(referenceEntry);
}

QString enchantmentKey(const binding::EditorSet& editors)
{
    for (const QString& name : {names::randomProperty, names::randomSuffix}) {
        const QString v = editors.text(name).trimmed();
        if (!v.isEmpty() && v != QLatin1String("0"))
            return v;
    }
    return QString();
}

QString enchantmentEntryDefault(const binding::EditorSet& editors)
{
    const QString property = editors.text(names::randomProperty);
    if (!property.isEmpty() && property != QLatin1String("0"))
        return property;
    return editors.text(names::randomSuffix);
}

QString enchantmentStatement(qint64 key)
{
    return QStringLiteral("SELECT * FROM `item_enchantment_template` WHERE (`entry`=%1)").arg(key);
}

void presetRowKeys(binding::EditorSet& editors, bool onlyEmpty)
{
    auto preset = [&](const QString& editor, const QString& value) {
        if (editors.isText(editor) && (!onlyEmpty || editors.text(editor).isEmpty()))
            editors.setText(editor, value);
    };
    for (const ItemLootTable& t : itemLootTables())
        if (!t.containing)
            preset(QStringLiteral("ed") + t.alias + QStringLiteral("entry"),
                   editors.text(t.keyEditor.isEmpty() ? names::entry : t.keyEditor));
    preset(names::enchantmentEntry, enchantmentEntryDefault(editors));
}

QString loadErrorText(const QString& error)
{
    return msg(118) + QStringLiteral("\n\r") + error;
}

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

void loadItem(db::Connection& conn, binding::EditorSet& editors, int entry)
{
    base::showHourGlassCursor();
    binding::clearEditors(editors, EntityKind::Item);
    // The milling row's editors belong to the item as much as the other loot rows'.
    for (const QString& name : editors.names())
        if (name.startsWith(QLatin1String("edim")) && editors.isText(name))
            editors.setText(name, QString());
    if (entry < 1)
        return;
    const QString templateError = errorText([&] {
        db::Query q(conn, QStringLiteral("SELECT * FROM `item_template` WHERE `entry`=%1").arg(entry));
        if (!q.next())
            throw OrvError(format(msg(117), {entry}));
        editors.setText(names::entry, QString::number(entry));
        binding::loadRecordIntoEditors(q, editors, QStringLiteral("it"));
    });
    if (!templateError.isNull())
        throw OrvError(loadErrorText(templateError));

    // The lists one by one: a list that fails is reported, the others are still filled.
    QStringList errors;
    auto fill = [&](const QString& listName, const QString& statement) {
        binding::RowList* list = editors.list(listName);
        if (!list)
            return;
        const QString error = errorText([&] { binding::fillListFromQuery(conn, statement, *list); });
        if (!error.isNull())
            errors << error;
    };
    for (const ItemLootTable& t : itemLootTables())
        fill(t.list, lootListStatement(t, t.keyEditor.isEmpty() ? entry : numberOr0(editors.text(t.keyEditor))));
    if (const QString key = enchantmentKey(editors); !key.isEmpty())
        fill(names::enchantments, enchantmentStatement(numberOr0(key)));
    if (binding::RowList* list = editors.list(names::lootedFrom)) {
        const QString error = errorText([&] { dialogs::loadLootedFrom(conn, *list, QString::number(entry)); });
        if (!error.isNull())
            errors << error;
    }
    presetRowKeys(editors, false);
    if (!errors.isEmpty())
        throw OrvError(loadErrorText(errors.join(QLatin1Char('\n'))));
}

QList<binding::RecordPart> itemRecordParts(const binding::EditorSet& editors)
{
    const qint64 entry = numberOr0(editors.text(names::entry));
    if (entry < 1)
        return {};
    auto part = [](const QString& table, qint64 key) {
        return binding::RecordPart{{QString(), table}, QStringLiteral("`entry` = %1").arg(key)};
    };
    QList<binding::RecordPart> parts{part(QStringLiteral("item_template"), entry)};
    for (const ItemLootTable& t : itemLootTables()) {
        if (t.containing)
            continue;
        const qint64 key = t.keyEditor.isEmpty() ? entry : numberOr0(editors.text(t.keyEditor));
        if (key != 0)
            parts << part(t.table, key);
    }
    if (const QString key = enchantmentKey(editors); !key.isEmpty())
        parts << part(QStringLiteral("item_enchantment_template"), numberOr0(key));
    return parts;
}

} // namespace orv::item
