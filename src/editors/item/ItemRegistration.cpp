/*
 * Registers the item editor with the binding, lookup and kit layers once, during static
 * initialization, through the `registered` flag below. Each table alias is given its record style
 * and key columns, and the naming rules tie editor-name prefixes to the template table. The tab
 * declaration and entry editor name are recorded for opening records, along with the
 * class/subclass pairs for the pickers and the Script page widget names.
 */
#include "binding/ScriptPageNames.h"
#include "binding/TableAliases.h"
#include "editors/item/ItemTabs.h"
#include "editors/kit/Registering.h"
#include "lookup/PickerTable.h"

// What the item editor tells the layers below it when the program starts: the tables it
// holds, the names its record clears and labels, its Script page, and where it opens a
// record.

namespace orv::item {

namespace {

using binding::RecordStyles;

void registerEditor()
{
    using A = binding::AliasName;
    using T = binding::UnqualifiedTable;
    // Only the template alias "it" takes every record style, keyed by entry alone. Every other
    // alias uses DeleteInsert with a two-column key; the aliases match those in itemLootTables.
    binding::registerTableAlias({A("it"), T("item_template"), RecordStyles::AllThree, {QStringLiteral("entry")}});
    binding::registerTableAlias({A("il"),
                                 T("item_loot_template"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("item")}});
    binding::registerTableAlias({A("id"),
                                 T("disenchant_loot_template"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("item")}});
    binding::registerTableAlias({A("ip"),
                                 T("prospecting_loot_template"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("item")}});
    binding::registerTableAlias({A("im"),
                                 T("milling_loot_template"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("item")}});
    binding::registerTableAlias({A("ir"),
                                 T("reference_loot_template"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("item")}});
    // The enchantment rows' second key is `ench`, not `item`; ItemEditor::scriptOf picks its
    // second key editor by this same rule.
    binding::registerTableAlias({A("ie"),
                                 T("item_enchantment_template"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("ench")}});

    // Only the edil, edid, edip and edie prefixes are passed here; loadItem clears the edim
    // editors on its own.
    binding::EditorNaming naming = editors::recordNaming(
        EntityKind::Item, QLatin1Char('i'),
        {QStringLiteral("edil"), QStringLiteral("edid"), QStringLiteral("edip"), QStringLiteral("edie")});
    // The label prefixes are replaced with the template prefix followed by the four row prefixes.
    naming.labelPrefixes = {QStringLiteral("edit"), QStringLiteral("edid"), QStringLiteral("edip"),
                            QStringLiteral("edie"), QStringLiteral("edil")};
    // The "edit" prefix and item_template link template editors such as editentry to their
    // columns.
    naming.templatePrefix = binding::NamePrefix("edit");
    naming.templateTable = T("item_template");
    binding::registerEditorNaming(naming);

    // Records of this kind open in the item tabs, keyed by the editentry editor.
    editors::registerPlace(EntityKind::Item, itemTabs(), "editentry");

    // Each call pairs a subclass field with its class field, once for the template tab and once
    // for the search tab.
    lookup::registerItemClassField(QStringLiteral("editsubclass"), QStringLiteral("editclass"));
    lookup::registerItemClassField(QStringLiteral("edSearchItemSubclass"), QStringLiteral("edSearchItemClass"));

    binding::registerScriptPageNames(binding::ScriptPageEditor::Item,
                                     {QStringLiteral("tsItemScript"), QStringLiteral("meitScript"),
                                      QStringLiteral("meitLog"), QStringLiteral("btCopyToClipboardItem"),
                                      QStringLiteral("btExecuteItemScript")});
}

// The comma expression runs registerEditor when this translation unit is initialized; the flag
// itself is never read.
[[maybe_unused]] const bool registered = (registerEditor(), true);

} // namespace

} // namespace orv::item
