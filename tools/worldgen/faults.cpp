// The deliberate faults: one record of each kind that the game server rejects or corrects
// while loading, for the tests of the world checker. They are extra rows of their own (ids from
// kFaultBase, no random draws), so every other row of the world stays as it was, and each
// keeps every reference consistency.sql follows intact.
#include "rows.h"
#include "sql_writer.h"
#include "world.h"

#include <string>

namespace wg {

void writeCheckFaults(const World& w, SqlStream& out)
{
    const uint32_t f = kFaultBase;
    const uint32_t item = w.items.front().entry;
    const uint32_t item2 = w.items[1].entry;
    {
        // creature: MovementType 7 (the server knows 0..2); a vendor without the trainer flag
        TableInsert t(out, "creature_template",
                      {"entry", "modelid_A", "name", "minlevel", "maxlevel", "faction_A", "faction_H", "npcflag",
                       "unit_class", "lootid", "AIName", "MovementType", "InhabitType"});
        t.begin().u(f).u(kModelBase).s("Check fault: movement type 7").u(1).u(1).u(35).u(35).u(0x80).u(1).u(f);
        t.s("EventAI").u(7).u(3).end();
    }
    {
        // spawn: phaseMask 0 (visible to nobody)
        TableInsert t(out, "creature",
                      {"guid", "id", "map", "spawnMask", "phaseMask", "position_x", "position_y", "position_z",
                       "spawndist", "MovementType"});
        t.begin().u(f).u(f).u(0).u(1).u(0).lit("1").lit("1").lit("1").lit("0").u(0).end();
    }
    {
        // loot: an equal-chanced row outside any group (skipped), beside a valid one
        TableInsert t(out, "creature_loot_template",
                      {"entry", "item", "ChanceOrQuestChance", "groupid", "mincountOrRef", "maxcount"});
        t.begin().u(f).u(item).lit("50").u(0).i(1).u(1).end();
        t.begin().u(f).u(item2).lit("0").u(0).i(1).u(1).end();
    }
    {
        // vendor: a limited item that never restocks
        TableInsert t(out, "npc_vendor", {"entry", "item", "maxcount", "incrtime", "ExtendedCost"});
        t.begin().u(f).u(item).u(5).u(0).u(0).end();
    }
    {
        // trainer: the creature has no trainer flag
        TableInsert t(out, "npc_trainer", {"entry", "spell", "spellcost", "reqskill", "reqskillvalue", "reqlevel"});
        t.begin().u(f).u(133).u(10).u(0).u(0).u(1).end();
    }
    {
        // EventAI: a timer with 0 % chance
        TableInsert t(out, "creature_ai_scripts",
                      {"id", "creature_id", "event_type", "event_chance", "event_flags", "event_param1", "event_param2",
                       "comment"});
        t.begin().u(f).u(f).u(0).u(0).u(0).i(1000).i(2000).s("Check fault: never triggers").end();
    }
    {
        // game object: a chair higher than the server allows; quest: it gives a quest, but is
        // no quest giver
        TableInsert t(out, "gameobject_template", {"entry", "type", "displayId", "name", "data0", "data1"});
        t.begin().u(f).u(7).u(1).s("Check fault: chair height 5").u(1).u(5).end();
    }
    {
        TableInsert t(out, "gameobject_questrelation", {"id", "quest"});
        t.begin().u(f).u(w.quests.back().entry).end();
    }
    {
        // item: Quality 9 (the server knows 0..7)
        TableInsert t(out, "item_template", {"entry", "class", "subclass", "name", "Quality", "BuyCount", "stackable"});
        t.begin().u(f).u(15).u(0).s("Check fault: quality 9").u(9).u(1).u(1).end();
    }
    {
        // page text: two pages that lead to each other
        TableInsert t(out, "page_text", {"entry", "text", "next_page"});
        t.begin().u(f).s("Check fault: page one").u(f + 1).end();
        t.begin().u(f + 1).s("Check fault: page two").u(f).end();
    }
    {
        // game event: length 0
        TableInsert t(out, "game_event",
                      {"entry", "start_time", "end_time", "occurence", "length", "holiday", "description"});
        t.begin().u(w.sizes.events + 1).s("2010-01-01 00:00:00").s("2020-01-01 00:00:00").u(1440).u(0).u(0);
        t.s("Check fault: length 0").end();
    }
}

} // namespace wg
