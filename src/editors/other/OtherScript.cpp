/*
 * Builds the Other page's SQL for fishing loot, game event spawns and event scripts, and the
 * record parts checked before a script runs. Each typed key or list cell goes through `ranged`,
 * which parses it and writes back the parsed number, so only a decimal integer is put into the
 * SQL. The statement and script builders throw OrvError on a bad value before any text is
 * returned. The part builders use `keyOf` instead, which gives no parts rather than throwing. The
 * scripts end their lines with CRLF.
 */
#include "editors/other/OtherScript.h"
#include "base/OrvError.h"
#include "binding/BindingTexts.h"
#include "editors/kit/NumericFilter.h"

namespace orv::other {

namespace {

// Any kind other than Creature maps to the game object table.
const char* spawnTable(SpawnKind kind)
{
    return kind == SpawnKind::Creature ? "game_event_creature" : "game_event_gameobject";
}

// A whole number within [low, high] as SQL text.
QString ranged(const QString& field, const QString& text, qint64 low, qint64 high)
{
    // Text that parseFilterNumber rejects raises before the range is checked, and the message
    // names the field.
    const std::optional<qint64> v = editors::parseFilterNumber(text);
    if (!v)
        throw OrvError(QStringLiteral("%1: %2").arg(field, binding::texts::notAnInteger(text)));
    if (*v < low || *v > high)
        throw OrvError(QStringLiteral("%1: %2 is out of range [%3..%4]").arg(field).arg(*v).arg(low).arg(high));
    // The parsed value is written back rather than the typed text, so the SQL only ever holds a
    // formatted integer.
    return QString::number(*v);
}

constexpr qint64 kMediumUnsignedMax = 16777215;
constexpr qint64 kIntUnsignedMax = 4294967295LL;
constexpr qint64 kEventMin = -32768;
constexpr qint64 kEventMax = 32767;

} // namespace

// With field "Zone", the text "16777216" raises "Zone: 16777216 is out of range [0..16777215]".
QString entryKey(const QString& field, const QString& text)
{
    return ranged(field, text, 0, kMediumUnsignedMax);
}

QString fishingLootStatement(const QString& zone)
{
    // The outer join keeps loot rows whose item has no template; their name comes back NULL.
    return QStringLiteral("SELECT flt.*, i.`name` FROM `fishing_loot_template` flt LEFT OUTER JOIN `item_template` i "
                          "ON i.`entry` = flt.`item` WHERE (flt.`entry`=%1)")
        .arg(entryKey(QStringLiteral("Zone"), zone));
}

QString gameEventSpawnStatement(SpawnKind kind, const QString& entry)
{
    // The key is checked before the branch, so a bad entry raises for either kind.
    const QString key = entryKey(QStringLiteral("entry"), entry);
    // abs(`event`) matches both signs: entry 5 lists the spawns with event 5 and those with event
    // -5.
    if (kind == SpawnKind::Creature)
        return QStringLiteral("SELECT gec.guid, gec.event, ct.entry, ct.name FROM `game_event_creature` gec "
                              "LEFT OUTER JOIN creature c on c.guid = gec.guid LEFT OUTER JOIN creature_template ct "
                              "on ct.entry = c.id WHERE abs(`event`)=%1 ORDER BY gec.guid")
            .arg(key);
    return QStringLiteral("SELECT gec.guid, gec.event, ct.entry, ct.name FROM `game_event_gameobject` gec "
                          "LEFT OUTER JOIN gameobject c on c.guid = gec.guid LEFT OUTER JOIN gameobject_template ct "
                          "on ct.entry = c.id WHERE abs(`event`)=%1 ORDER BY gec.guid")
        .arg(key);
}

QString gameEventDeleteScript(const QString& entry)
{
    const QString key = entryKey(QStringLiteral("entry"), entry);
    // One checked key fills all three %1 places, so the three tables are cleared for the same
    // event.
    return QStringLiteral("DELETE FROM `game_event` WHERE `entry` = %1;\r\n"
                          "DELETE FROM `game_event_creature` WHERE abs(`event`) = %1;\r\n"
                          "DELETE FROM `game_event_gameobject` WHERE abs(`event`) = %1;\r\n")
        .arg(key);
}

QString gameEventSpawnScript(SpawnKind kind, const QString& entry, const binding::RowList& rows)
{
    const QString table = QString::fromLatin1(spawnTable(kind));
    // The delete comes first, so the rows inserted after it replace the event's spawns of both
    // signs instead of being added beside them.
    QString s = QStringLiteral("DELETE FROM `%1` WHERE abs(`event`) = %2;\r\n")
                    .arg(table, entryKey(QStringLiteral("entry"), entry));
    // An empty list gives only the DELETE, so no INSERT without values is written.
    if (rows.rowCount() == 0)
        return s;
    s += QStringLiteral("INSERT INTO `%1` (`guid`, `event`) VALUES\r\n").arg(table);
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The prefix names the table and the 1-based row, e.g. "game_event_creature, row 3, guid",
        // so an error points at the list cell.
        const QString where = QStringLiteral("%1, row %2, ").arg(table).arg(r + 1);
        s += QStringLiteral("(%1,%2)").arg(
            ranged(where + QStringLiteral("guid"), rows.cell(r, 0), 0, kIntUnsignedMax),
            ranged(where + QStringLiteral("event"), rows.cell(r, 1), kEventMin, kEventMax));
        // Every row but the last ends with a comma; the last one closes the statement.
        s += r + 1 < rows.rowCount() ? QStringLiteral(",\r\n") : QStringLiteral(";\r\n");
    }
    return s;
}

QString invertedEvent(const QString& event)
{
    const std::optional<qint64> v = editors::parseFilterNumber(event);
    if (!v)
        throw OrvError(binding::texts::notAnInteger(event));
    // The negated value is what gets checked: -32768 would become 32768, which is above kEventMax,
    // so it raises.
    if (-*v < kEventMin || -*v > kEventMax)
        throw OrvError(QStringLiteral("event: %1 is out of range [%2..%3]").arg(-*v).arg(kEventMin).arg(kEventMax));
    return QString::number(-*v);
}

namespace {

// This uses the same range as entryKey, but it returns nullopt instead of throwing, so a blank or
// invalid key yields no parts.
std::optional<qint64> keyOf(const QString& text)
{
    const std::optional<qint64> v = editors::parseFilterNumber(text);
    if (!v || *v < 0 || *v > kMediumUnsignedMax)
        return std::nullopt;
    return v;
}

binding::RecordPart part(const char* table, const QString& condition)
{
    return {{QString(), QString::fromLatin1(table)}, condition};
}

} // namespace

QList<binding::RecordPart> fishingLootParts(const QString& zone)
{
    const std::optional<qint64> z = keyOf(zone);
    if (!z)
        return {};
    return {part("fishing_loot_template", QStringLiteral("`entry` = %1").arg(*z))};
}

QList<binding::RecordPart> pageTextParts(const QString& entry)
{
    const std::optional<qint64> e = keyOf(entry);
    if (!e)
        return {};
    return {part("page_text", QStringLiteral("`entry` = %1").arg(*e))};
}

QList<binding::RecordPart> gameEventParts(const QString& entry)
{
    const std::optional<qint64> e = keyOf(entry);
    if (!e)
        return {};
    // One condition serves both spawn tables and matches both signs, as the delete script does.
    const QString spawns = QStringLiteral("abs(`event`) = %1").arg(*e);
    return {part("game_event", QStringLiteral("`entry` = %1").arg(*e)), part("game_event_creature", spawns),
            part("game_event_gameobject", spawns)};
}

} // namespace orv::other
