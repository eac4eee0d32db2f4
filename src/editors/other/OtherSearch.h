#pragma once
// The page text and game event searches without widgets: the WHERE clause of each, filter by
// filter in its fixed order, from the editor kit's pieces. Entries are checked and written from
// the numbers they hold (a filter that is not a number, list or range raises OrvError naming
// it); texts are safe LIKE patterns, and an empty text sets no filter.
#include <QString>

namespace orv::other {

struct PageTextFilter {
    QString entry;    // edSearchPageTextEntry: one entry, a comma list or "low-high"
    QString text;     // edSearchPageTextText
    QString nextPage; // edSearchPageTextNextPage: a filter when it reads as an integer other than -1
};
// Entry, text, next page; "" when no filter is set.
QString pageTextSearchClause(const PageTextFilter& filter);
QString pageTextSearchStatement(const QString& clause);

struct GameEventFilter {
    QString entry;       // edSearchGameEventEntry
    QString description; // edSearchGameEventDesc
};
// Entry, description; "" when no filter is set (every event is listed without asking).
QString gameEventSearchClause(const GameEventFilter& filter);
QString gameEventSearchStatement(const QString& clause);

} // namespace orv::other
