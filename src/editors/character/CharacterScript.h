#pragma once
// The scripts of the character editor, without widgets: the `characters` row in the chosen
// style, the one inventory row the editors hold, and the whole inventory of the list.
#include "settings/AppSettings.h"
#include "binding/EditorSet.h"
#include "binding/RecordScript.h"
#include "binding/RowList.h"
#include <QString>

namespace orv::db {
class Connection;
}

namespace orv::character {

// The `characters` script of the "ht" editors in `style`, keyed by edhtguid; not built while
// edhtguid is empty.
binding::BuiltScript characterScript(db::Connection& conn, const binding::EditorSet& editors,
                                     const QString& charactersDb, settings::SqlSyntaxStyle style);

// The inventory row of the "hi" editors, in every style a DELETE of its item guid and an
// INSERT; not built while edhiitem is blank.
binding::BuiltScript inventoryRowScript(db::Connection& conn, const binding::EditorSet& editors,
                                        const QString& charactersDb);

// The whole inventory of a character as the list holds it: the DELETE of every row of `guid`
// and the INSERT of the list's rows (guid, bag, slot, item, item_template; the name column is
// never written). Every cell is checked against its column.
QString fullInventoryScript(db::Connection& conn, const binding::RowList& rows, const QString& charactersDb,
                            const QString& guid);

} // namespace orv::character
