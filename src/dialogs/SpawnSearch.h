#pragma once
// The searches of the spawn GUID picker without widgets: the templates of a table by entry and
// name, the spawns of one template with their positions, and the template of a spawn guid (the
// picker's preset). The table is "creature" or "gameobject"; spawns live in it, templates in
// its "_template" table.
//
// The entry and the guid are checked and written from the numbers they hold: a text that is no
// whole number raises OrvError naming the field before anything reaches the server.
#include <QString>

namespace orv::dialogs {

enum class SpawnTable { Creature, GameObject };

// "creature" / "gameobject".
QString spawnTableName(SpawnTable table);

// "WHERE (`entry` = E) AND (`name` LIKE '%...%')": the entry part only when the id text is not
// empty, the name pattern always (empty filters list every template with a name).
QString spawnTemplateClause(const QString& idText, const QString& nameText);
// "SELECT `entry`, `name` FROM `T_template` <clause>".
QString spawnTemplateStatement(SpawnTable table, const QString& idText, const QString& nameText);
// "SELECT `guid`, `map`, `position_x`, `position_y`, `position_z` FROM `T` WHERE `id`=E"; the
// positions in the shortest text that reads back as the stored FLOAT.
QString spawnListStatement(SpawnTable table, const QString& entry);
// "SELECT `id` FROM `T` WHERE `guid`=G".
QString spawnTemplateOfGuidStatement(SpawnTable table, const QString& guid);

} // namespace orv::dialogs
