/*
 * Turns a search dialog's target and two filters into one SELECT statement and runs it into a
 * RowList. Quester kinds go to text through questerKindText, and questerKindFromText matches a
 * text by scanning kQuesterKinds against those texts. searchClause checks the id before any name
 * is quoted, so a bad id throws before a statement exists. The picker preset functions read only
 * an editor's text and never touch the database.
 */
#include "dialogs/EntitySearch.h"
#include "base/OrvError.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "translate/Messages.h"
#include "translate/Translate.h"

namespace orv::dialogs {

QString questerKindText(EntityKind kind)
{
    switch (kind) {
    case EntityKind::Creature: return QStringLiteral("creature");
    case EntityKind::GameObject: return QStringLiteral("gameobject");
    case EntityKind::Item: return QStringLiteral("item");
    case EntityKind::Quest:
    // Quest and Character give an empty text; kQuesterKinds holds only the other three, so
    // questerKindFromText returns nullopt for an empty text.
    case EntityKind::Character: break;
    }
    return QString();
}

std::optional<EntityKind> questerKindFromText(const QString& text)
{
    for (EntityKind k : kQuesterKinds)
        if (text == questerKindText(k))
            return k;
    return std::nullopt;
}

QuesterReference splitQuesterReference(const QString& text)
{
    // Only the first comma splits: "creature,12,3" gives kind "creature" and id "12,3".
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {QString(), text};
    return {text.left(comma), text.mid(comma + 1)};
}

QString joinQuesterReference(EntityKind kind, const QString& id)
{
    return questerKindText(kind) + QLatin1Char(',') + id;
}

SearchTarget questerTarget(EntityKind kind)
{
    switch (kind) {
    case EntityKind::GameObject:
        // The quester dialog shows game objects by their plain entry.
        return {QStringLiteral("gameobject_template"), QStringLiteral("entry"), QStringLiteral("name"), false};
    case EntityKind::Item: return itemTarget();
    default: break;
    }
    // Creature and every kind other than GameObject and Item use the creature table with plain
    // captions.
    return creatureOrGOTarget(false);
}

SearchTarget itemTarget()
{
    return {QStringLiteral("item_template"), QStringLiteral("entry"), QStringLiteral("name"), false};
}

SearchTarget creatureOrGOTarget(bool gameObject)
{
    if (gameObject)
        return {QStringLiteral("gameobject_template"), QStringLiteral("entry"), QStringLiteral("name"), true};
    return {QStringLiteral("creature_template"), QStringLiteral("entry"), QStringLiteral("name"), false};
}

SearchTarget pageTextTarget()
{
    return {QStringLiteral("page_text"), QStringLiteral("entry"), QStringLiteral("text"), false};
}

QString searchClause(const SearchTarget& target, const QString& idText, const QString& textFilter)
{
    QString clause;
    const QString id = idText.trimmed();
    if (!id.isEmpty()) {
        // Only a whole number reaches the statement, written back from its value: a typed
        // text can never become part of the SQL.
        bool ok = !id.contains(QLatin1Char(' '));
        const qint64 v = ok ? id.toLongLong(&ok) : 0;
        // Refused ids include "12 3" (a blank inside), "12a", and values beyond the qint64 range;
        // the message names the key column and the trimmed text.
        if (!ok)
            throw OrvError(format(translate::sectionText(translate::SectionMain, QStringLiteral("BadNumberFilter"),
                                                         QStringLiteral("%s: \"%s\" is not a number.")),
                                  {target.keyColumn, id}));
        // The id is written back from its value, so "007" enters the statement as 7.
        clause = QStringLiteral("WHERE (%1 = %2)").arg(db::quoteIdentifier(target.keyColumn), QString::number(v));
    }
    const QString like =
        QStringLiteral("(%1 LIKE %2)").arg(db::quoteIdentifier(target.textColumn), db::likePattern(textFilter));
    // The LIKE part is always added; with an id, both conditions must hold.
    if (clause.isEmpty())
        return QStringLiteral("WHERE ") + like;
    return clause + QStringLiteral(" AND ") + like;
}

QString searchStatement(const SearchTarget& target, const QString& idText, const QString& textFilter)
{
    const QString key = db::quoteIdentifier(target.keyColumn);
    // The alias repeats the quoted key, so the column keeps the key's name; a game object with
    // entry 42 shows as "-42".
    const QString caption = target.negativeCaption ? QStringLiteral("CONCAT('-', %1) AS %1").arg(key) : key;
    return QStringLiteral("SELECT %1, %2 FROM %3 %4")
        .arg(caption, db::quoteIdentifier(target.textColumn), db::quoteIdentifier(target.table),
             searchClause(target, idText, textFilter));
}

void runSearch(db::Connection& conn, const SearchTarget& target, const QString& idText, const QString& textFilter,
               binding::RowList& list)
{
    // The statement runs before the list is touched, so a failure keeps the rows shown.
    db::Query q(conn, searchStatement(target, idText, textFilter));
    // The captions are saved before fillFromQuery and restored after it, so the list keeps its own
    // captions whatever the fill sets.
    const QStringList captions = list.captions();
    list.fillFromQuery(q);
    list.setCaptions(captions);
}

std::optional<CreatureOrGOPreset> creatureOrGOPreset(const QString& editorText)
{
    bool ok = false;
    // The text is trimmed and then parsed; non-numeric text and 0 give nothing.
    const qint64 v = editorText.trimmed().toLongLong(&ok);
    if (!ok || v == 0)
        return std::nullopt;
    if (v > 0)
        return CreatureOrGOPreset{false, QString::number(v)};
    // The magnitude is taken in unsigned arithmetic: v = -5 gives 5, and the qint64 minimum gives
    // 9223372036854775808 without the overflow that negating it would cause.
    return CreatureOrGOPreset{true, QString::number(quint64(0) - quint64(v))};
}

bool isPresetText(const QString& editorText)
{
    // This is a plain text check with no parsing: only an empty text and exactly "0" mean no
    // preset.
    return !editorText.isEmpty() && editorText != QLatin1String("0");
}

} // namespace orv::dialogs
