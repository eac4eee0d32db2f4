/*
 * Builds the character editor's three scripts, leaving the SQL text to the binding layer's record
 * and row-list builders. The record and inventory-row scripts are keyed by the text of their key
 * editor; the full inventory script is keyed by the guid string the caller passes.
 */
#include "editors/character/CharacterScript.h"
#include "binding/RowListScripts.h"
#include "editors/character/CharacterRecord.h"

namespace orv::character {

binding::BuiltScript characterScript(db::Connection& conn, const binding::EditorSet& editors,
                                     const QString& charactersDb, settings::SqlSyntaxStyle style)
{
    const QString guid = editors.text(names::guid);
    // Unlike the item check below, the guid is not trimmed, so a guid made only of spaces still
    // builds a script.
    if (guid.isEmpty())
        return {};
    return binding::buildRecordScript(conn, editors, QStringLiteral("ht"), style, QStringList{guid}, charactersDb);
}

binding::BuiltScript inventoryRowScript(db::Connection& conn, const binding::EditorSet& editors,
                                        const QString& charactersDb)
{
    const QString item = editors.text(names::inventoryItem);
    if (item.trimmed().isEmpty())
        return {};
    // The style is fixed to DeleteInsert whatever the user chose, matching the DeleteInsert style
    // the "hi" alias is registered with.
    return binding::buildRecordScript(conn, editors, QStringLiteral("hi"), settings::SqlSyntaxStyle::DeleteInsert,
                                      QStringList{item}, charactersDb);
}

QString fullInventoryScript(db::Connection& conn, const binding::RowList& rows, const QString& charactersDb,
                            const QString& guid)
{
    const binding::TableRef table{charactersDb, QStringLiteral("character_inventory")};
    binding::RowScriptFormat format;
    format.keyColumn = QStringLiteral("guid");
    // The column list and cells = 5 must agree; together they keep the list's sixth column, the
    // item name, out of the INSERT.
    format.columnList = QStringLiteral("guid, bag, slot, item, item_template");
    format.cells = 5;
    // withColumnTypes reads the table's column types through conn before the rows are turned into
    // statements.
    return binding::buildFullScriptFromRows(table, rows, guid, binding::withColumnTypes(conn, table, format));
}

} // namespace orv::character
