/*
 * Builds the two creature template scripts: the creature_template script generated from the
 * editors under the alias "ct", and a delete statement for one entry.
 */
#include "editors/creature/CreatureScript.h"
#include "binding/RecordScript.h"
#include "binding/ValueText.h"
#include "editors/creature/CreatureRecord.h"

namespace orv::creature {

CreatureScript creatureTemplateScript(db::Connection& conn, binding::EditorSet& editors, settings::SqlSyntaxStyle style)
{
    CreatureScript out;
    const QString entry = editors.text(names::entry);
    // With no entry the result stays unbuilt, with an empty script and an empty log.
    if (entry.isEmpty())
        return out;
    const binding::BuiltScript built = binding::buildRecordScript(conn, editors, QStringLiteral("ct"), style, {entry});
    out.script = built.script;
    out.log = built.warnings;
    out.built = true;
    return out;
}

QString creatureDeleteScript(const QString& entry)
{
    return QStringLiteral("DELETE FROM `creature_template` WHERE (`entry`=%1);\r\n").arg(binding::keyValueSql(entry));
}

} // namespace orv::creature
