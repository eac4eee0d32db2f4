/*
 * Registers, once at program start, what the creature editor tells the layers below it. Each table
 * alias pairs a short alias with its table, the script styles its rows get and the key columns
 * that name a row. After the aliases come the editor naming for clearing and labelling, the tabs
 * and entry editor where a creature record opens, an Enter-keeping search field and the widgets of
 * the Script page. The anonymous namespace flag runs registerEditor during static initialisation.
 */
#include "binding/ScriptPageNames.h"
#include "binding/TableAliases.h"
#include "editors/creature/CreatureTabs.h"
#include "editors/kit/Registering.h"
#include "lookup/PickerTable.h"

// What the creature editor tells the layers below it when the program starts: the tables it
// holds, the names its record clears and labels, its Script page, and where it opens a
// record.

namespace orv::creature {

namespace {

using binding::RecordStyles;

void registerEditor()
{
    using A = binding::AliasName;
    using T = binding::UnqualifiedTable;
    // Template and spawn rows take all three record styles, keyed by entry and by guid.
    binding::registerTableAlias({A("ct"), T("creature_template"), RecordStyles::AllThree, {QStringLiteral("entry")}});
    binding::registerTableAlias({A("cl"), T("creature"), RecordStyles::AllThree, {QStringLiteral("guid")}});
    binding::registerTableAlias(
        {A("ci"), T("creature_model_info"), RecordStyles::DeleteInsert, {QStringLiteral("modelid")}});
    binding::registerTableAlias(
        {A("ce"), T("creature_equip_template"), RecordStyles::DeleteInsert, {QStringLiteral("entry")}});
    // Loot rows are keyed by entry and item, so each item of a loot table is its own row in a
    // script.
    binding::registerTableAlias({A("co"),
                                 T("creature_loot_template"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("item")}});
    binding::registerTableAlias({A("cp"),
                                 T("pickpocketing_loot_template"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("item")}});
    binding::registerTableAlias({A("cs"),
                                 T("skinning_loot_template"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("item")}});
    // A vendor sells one item once per ExtendedCost: the row's key has all three.
    binding::registerTableAlias({A("cv"),
                                 T("npc_vendor"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("item"), QStringLiteral("ExtendedCost")}});
    binding::registerTableAlias(
        {A("cr"), T("npc_trainer"), RecordStyles::DeleteInsert, {QStringLiteral("entry"), QStringLiteral("spell")}});
    binding::registerTableAlias(
        {A("cd"), T("creature_template_addon"), RecordStyles::DeleteInsert, {QStringLiteral("entry")}});
    // creature_addon and npc_gossip are keyed by the spawn's guid.
    binding::registerTableAlias({A("ca"), T("creature_addon"), RecordStyles::DeleteInsert, {QStringLiteral("guid")}});
    binding::registerTableAlias({A("cg"), T("npc_gossip"), RecordStyles::DeleteInsert, {QStringLiteral("npc_guid")}});
    // npc_text keeps "$B" as typed: its texts are shown raw.
    binding::registerTableAlias({A("cx"),
                                 T("npc_text"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("ID")},
                                 binding::DatabaseOf::World,
                                 false,
                                 false});
    // Locale rows are written as updates of the row of their entry.
    binding::registerTableAlias(
        {A("lx"), T("locales_npc_text"), RecordStyles::LocaleUpdate, {QStringLiteral("entry")}});
    binding::registerTableAlias(
        {A("cm"), T("creature_movement"), RecordStyles::DeleteInsert, {QStringLiteral("id"), QStringLiteral("point")}});
    // creature_movement_scripts gets no styles and no key columns.
    binding::registerTableAlias({A("cms"), T("creature_movement_scripts"), RecordStyles::None, {}});
    binding::registerTableAlias(
        {A("ck"), T("creature_onkill_reputation"), RecordStyles::AllThree, {QStringLiteral("creature_id")}});
    // EventAI rows are keyed by their id, although loads find them by creature_id.
    binding::registerTableAlias({A("cn"), T("creature_ai_scripts"), RecordStyles::AllThree, {QStringLiteral("id")}});

    // Eleven editor prefixes and four list prefixes are handed to the kit's record naming for the
    // creature kind.
    binding::EditorNaming naming = editors::recordNaming(
        EntityKind::Creature, QLatin1Char('c'),
        {QStringLiteral("edcv"), QStringLiteral("edcp"), QStringLiteral("edca"), QStringLiteral("edcg"),
         QStringLiteral("edcx"), QStringLiteral("edcm"), QStringLiteral("edcs"), QStringLiteral("edcr"),
         QStringLiteral("edci"), QStringLiteral("edce"), QStringLiteral("edcn")},
        {QStringLiteral("lvcv"), QStringLiteral("lvcr"), QStringLiteral("lvcn"), QStringLiteral("lvcm")});
    // Eight prefixes whose editors get labels; "edct" is also the template prefix that
    // templateColumnOf strips.
    naming.labelPrefixes = {QStringLiteral("edco"), QStringLiteral("edce"), QStringLiteral("edci"),
                            QStringLiteral("edcm"), QStringLiteral("edcp"), QStringLiteral("edcs"),
                            QStringLiteral("edct"), QStringLiteral("edcl")};
    naming.templatePrefix = binding::NamePrefix("edct");
    // The template editors map to creature_template columns.
    naming.templateTable = T("creature_template");
    binding::registerEditorNaming(naming);

    // A creature record opens on the creature tabs, with "edctEntry" as its entry editor.
    editors::registerPlace(EntityKind::Creature, creatureTabs(), "edctEntry");

    lookup::registerEnterKeepingField(QStringLiteral("edSearchCreaturenpcflag"));

    // The Script page's widgets: its tab, the script and log editors, and its copy and execute
    // buttons.
    binding::registerScriptPageNames(binding::ScriptPageEditor::Creature,
                                     {QStringLiteral("tsCreatureScript"), QStringLiteral("mectScript"),
                                      QStringLiteral("mectLog"), QStringLiteral("btCopyToClipboardCreature"),
                                      QStringLiteral("btExecuteCreatureScript")});
}

// The comma expression calls registerEditor during this file's static initialisation, and the flag
// itself is never read.
[[maybe_unused]] const bool registered = (registerEditor(), true);

} // namespace

} // namespace orv::creature
