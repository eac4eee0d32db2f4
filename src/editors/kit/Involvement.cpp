/*
 * Fills the quest lists shown on the involvement sub-tabs of a creature, game object or item.
 * involvementOf holds one static table of InvolvementList entries per kind, and their `from` texts
 * carry %1 for the entry and %2 for the negated entry. involvementStatement puts the numbers in
 * and adds the seven quest columns that involvementRow turns into the six-cell row.
 * fillInvolvement walks the lists in declared order. A list that joins another table runs its own
 * statement at once, while each list over quest_template alone is deferred and answered by one
 * combined scan at the end.
 */
#include "editors/kit/Involvement.h"
#include "base/OrvError.h"
#include "db/Query.h"
#include "lookup/DBCLists.h"
#include "lookup/LookupList.h"
#include <algorithm>
#include <memory>
#include <vector>
#include <optional>

namespace orv::editors {

namespace {

// "a = %1 OR b = %1 ..." over prefix + first .. prefix + last.
QString anyOf(const QString& prefix, int first, int last, const QString& value)
{
    // Builds one equality per numbered column; when first > last the loop never runs and the
    // result is empty. Example: ("ReqItemId", 1, 4, "%1") gives "ReqItemId1 = %1 OR ReqItemId2 =
    // %1 OR ReqItemId3 = %1 OR ReqItemId4 = %1".
    QStringList terms;
    for (int i = first; i <= last; ++i)
        terms << prefix + QString::number(i) + QStringLiteral(" = ") + value;
    return terms.join(QStringLiteral(" OR "));
}

InvolvementList relation(const char* page, const char* caption, const char* list, const char* table)
{
    // The two-argument arg fills %1 with the table and %2 with the literal "%1" in one pass, so
    // the inserted "%1" stays as the entry placeholder: "... WHERE ci.id = %1".
    return {QString::fromLatin1(page), QString::fromLatin1(caption), QString::fromLatin1(list),
            QStringLiteral("FROM %1 ci INNER JOIN quest_template qt ON ci.quest = qt.entry WHERE ci.id = %2")
                .arg(QString::fromLatin1(table), QStringLiteral("%1"))};
}

InvolvementList quests(const char* page, const char* caption, const char* list, const QString& where)
{
    // This prefix must match the one fillInvolvement tests character for character; a list built
    // here is folded into the single quest_template scan.
    return {QString::fromLatin1(page), QString::fromLatin1(caption), QString::fromLatin1(list),
            QStringLiteral("FROM quest_template qt WHERE ") + where};
}

} // namespace

const InvolvementDecl& involvementOf(EntityKind kind)
{
    // Used only while the static tables below are built on the first call; later calls return the
    // same objects.
    const QString e = QStringLiteral("%1");
    static const InvolvementDecl creature{
        QStringLiteral("pcCreatureInfo"),
        {relation("tsCreatureStarts", "Starts", "lvCreatureStarts", "creature_questrelation"),
         relation("tsCreatureEnds", "Ends", "lvCreatureEnds", "creature_involvedrelation"),
         quests("tsCreatureObjectiveOf", "Objective of", "lvCreatureObjectiveOf",
                anyOf("ReqCreatureOrGOId", 1, 4, e))}};
    // Game objects are quest objectives under their negated entry.
    static const InvolvementDecl gameObject{
        QStringLiteral("pcGameObjectInfo"),
        {relation("tsGOStarts", "Starts", "lvGameObjectStarts", "gameobject_questrelation"),
         relation("tsGOEnds", "Ends", "lvGameObjectEnds", "gameobject_involvedrelation"),
         quests("tsGOObjectiveOf", "Objective of", "lvGameObjectObjectiveOf",
                anyOf("ReqCreatureOrGOId", 1, 4, QStringLiteral("%2")))}};
    // The item's "Starts" list is written out because it joins item_template; it lacks the
    // quest_template-only prefix, so it is queried on its own.
    static const InvolvementDecl item{
        QStringLiteral("pcItemInfo"),
        {{QStringLiteral("tsItemStarts"), QStringLiteral("Starts"), QStringLiteral("lvItemStarts"),
          QStringLiteral(
              "FROM item_template it INNER JOIN quest_template qt ON it.startquest = qt.entry WHERE it.entry = %1")},
         quests("tsItemObjectiveOf", "Objective of", "lvItemObjectiveOf", anyOf("ReqItemId", 1, 4, e)),
         quests("tsItemSourceFor", "Source for", "lvItemSourceFor", anyOf("ReqSourceId", 1, 4, e)),
         quests("tsItemProvidedFor", "Provided for", "lvItemProvidedFor", QStringLiteral("SrcItemId = %1")),
         quests("tsItemRewardFrom", "Reward from", "lvItemRewardFrom",
                anyOf("RewChoiceItemId", 1, 6, e) + QStringLiteral(" OR ") + anyOf("RewItemId", 1, 4, e))}};
    // An empty declaration: fillInvolvement then fills nothing but still returns true for a valid
    // entry.
    static const InvolvementDecl none;
    switch (kind) {
    case EntityKind::Creature: return creature;
    case EntityKind::GameObject: return gameObject;
    case EntityKind::Item: return item;
    default: return none;
    }
}

const QStringList& involvementColumns()
{
    static const QStringList columns{QStringLiteral("entry"), QStringLiteral("title"),   QStringLiteral("level"),
                                     QStringLiteral("side"),  QStringLiteral("rewards"), QStringLiteral("category")};
    return columns;
}

// Each %2 becomes the negated entry and each %1 the entry, both as digits. With entry 1234, a game
// object's "ReqCreatureOrGOId1 = %2" becomes "ReqCreatureOrGOId1 = -1234".
QString involvementStatement(const InvolvementList& list, qint64 entry)
{
    // Only the columns of the row format: a quest row holds a few kilobytes of texts.
    return QStringLiteral("SELECT qt.entry, qt.Title, qt.QuestLevel, qt.RequiredRaces, qt.RewMoneyMaxLevel, "
                          "qt.RewOrReqMoney, qt.ZoneOrSort ")
        + QString(list.from)
              .replace(QLatin1String("%2"), QString::number(-entry))
              .replace(QLatin1String("%1"), QString::number(entry));
}

QString involvementRewards(qint64 moneyMaxLevel, qint64 money)
{
    // A part appears only for a positive value. Example: (1200, 500) gives "1200 MML + 500c", (0,
    // 500) gives "500c", (0, 0) gives an empty cell.
    const QString m = moneyMaxLevel > 0 ? QString::number(moneyMaxLevel) + QStringLiteral(" MML") : QString();
    const QString r = money > 0 ? QString::number(money) + QStringLiteral("c") : QString();
    return !m.isEmpty() && !r.isEmpty() ? m + QStringLiteral(" + ") + r : m + r;
}

QStringList involvementRow(const db::Query& q)
{
    // Only an OrvError from the category lookup is absorbed, which leaves the cell empty; errors
    // from reading columns or from the race lookup propagate.
    QString category;
    try {
        category = lookup::GetZoneOrSortName(q.toInt64(QStringLiteral("ZoneOrSort")));
    } catch (const OrvError&) {
        // A damaged record of the client file names no category; the quest is still listed.
    }
    // Reads columns by the names selected in involvementStatement and in the combined scan, so
    // both SELECT lists must keep these names.
    return {
        q.text(QStringLiteral("entry")),
        q.text(QStringLiteral("Title")),
        q.text(QStringLiteral("QuestLevel")),
        lookup::GetRaceName(q.toInt64(QStringLiteral("RequiredRaces"))),
        involvementRewards(q.toInt64(QStringLiteral("RewMoneyMaxLevel")), q.toInt64(QStringLiteral("RewOrReqMoney"))),
        category};
}

std::optional<qint64> involvementEntry(const QString& entryText)
{
    // Example: " 42 " gives 42, "   " gives nullopt, and "4x2" throws with the untrimmed text in
    // the message. toLongLong also fails beyond the qint64 range, which throws too.
    const QString t = entryText.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 entry = t.toLongLong(&ok);
    if (!ok)
        throw OrvError(QStringLiteral("'%1' is not a valid integer value").arg(entryText));
    return entry;
}

bool fillInvolvement(db::Connection& conn, EntityKind kind, const QString& entryText,
                     const QList<binding::RowList*>& lists)
{
    // Checked before any list is touched, so a blank or bad entry leaves every list as it was.
    const std::optional<qint64> entry = involvementEntry(entryText);
    if (!entry)
        return false;
    const InvolvementDecl& decl = involvementOf(kind);
    // RowLists beyond the declared lists are ignored, and so are declared lists that have no
    // RowList.
    const int n = int(std::min(decl.lists.size(), lists.size()));
    // The lists over quest_template alone are filled from one pass over the table (it has no
    // index on these columns, so each statement of its own would read the whole table again);
    // a column per list says which lists a quest belongs to.
    const QString questsOnly = QStringLiteral("FROM quest_template qt WHERE ");
    // Views following the lists take each list's rows at once.
    std::vector<std::unique_ptr<binding::RowList::Bulk>> bulks;
    // One Bulk per list, owned by the vector until the function returns or throws.
    for (int i = 0; i < n; ++i)
        bulks.push_back(std::make_unique<binding::RowList::Bulk>(*lists.at(i)));
    QStringList flags;
    QStringList conditions;
    QList<int> scanned;
    for (int i = 0; i < n; ++i) {
        const InvolvementList& l = decl.lists.at(i);
        binding::RowList& rows = *lists.at(i);
        // Every list, deferred or not, is emptied and given its captions before any rows arrive,
        // so the combined scan can append to it later.
        rows.clear();
        rows.setCaptions(involvementColumns());
        if (l.from.startsWith(questsOnly)) {
            // section(questsOnly, 1) keeps the text after the prefix: the WHERE condition with the
            // numbers already in it. Example: for an item with entry 5, "Provided for" gives
            // "(SrcItemId = 5)".
            const QString condition =
                QStringLiteral("(") + involvementStatement(l, *entry).section(questsOnly, 1) + QLatin1Char(')');
            // The alias is numbered by the list's position in `scanned`, so column "ink" belongs
            // to lists[scanned[k]]; an item's four quest_template lists become in0..in3.
            flags << condition + QStringLiteral(" AS in") + QString::number(scanned.size());
            conditions << condition;
            scanned << i;
            continue;
        }
        // A list that joins another table runs its own statement now, in declared order.
        db::Query q(conn, involvementStatement(l, *entry));
        while (q.next())
            rows.appendRow(involvementRow(q));
    }
    if (!scanned.isEmpty()) {
        // One scan selects every quest that meets any deferred condition, plus one flag column per
        // deferred list.
        db::Query q(conn,
                    QStringLiteral("SELECT qt.entry, qt.Title, qt.QuestLevel, qt.RequiredRaces, qt.RewMoneyMaxLevel, "
                                   "qt.RewOrReqMoney, qt.ZoneOrSort, ")
                        + flags.join(QStringLiteral(", ")) + QStringLiteral(" FROM quest_template qt WHERE ")
                        + conditions.join(QStringLiteral(" OR ")));
        // A quest that matches several conditions, for example as both required item and reward,
        // is appended to each of those lists; its row is built once and shared.
        while (q.next()) {
            const QStringList row = involvementRow(q);
            for (int k = 0; k < scanned.size(); ++k)
                if (q.toInt64(QStringLiteral("in") + QString::number(k)) != 0)
                    lists.at(scanned.at(k))->appendRow(row);
        }
    }
    return true;
}

} // namespace orv::editors
