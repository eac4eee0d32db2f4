#pragma once
// Rebuilding the used-spells file from the world database: every spell id that quests,
// creatures, trainers and items refer to.
#include <QString>
#include <QStringList>

namespace orv::db {
class Connection;
}

namespace orv::lookup {

// The statement collecting the used spell ids.
QString usedSpellsQuery();

// Runs the query on `conn` and writes its ids, one per line with CR LF, to the used-spells
// file of the CSV folder (replacing it). The file is written only after every row was read
// and replaced atomically; a query error (DbError) or a write error (OrvError) leaves the old
// file. Returns the ids written. The set in memory is not reloaded.
QStringList rebuildUsedSpellsFile(db::Connection& conn);

// The menu command: rebuildUsedSpellsFile with the wait cursor, the used-spells set read again
// from the new file (so the spell picker lists the spells at once), then the message
// "Spell List Rebuilded Successfully".
void RebuildSpellList(db::Connection& conn);

} // namespace orv::lookup
