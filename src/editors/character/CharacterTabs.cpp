/*
 * Declares once the character editor's page layout: the top page and its caption, its page
 * control, the four pages in order with their captions, and edCharGuid.
 */
#include "editors/character/CharacterTabs.h"

namespace orv::character {

const editors::EditorPagesDecl& characterTabs()
{
    // The function-local static is built on the first call and shared afterwards;
    // CharacterEditor::tabIndex looks pages up in this list, so reordering them changes the
    // indexes it returns.
    static const editors::EditorPagesDecl tabs{QStringLiteral("tsChars"),
                                               QStringLiteral("Character"),
                                               QStringLiteral("PageControl8"),
                                               {{QStringLiteral("tsCharSearch"), QStringLiteral("Search")},
                                                {QStringLiteral("tsCharacter"), QStringLiteral("Character")},
                                                {QStringLiteral("tsCharacterInventory"), QStringLiteral("Inventory")},
                                                {QStringLiteral("tsCharacterScript"), QStringLiteral("Script")}},
                                               QStringLiteral("edCharGuid")};
    return tabs;
}

} // namespace orv::character
