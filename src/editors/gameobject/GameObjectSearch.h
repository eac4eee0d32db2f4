#pragma once
// The game object search without widgets: the WHERE clause built filter by filter in its fixed
// order, and the statement listing the templates with their localized names and number of
// spawns.
//
// Built from the search pieces of the editor kit (editors/kit/SearchClause.h): the name is
// written as a safe pattern, the entries and flags are checked and written from the numbers
// they hold (a value that is no number, list or range raises OrvError naming the filter);
// type, faction and data0..data2 are filters when they read as a number other than -1.
#include <QString>

namespace orv::gameobject {

// The typed filters of the search page.
struct GameObjectSearchFilter {
    QString entry;          // edSearchGOEntry: one entry, a comma list, or "low-high"
    QString name;           // edSearchGOName: gameobject_template.name or the locale's name
    QString type;           // edSearchGOtype
    QString faction;        // edSearchGOfaction
    QString flags;          // edSearchGOflags
    bool flagsExact = true; // rbExactGOflags checked; otherwise every bit must be contained
    QString data0, data1, data2;
    QString localeSuffix = QStringLiteral("_loc1");
};

// The WHERE clause ("" when no filter is set), filters in this order: entry, name, type,
// faction, flags, data0, data1, data2.
QString gameObjectSearchClause(const GameObjectSearchFilter& filter);

// The templates of a clause with their localized names and `Count`, their number of spawns.
QString gameObjectSearchStatement(const QString& clause);

} // namespace orv::gameobject
