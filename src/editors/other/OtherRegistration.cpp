#include "binding/ScriptPageNames.h"
#include "binding/TableAliases.h"

// What the Other editor tells the layers below it when the program starts: the tables of its
// pages (fishing loot, page texts, game events) and its Script page.

namespace orv::other {

namespace {

using binding::RecordStyles;

void registerEditor()
{
    using A = binding::AliasName;
    using T = binding::UnqualifiedTable;
    binding::registerTableAlias({A("ot"),
                                 T("fishing_loot_template"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("entry"), QStringLiteral("item")}});
    binding::registerTableAlias({A("pt"), T("page_text"), RecordStyles::AllThree, {QStringLiteral("entry")}});
    binding::registerTableAlias({A("ge"), T("game_event"), RecordStyles::AllThree, {QStringLiteral("entry")}});
    binding::registerScriptPageNames(binding::ScriptPageEditor::Other,
                                     {QStringLiteral("tsOtherScript"), QStringLiteral("meotScript"),
                                      QStringLiteral("meotLog"), QStringLiteral("btCopyToClipboardOther"),
                                      QStringLiteral("btExecuteOtherScript")});
}

[[maybe_unused]] const bool registered = (registerEditor(), true);

} // namespace

} // namespace orv::other
