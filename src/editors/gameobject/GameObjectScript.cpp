/*
 * Builds the game object scripts without widgets: the template's record script from the editors
 * under alias gt, keyed by the entry, and the delete of one template row.
 */
#include "editors/gameobject/GameObjectScript.h"
#include "binding/ValueText.h"
#include "editors/gameobject/GameObjectRecord.h"

namespace orv::gameobject {

binding::BuiltScript templateScript(db::Connection& conn, binding::EditorSet& editors, settings::SqlSyntaxStyle style)
{
    const QString entry = editors.text(names::entry);
    // An empty entry gives no key, so an empty BuiltScript comes back.
    if (entry.isEmpty())
        return {};
    return binding::buildRecordScript(conn, editors, QStringLiteral("gt"), style, {entry});
}

QString deleteScript(const QString& entry)
{
    return QStringLiteral("DELETE FROM `gameobject_template` WHERE (`entry`=%1);\r\n").arg(binding::keyValueSql(entry));
}

} // namespace orv::gameobject
