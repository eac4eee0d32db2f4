/*
 * Holds each editor's Script page control names in one function-local static table keyed by the
 * editor's enum value; `value()` gives empty names for an unregistered editor.
 */
#include "binding/ScriptPageNames.h"
#include <QHash>

namespace orv::binding {

namespace {

QHash<int, ScriptPageNames>& registry()
{
    static QHash<int, ScriptPageNames> map;
    return map;
}

} // namespace

void registerScriptPageNames(ScriptPageEditor editor, const ScriptPageNames& names)
{
    registry().insert(int(editor), names);
}

ScriptPageNames scriptPageNamesOf(ScriptPageEditor editor)
{
    return registry().value(int(editor));
}

} // namespace orv::binding
