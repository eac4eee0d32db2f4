#include "binding/ScriptPageNames.h"
#include "binding/TableAliases.h"
#include "editors/character/CharacterTabs.h"
#include "editors/kit/Registering.h"

// What the character editor tells the layers below it when the program starts: the tables it
// holds, the names its record clears and labels, its Script page, and where it opens a
// record.

namespace orv::character {

namespace {

using binding::RecordStyles;

void registerEditor()
{
    using A = binding::AliasName;
    using T = binding::UnqualifiedTable;
    binding::registerTableAlias(
        {A("ht"), T("characters"), RecordStyles::AllThree, {QStringLiteral("guid")}, binding::DatabaseOf::Characters});
    binding::registerTableAlias({A("hi"),
                                 T("character_inventory"),
                                 RecordStyles::DeleteInsert,
                                 {QStringLiteral("item")},
                                 binding::DatabaseOf::Characters});

    binding::EditorNaming naming =
        editors::recordNaming(EntityKind::Character, QLatin1Char('h'),
                              {QStringLiteral("edhd"), QStringLiteral("edhp"), QStringLiteral("edhe")});
    naming.labelPrefixes = {QStringLiteral("edht")};
    binding::registerEditorNaming(naming);

    editors::registerPlace(EntityKind::Character, characterTabs(), "edhtguid");

    binding::registerScriptPageNames(binding::ScriptPageEditor::Character,
                                     {QStringLiteral("tsCharacterScript"), QStringLiteral("mehtScript"),
                                      QStringLiteral("mehtLog"), QStringLiteral("btCopyToClipboardChar"),
                                      QStringLiteral("btExecuteScriptChar")});
}

[[maybe_unused]] const bool registered = (registerEditor(), true);

} // namespace

} // namespace orv::character
