#pragma once
// Loading one character into the character editors, without widgets: its `characters` row
// into the "ht" editors and its inventory into the inventory list, both read from the
// characters database (tables written `db`.`table`); item names come from the world database.
#include "binding/EditorSet.h"
#include "binding/RecordSnapshot.h"
#include <QList>
#include <QString>

namespace orv::db {
class Connection;
}

namespace orv::character {

namespace names {
inline const QString guid = QStringLiteral("edhtguid");
inline const QString data = QStringLiteral("edhtdata");
inline const QString inventoryList = QStringLiteral("lvCharacterInventory");
inline const QString inventoryItem = QStringLiteral("edhiitem");
} // namespace names

// The inventory rows of a character with each item's name, ordered by bag and slot:
// guid, bag, slot, item, item_template, name.
QString inventoryStatement(const QString& charactersDb, qint64 guid);

// LoadCharacter: ClearEditors for the character kind and the inventory list emptied; nothing
// more for a guid below 1. Otherwise the `characters` row into the "ht" editors (message 153
// when there is none) and the character's inventory into the list. A failure is raised as an
// OrvError whose text is message 154, LF, CR and the failure's own text.
void loadCharacter(db::Connection& conn, binding::EditorSet& editors, const QString& charactersDb, qint64 guid);
// The same with `stored` (when given) the character's stored rows (characterRecordParts)
// read in the same batch as the rest.
void loadCharacter(db::Connection& conn, binding::EditorSet& editors, const QString& charactersDb, qint64 guid,
                   binding::RecordSnapshot* stored);

// Message 154, LF, CR, then `error`.
QString loadErrorText(const QString& error);

// The stored rows of the character the editors hold: its `characters` row and its inventory
// rows (empty without a guid).
QList<binding::RecordPart> characterRecordParts(const binding::EditorSet& editors, const QString& charactersDb);

// The guid of edhtguid's side button: the text read as an integer, 0 when it is none.
qint64 guidButtonValue(const QString& text);

} // namespace orv::character
