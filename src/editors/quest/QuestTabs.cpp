/*
 * Declares the quest editor's page layout once: the top tab, its page control, the nine pages in
 * listed order and the edQuestID name.
 */
#include "editors/quest/QuestTabs.h"

namespace orv::quest {

const editors::EditorPagesDecl& questTabs()
{
    // A function-local static, built on the first call and returned by reference to every caller
    // afterwards.
    static const editors::EditorPagesDecl tabs{QStringLiteral("tsQuest"),
                                               QStringLiteral("Quest"),
                                               QStringLiteral("PageControl2"),
                                               {{QStringLiteral("tsSearch"), QStringLiteral("Search")},
                                                {QStringLiteral("tsQuestPart1"), QStringLiteral("Quest Part 1")},
                                                {QStringLiteral("tsQuestPart2"), QStringLiteral("Quest Part 2")},
                                                {QStringLiteral("tsQuestGiver"), QStringLiteral("Quest Givers")},
                                                {QStringLiteral("tsQuestTaker"), QStringLiteral("Quest Takers")},
                                                {QStringLiteral("tsStartScript"), QStringLiteral("Start Script")},
                                                {QStringLiteral("tsCompleteScript"), QStringLiteral("Complete Script")},
                                                {QStringLiteral("tsLocalesQuest"), QStringLiteral("Locales Quest")},
                                                {QStringLiteral("tsScriptTab"), QStringLiteral("SQL-Script Tab")}},
                                               QStringLiteral("edQuestID")};
    return tabs;
}

} // namespace orv::quest
