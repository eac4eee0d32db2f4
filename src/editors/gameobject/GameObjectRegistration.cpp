/*
 * Registers the game object editor with the binding, lookup and kit layers. The `registered`
 * constant runs registerEditor() during dynamic initialization of this translation unit, and the
 * language leaves the order relative to other translation units unspecified.
 */
#include "binding/ScriptPageNames.h"
#include "binding/TableAliases.h"
#include "editors/gameobject/GameObjectTabs.h"
#include "editors/kit/Registering.h"
#include "lookup/PickerTable.h"

// What the game object editor tells the layers below it when the program starts: the tables it
// holds, the names its record clears and labels, its Script page, and where it opens a
// record.

namespace orv::gameobject {

namespace {

using binding::RecordStyles;

void registerEditor()
{
    using A = binding::AliasName;
    using T = binding::UnqualifiedTable;
    // Template and spawn are keyed by a single column. Loot rows use the pair entry and item with
    // the DeleteInsert style. Script rows get style None and no key.
    binding::registerTableAlias({A("gt"), T("gameobject_template"), RecordStyles::AllThree, {QStringLiteral("entry")}});
    binding::registerTableAlias({A("gl"), T("gameobject"), RecordStyles::AllThree, {QStringLiteral("guid")}});
    binding::registerTableAlias({A("go"),
                                 T("gameobject_loot_template"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("item")}});
    binding::registerTableAlias({A("gb"), T("gameobject_scripts"), RecordStyles::None, {}});

    binding::EditorNaming naming = editors::recordNaming(EntityKind::GameObject, QLatin1Char('g'));
    // Editors with these three prefixes are the ones labelled. "edgt" is also the template prefix,
    // paired with gameobject_template.
    naming.labelPrefixes = {QStringLiteral("edgo"), QStringLiteral("edgt"), QStringLiteral("edgl")};
    naming.templatePrefix = binding::NamePrefix("edgt");
    naming.templateTable = T("gameobject_template");
    binding::registerEditorNaming(naming);

    // "edgtentry" must match names::entry, the editor loadGameObject writes the entry into.
    editors::registerPlace(EntityKind::GameObject, gameObjectTabs(), "edgtentry", true);

    lookup::registerEnterKeepingField(QStringLiteral("edSearchGOtype"));
    lookup::registerEnterKeepingField(QStringLiteral("edSearchGOfaction"));

    binding::registerScriptPageNames(binding::ScriptPageEditor::GameObject,
                                     {QStringLiteral("tsGOScript"), QStringLiteral("megoScript"),
                                      QStringLiteral("megoLog"), QStringLiteral("btCopyToClipboardGO"),
                                      QStringLiteral("btExecuteGOScript")});
}

// The comma expression exists only to call registerEditor(). [[maybe_unused]] is there because
// nothing reads the value.
[[maybe_unused]] const bool registered = (registerEditor(), true);

} // namespace

} // namespace orv::gameobject
