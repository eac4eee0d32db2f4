#pragma once
// The creature search without widgets: the WHERE clause built filter by filter in its fixed
// order, and the statement listing the templates with their number of spawns.
//
// Built from the search pieces of the editor kit (editors/kit/SearchClause.h): names are
// written as safe patterns, the numeric filters (entries, npcflag, KillCredit) are checked and
// written from the numbers they hold; a filter that is not a number, list or range raises
// OrvError naming the filter before anything reaches the server.
#include <QString>

namespace orv::creature {

// The typed filters of the search page.
struct CreatureSearchFilter {
    QString entry;            // edSearchCreatureEntry: one entry, a comma list, or "low-high"
    QString name;             // edSearchCreatureName
    QString subName;          // edSearchCreatureSubName
    QString npcFlag;          // edSearchCreaturenpcflag
    bool npcFlagExact = true; // rbExactnpcflag checked; otherwise every bit must be contained
    QString killCredit1;      // a filter when it reads as an integer other than -1
    QString killCredit2;
    QString localeSuffix = QStringLiteral("_loc1"); // the localized columns searched too
};

// The WHERE clause ("" when no filter is set), filters in this order: entry (matching `entry`
// or `difficulty_entry_1`), name, subname, npcflag, KillCredit1, KillCredit2.
QString creatureSearchClause(const CreatureSearchFilter& filter);

// The templates of a clause with their localized names and `Count`, their number of spawns.
QString creatureSearchStatement(const QString& clause);

} // namespace orv::creature
