#pragma once
// Loading one creature into the creature editors, without widgets: the creature_template row
// and the four facts of it that decide which further lists a creature has. Works over an
// EditorSet holding the creature editors ("edct"...).
#include "binding/EditorSet.h"
#include <QString>

namespace orv::db {
class Connection;
}

namespace orv::creature {

namespace names {
inline const QString entry = QStringLiteral("edctEntry");
inline const QString equipment = QStringLiteral("edctequipment_id");
} // namespace names

// What the template row says about the creature's further lists.
struct CreatureFacts {
    bool vendor = false;      // npcflag has bit 128
    bool trainer = false;     // npcflag has bit 16
    bool eventAI = false;     // AIName is "EventAI", letter case included
    bool equipment = false;   // equipment_id is not 0
};

// The facts of a template row's npcflag, AIName and equipment_id as stored.
CreatureFacts creatureFacts(qint64 npcflag, const QString& aiName, qint64 equipmentId);

// Load creature (entry N): ClearEditors for the creature kind; nothing more when N < 1.
// Otherwise the template row into the "ct" editors (message 81 when there is none). Any error
// is raised again as an OrvError whose text is message 82, LF, CR and the error's own text;
// what was filled before it stays.
CreatureFacts loadCreature(db::Connection& conn, binding::EditorSet& editors, int entry);

// Message 82, LF, CR, then `error`.
QString loadErrorText(const QString& error);

// The entry of a side button of the entry editors: the text read as an integer, its absolute
// value; 0 when it is no integer.
int entryButtonValue(const QString& text);

} // namespace orv::creature
