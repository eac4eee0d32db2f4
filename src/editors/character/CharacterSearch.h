#pragma once
// The character search without widgets: the WHERE clause of the guid, account and name
// filters in their fixed order, and the statement listing the characters of the characters
// database.
//
// Guid and account are id filters (one number, a comma list or a "low-high" range), checked
// and written from the numbers they hold: a filter that is none of these raises OrvError
// naming it before anything reaches the server. The name is a safe pattern.
#include <QString>

namespace orv::character {

struct CharacterSearchFilter {
    QString guid;    // edCharGuid
    QString account; // edCharAccount
    QString name;    // edCharName
};

// "" when no filter is set; otherwise "WHERE " and the conditions joined by " AND ".
QString characterSearchClause(const CharacterSearchFilter& filter);

// "SELECT * FROM `db`.`characters` " + clause.
QString characterSearchStatement(const QString& charactersDb, const QString& clause);

} // namespace orv::character
