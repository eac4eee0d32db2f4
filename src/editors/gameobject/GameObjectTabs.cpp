/*
 * Declares the Game Object top page once, in a function-local static built on the first call and
 * shared by every later caller. It holds the page's name and caption, its page control
 * PageControl4, the seven pages by object name and caption, and edSearchGOEntry.
 */
#include "editors/gameobject/GameObjectTabs.h"

namespace orv::gameobject {

const editors::EditorPagesDecl& gameObjectTabs()
{
    // The pages' order here gives the indexes that tabIndex returns and prepareTab compares, so
    // reordering them changes which tab those checks act on.
    static const editors::EditorPagesDecl tabs{QStringLiteral("tsGameObject"),
                                               QStringLiteral("Game Object"),
                                               QStringLiteral("PageControl4"),
                                               {{QStringLiteral("tsSearchGO"), QStringLiteral("Search")},
                                                {QStringLiteral("tsEditGO"), QStringLiteral("GO Template")},
                                                {QStringLiteral("tsGOLocation"), QStringLiteral("GO Location")},
                                                {QStringLiteral("tsGOLoot"), QStringLiteral("GO Loot")},
                                                {QStringLiteral("tsButtonScript"), QStringLiteral("GO Script")},
                                                {QStringLiteral("tsGOInvolvedIn"), QStringLiteral("Involved in")},
                                                {QStringLiteral("tsGOScript"), QStringLiteral("Script")}},
                                               QStringLiteral("edSearchGOEntry")};
    return tabs;
}

} // namespace orv::gameobject
