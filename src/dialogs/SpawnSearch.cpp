/*
 * Builds the SQL text for the spawn GUID picker's three searches: templates by entry and name, the
 * spawns of one template, and the template of one spawn guid. Each search takes a SpawnTable and
 * turns it into the table name. Every entry or guid the user typed goes through wholeNumber first,
 * and is written back from the parsed value. A bad number therefore throws before any statement
 * exists.
 */
#include "dialogs/SpawnSearch.h"
#include "base/OrvError.h"
#include "binding/BindingTexts.h"
#include "db/SqlText.h"
#include <optional>

namespace orv::dialogs {

namespace {

// A whole number >= 0 as SQL text (blanks around it allowed).
QString wholeNumber(const QString& field, const QString& text)
{
    // Blanks are trimmed, so an empty or all-blank text counts as not a number.
    const QString t = text.trimmed();
    bool ok = !t.isEmpty();
    // Every character must be a digit, so a sign such as "-5" or "+5" fails here.
    for (QChar c : t)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // The conversion still runs for an all-digit text because it can overflow.
    // "99999999999999999999" is beyond qulonglong, so ok turns false and the text throws.
    const qulonglong v = ok ? t.toULongLong(&ok) : 0;
    if (!ok)
        throw OrvError(QStringLiteral("%1: %2").arg(field, binding::texts::notAnInteger(text)));
    // The value is written back as a number. " 042 " becomes "42", so nothing but digits reaches
    // the statement.
    return QString::number(v);
}

} // namespace

QString spawnTableName(SpawnTable table)
{
    return table == SpawnTable::Creature ? QStringLiteral("creature") : QStringLiteral("gameobject");
}

QString spawnTemplateClause(const QString& idText, const QString& nameText)
{
    const QString like = QStringLiteral("(`name` LIKE %1)").arg(db::likePattern(nameText));
    // A blank id leaves out the entry test, so only the name pattern filters.
    if (idText.trimmed().isEmpty())
        return QStringLiteral("WHERE ") + like;
    // wholeNumber trims idText itself, so " 7 " yields "WHERE (`entry` = 7) AND (`name` LIKE
    // ...)".
    return QStringLiteral("WHERE (`entry` = %1) AND ").arg(wholeNumber(QStringLiteral("ID"), idText)) + like;
}

QString spawnTemplateStatement(SpawnTable table, const QString& idText, const QString& nameText)
{
    return QStringLiteral("SELECT `entry`, `name` FROM `%1_template` %2")
        .arg(spawnTableName(table), spawnTemplateClause(idText, nameText));
}

QString spawnListStatement(SpawnTable table, const QString& entry)
{
    // `guid` orders the spawns, so preset and the user see them in the same order each time.
    return QStringLiteral("SELECT `guid`, `map`, `position_x`, `position_y`, `position_z` FROM `%1` WHERE `id`=%2 "
                          "ORDER BY `guid`")
        .arg(spawnTableName(table), wholeNumber(QStringLiteral("ID"), entry));
}

QString spawnTemplateOfGuidStatement(SpawnTable table, const QString& guid)
{
    return QStringLiteral("SELECT `id` FROM `%1` WHERE `guid`=%2")
        .arg(spawnTableName(table), wholeNumber(QStringLiteral("GUID"), guid));
}

} // namespace orv::dialogs
