/*
 * Declares the creature editor's pages. These are the top page tsCreature captioned "Creature",
 * its page control PageControl3, and twenty pages, each given as an object name and a caption.
 * edSearchCreatureEntry is passed as the declaration's final argument.
 */
#include "editors/creature/CreatureTabs.h"

namespace orv::creature {

const editors::EditorPagesDecl& creatureTabs()
{
    // Built on the first call and kept for the rest of the run, so every caller receives the same
    // declaration.
    static const editors::EditorPagesDecl tabs{
        QStringLiteral("tsCreature"),
        QStringLiteral("Creature"),
        QStringLiteral("PageControl3"),
        {{QStringLiteral("tsSearchCreature"), QStringLiteral("Search")},
         {QStringLiteral("tsEditCreature"), QStringLiteral("Creature Template")},
         {QStringLiteral("tsCreatureLocation"), QStringLiteral("Creature Location")},
         {QStringLiteral("tsCreatureModelInfo"), QStringLiteral("Model Info")},
         {QStringLiteral("tsCreatureEquipTemplate"), QStringLiteral("Equip Template")},
         {QStringLiteral("tsCreatureLoot"), QStringLiteral("Creature Loot")},
         {QStringLiteral("tsPickpocketLoot"), QStringLiteral("Pickpocket Loot")},
         {QStringLiteral("tsSkinLoot"), QStringLiteral("Skin Loot")},
         {QStringLiteral("tsNPCVendor"), QStringLiteral("NPC Vendor"), true},
         {QStringLiteral("tsNPCTrainer"), QStringLiteral("NPC Trainer"), true},
         {QStringLiteral("tsCreatureTemplateAddon"), QStringLiteral("Creature Template Addon")},
         {QStringLiteral("rea"), QStringLiteral("Creature Addon")},
         {QStringLiteral("tsNPCgossip"), QStringLiteral("NPC gossip")},
         {QStringLiteral("tsCreatureMovement"), QStringLiteral("Creature Movement")},
         {QStringLiteral("tsCreatureOnKillReputation"), QStringLiteral("On Kill Reputation")},
         {QStringLiteral("tsCreatureUsed"), QStringLiteral("Involved in")},
         {QStringLiteral("tsCreatureEventAI"), QStringLiteral("Event AI")},
         {QStringLiteral("tsCreatureScript"), QStringLiteral("Script")},
         {QStringLiteral("tsLocalesNPCText"), QStringLiteral("Locales NPC Text")},
         {QStringLiteral("tsCreatureMovementScript"), QStringLiteral("Creature Movement Scripts")}},
        QStringLiteral("edSearchCreatureEntry")};
    return tabs;
}

} // namespace orv::creature
