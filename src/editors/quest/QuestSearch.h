#pragma once
// The quest search without widgets: quester references, the sub-queries that turn a giver or
// taker into a list of quests, and the WHERE clause built filter by filter in its fixed order.
//
// Built from the search pieces of the editor kit (editors/kit/SearchClause.h). Title patterns
// are written as safe literals (db::likePattern); the numeric filters (entries, ranges, lists,
// quester ids, ZoneOrSort, QuestFlags) are checked and written from the numbers they hold: a
// filter that is not a number, list or range raises OrvError naming the filter, before
// anything reaches the server.
#include "dialogs/EntitySearch.h"
#include <QList>
#include <QString>
#include <optional>

namespace orv::db {
class Connection;
}

namespace orv::quest {

// A quester reference "kind,id" as the giver and taker filters and the quester dialog hold it
// (dialogs::splitQuesterReference splits one at its first comma). The kind is kept as text: a
// giver row or a filter may hold any text.
using QuesterRef = dialogs::QuesterReference;
// "kind,id".
QString questerRefText(const QString& kind, const QString& id);

enum class QuesterRole { Giver, Taker };

// The query listing the quests a quester starts (Giver) or ends (Taker), with the id as typed:
//   creature   SELECT `quest` FROM `creature_questrelation` WHERE (`id`=%s)  (involvedrelation)
//   gameobject SELECT `quest` FROM `gameobject_questrelation` WHERE (`id`=%s)
//   item       SELECT `startquest` FROM `item_template` WHERE (`entry`=%s)   (givers only)
// nullopt for any other kind (and an item taker): no filter. An id that is not a number raises
// OrvError naming the giver or taker filter.
std::optional<QString> questerQuery(QuesterRole role, const QuesterRef& ref);

// The values of the sub-query's first column joined by commas, in row order; nullopt when it
// returned no row (the search then ends without a message).
std::optional<QString> runQuesterQuery(db::Connection& conn, const QString& sql);

// The typed filters of the search page.
struct QuestSearchFilter {
    QString entry;          // edQuestID: one entry, a comma list, or "low-high"
    QString title;          // edQuestTitle
    QString giverIds;       // the giver sub-query's quests ("" no filter)
    QString takerIds;       // the taker sub-query's quests
    QString zoneOrSort;     // edZoneOrSortSearch
    QString questFlags;     // edQuestFlagsSearch
    bool flagsExact = true; // rbExact checked; otherwise every bit must be contained
    QString prevQuestId;    // edPrevQuestIdSearch; a filter when it reads as an integer other than -1
    QString nextQuestId;    // edNextQuestIdSearch
    QString localeSuffix = QStringLiteral("_loc1"); // the localized title column searched too
};

// The WHERE clause ("" when no filter is set), filters in this order: entry, title, giver
// ids, taker ids, ZoneOrSort, QuestFlags, PrevQuestId, NextQuestId. A numeric filter that is
// not a number (list, range) raises OrvError naming its field.
QString questSearchClause(const QuestSearchFilter& filter);

// "SELECT * FROM quest_template qt LEFT OUTER JOIN locales_quest lq ON qt.entry=lq.entry %s"
QString questSearchStatement(const QString& clause);

// PrevQuestId / NextQuestId filter value: the text read as an integer, -1 when it is none.
int questIdFilterValue(const QString& text);

} // namespace orv::quest
