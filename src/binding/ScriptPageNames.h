#pragma once
// The controls of an editor's Script page, as the editor registers them when the program
// starts (editors/<kind>/<Kind>Registration.cpp); binding/ui/ScriptPage.h builds the page
// from them. The binding names no editor's controls itself.
#include <QString>

namespace orv::binding {

struct ScriptPageNames {
    QString page; // the page's objectName
    QString scriptMemo;
    QString logMemo;
    QString copyButton;
    QString executeButton;
};

// Which editor a Script page belongs to.
enum class ScriptPageEditor { Quest, Creature, GameObject, Item, Other, Character };

// Registering an editor again replaces its names.
void registerScriptPageNames(ScriptPageEditor editor, const ScriptPageNames& names);
// The names the editor registered; empty names when it registered none.
ScriptPageNames scriptPageNamesOf(ScriptPageEditor editor);

} // namespace orv::binding
