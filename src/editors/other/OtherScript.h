#pragma once
// The statements and scripts of the Other page without widgets: the fishing loot of a zone,
// the spawns of a game event, the event's delete script and the spawn part of its script.
//
// Keys and cells are checked before they reach a statement: a zone, entry, guid or event that
// is not a whole number in its column's range raises OrvError naming it, so typed text never
// becomes SQL.
#include "binding/RowList.h"
#include "binding/RecordSnapshot.h"
#include <QString>

namespace orv::other {

// The fishing loot rows of a zone with each item's name.
QString fishingLootStatement(const QString& zone);

// The spawns of an event for the creature or game object list: guid, event, template entry and
// name, for the spawns that appear (event = entry) and those that go away (event = -entry).
enum class SpawnKind { Creature, GameObject };
QString gameEventSpawnStatement(SpawnKind kind, const QString& entry);

// "DELETE FROM `game_event` WHERE `entry` = E;" and the two spawn tables by abs(`event`).
QString gameEventDeleteScript(const QString& entry);

// The spawn part of an event's script: the spawn rows of the event (both signs) deleted, then
// the list's rows (cells 0 guid, 1 event) inserted as they stand in the list.
QString gameEventSpawnScript(SpawnKind kind, const QString& entry, const binding::RowList& rows);

// The event of a spawn row negated (appears <-> goes away during the event); raises OrvError
// for a cell that is no integer or whose negation does not fit the event column.
QString invertedEvent(const QString& event);

// The entry of an event or page as a key: a whole number >= 0 in a MEDIUMINT UNSIGNED column;
// raises OrvError naming `field` otherwise.
QString entryKey(const QString& field, const QString& text);

// The stored rows of the three records of the page, for the check before a script runs (empty
// keys give no parts).
QList<binding::RecordPart> fishingLootParts(const QString& zone);
QList<binding::RecordPart> pageTextParts(const QString& entry);
QList<binding::RecordPart> gameEventParts(const QString& entry);

} // namespace orv::other
