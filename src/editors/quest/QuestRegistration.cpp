/*
 * Registers the quest editor with the binding, kit and lookup layers once, from the initializer of
 * a file-local constant. This covers the table aliases and key columns, how its editors are named
 * and labelled, its tabs and entry editor, the search fields and picker radio buttons, and the
 * widgets of its Script page.
 */
#include "binding/ScriptPageNames.h"
#include "binding/TableAliases.h"
#include "editors/kit/Registering.h"
#include "editors/quest/QuestTabs.h"
#include "lookup/PickerTable.h"

// What the quest editor tells the layers below it when the program starts: the tables it
// holds, the names its record clears and labels, its Script page, and where it opens a
// record.

namespace orv::quest {

namespace {

using binding::RecordStyles;

void registerEditor()
{
    using A = binding::AliasName;
    using T = binding::UnqualifiedTable;
    // quest_template is registered under alias "qt", keyed by entry, in the world database.
    // loadQuest's loadRecordIntoEditors call uses the same "qt" alias.
    binding::registerTableAlias({A("qt"),
                                 T("quest_template"),
                                 RecordStyles::AllThree,
                                 {QStringLiteral("entry")},
                                 binding::DatabaseOf::World,
                                 true});
    binding::registerTableAlias({A("lq"), T("locales_quest"), RecordStyles::LocaleUpdate, {QStringLiteral("entry")}});
    // The start and end script tables get no record styles and no key columns.
    binding::registerTableAlias({A("ss"), T("quest_start_scripts"), RecordStyles::None, {}});
    binding::registerTableAlias({A("es"), T("quest_end_scripts"), RecordStyles::None, {}});

    binding::EditorNaming naming = editors::recordNaming(EntityKind::Quest, QLatin1Char('q'));
    naming.labelPrefixes = {QStringLiteral("edqt")};
    naming.templatePrefix = binding::NamePrefix("edqt");
    naming.templateTable = T("quest_template");
    binding::registerEditorNaming(naming);

    editors::registerPlace(EntityKind::Quest, questTabs(), "edqtEntry");

    // These search fields keep their text when Enter is pressed in them.
    for (const char* filter : {"edQuestGiverSearch", "edQuestTakerSearch", "edQuestFlagsSearch", "edZoneOrSortSearch"})
        lookup::registerEnterKeepingField(QString::fromLatin1(filter));
    lookup::registerPickerChoice(lookup::PickerType::SkillOrClass, QStringLiteral("rbqtClass"));
    lookup::registerPickerChoice(lookup::PickerType::QuestZoneOrSort, QStringLiteral("rbqtQuestSort"));
    lookup::registerPickerChoice(lookup::PickerType::SearchZoneOrSort, QStringLiteral("rbZoneSearch"));

    binding::registerScriptPageNames(binding::ScriptPageEditor::Quest,
                                     {QStringLiteral("tsScriptTab"), QStringLiteral("meqtScript"),
                                      QStringLiteral("meqtLog"), QStringLiteral("btCopyToClipboard"),
                                      QStringLiteral("btExecuteScript")});
}

// The comma expression calls registerEditor() while this file's namespace-scope variables are
// initialized, with no caller needed elsewhere.
[[maybe_unused]] const bool registered = (registerEditor(), true);

} // namespace

} // namespace orv::quest
