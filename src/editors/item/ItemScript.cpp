/*
 * Builds the item_template script from the "it" editors, and the single-row delete statement.
 */
#include "editors/item/ItemScript.h"
#include "binding/RecordScript.h"
#include "binding/ValueText.h"
#include "editors/item/ItemRecord.h"

namespace orv::item {

ItemScript itemTemplateScript(db::Connection& conn, binding::EditorSet& editors, settings::SqlSyntaxStyle style)
{
    ItemScript out;
    const QString entry = editors.text(names::entry);
    // An empty entry returns with built false and no database work.
    if (entry.isEmpty())
        return out;
    const binding::BuiltScript built = binding::buildRecordScript(conn, editors, QStringLiteral("it"), style, {entry});
    out.script = built.script;
    out.log = built.warnings;
    out.built = true;
    return out;
}

QString itemDeleteScript(const QString& entry)
{
    // The entry goes through keyValueSql before it is placed in the statement.
    return QStringLiteral("DELETE FROM `item_template` WHERE (`entry`=%1);\r\n").arg(binding::keyValueSql(entry));
}

} // namespace orv::item
