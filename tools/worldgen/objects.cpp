// Game objects: gameobject_template, gameobject spawns, gameobject_scripts
// and locales_gameobject.
#include "rows.h"
#include "text_gen.h"
#include "world.h"

namespace wg {

namespace {

// data0..data23 of a template, by type.
void objectData(Rng& rng, const GameObject& g, uint32_t (&d)[24])
{
    // Zero-fill first, so fields that a role leaves unset, and roles with no case below, come out
    // as 0.
    for (uint32_t& v : d)
        v = 0;
    // The extreme template sets all 24 fields to the uint32 maximum and returns before drawing any
    // number, so it consumes nothing from the template stream.
    if (g.extreme) {
        for (uint32_t& v : d)
            v = 4294967295u;
        return;
    }
    // The number of draws differs by role and, for chests, goobers and doors, by the outcome of
    // the percent roll; so the template stream's position depends on the sequence of roles.
    switch (g.role) {
    case ObjectRole::Chest:
        d[0] = rng.percent(20) ? static_cast<uint32_t>(rng.range(1, 200)) : 0;
        d[1] = g.entry; // loot id
        d[2] = rng.percent(50) ? 300 : 0;
        d[3] = 1;
        d[4] = 1;
        d[5] = 2;
        break;
    case ObjectRole::Text:
        // pageText is the first page that planPages handed to this text object.
        d[0] = g.pageText;
        d[1] = static_cast<uint32_t>(rng.below(3));
        d[2] = static_cast<uint32_t>(rng.range(1, 6));
        break;
    case ObjectRole::FishingHole:
        d[0] = 4;
        d[1] = g.entry; // loot id
        d[2] = 2;
        d[3] = 4;
        break;
    case ObjectRole::Goober:
        // gooberQuest is set only when planQuests picks this goober as a quest objective;
        // otherwise it stays at its initial value.
        d[1] = g.gooberQuest;
        d[3] = 3000;
        d[10] = rng.percent(30) ? static_cast<uint32_t>(rng.range(100, 70000)) : 0;
        break;
    case ObjectRole::Door:
        d[1] = rng.percent(20) ? static_cast<uint32_t>(rng.range(1, 200)) : 0;
        d[2] = 3000;
        break;
    case ObjectRole::SpellFocus:
        d[0] = static_cast<uint32_t>(rng.range(1, 1500));
        d[1] = 10;
        break;
    case ObjectRole::Trap:
        d[1] = static_cast<uint32_t>(rng.range(1, 80));
        d[2] = 5;
        d[3] = static_cast<uint32_t>(rng.range(100, 70000));
        break;
    default: break;
    }
}

// data0..data23 of a generic object of another type: a few fields the type uses, from a
// stream of their own (so the templates' stream is drawn as before).
void otherTypeData(Rng& rng, const GameObject& g, uint32_t (&d)[24])
{
    // Runs after objectData. For a Generic template objectData only zero-fills, so these writes
    // land on zeros; the extreme template keeps its all-maximum fields, and other roles draw
    // nothing here.
    if (g.extreme || g.role != ObjectRole::Generic)
        return;
    switch (g.type) {
    case 1: // button: startOpen, lock, autoClose, linked trap
        d[1] = static_cast<uint32_t>(rng.range(1, 200));
        d[2] = 3000;
        break;
    case 7: // chair: slots, height
        d[0] = static_cast<uint32_t>(rng.range(1, 5));
        d[1] = static_cast<uint32_t>(rng.below(3));
        break;
    case 12: // area damage
        d[1] = static_cast<uint32_t>(rng.range(2, 20));
        d[2] = static_cast<uint32_t>(rng.range(10, 100));
        // d[3] is built on d[2] and is never below it; for example, d[2] = 40 gives d[3] in
        // 40..140.
        d[3] = d[2] + static_cast<uint32_t>(rng.range(0, 100));
        d[4] = static_cast<uint32_t>(rng.below(7));
        break;
    case 13: // camera
        d[1] = static_cast<uint32_t>(rng.range(1, 300));
        break;
    case 15: // transport: taxi path, speed, acceleration
        d[0] = static_cast<uint32_t>(rng.range(1, 1000));
        d[1] = 30;
        d[2] = 1;
        break;
    case 18: // summoning ritual: casters, spell, animation spell
        d[0] = static_cast<uint32_t>(rng.range(2, 5));
        d[1] = static_cast<uint32_t>(rng.range(100, 70000));
        d[2] = static_cast<uint32_t>(rng.range(100, 70000));
        break;
    case 21: // guard post: creature, charges
    case 22: // spell caster: spell, charges
        d[0] = static_cast<uint32_t>(rng.range(100, 70000));
        d[1] = static_cast<uint32_t>(rng.range(1, 5));
        break;
    case 23: // meeting stone: levels, area
        d[0] = static_cast<uint32_t>(rng.range(1, 40));
        // d[1] stays 5 to 30 above d[0]; for example, d[0] = 12 gives d[1] in 17..42.
        d[1] = d[0] + static_cast<uint32_t>(rng.range(5, 30));
        d[2] = static_cast<uint32_t>(rng.range(1, 4000));
        break;
    case 24: // flag stand
    case 26: // flag drop
        d[1] = static_cast<uint32_t>(rng.range(100, 70000));
        d[2] = static_cast<uint32_t>(rng.range(1, 30));
        break;
    case 27: // mini game: area trigger
        d[0] = static_cast<uint32_t>(rng.range(1, 5000));
        break;
    case 29: // capture point: radius, spell, world states, events
        d[0] = static_cast<uint32_t>(rng.range(10, 60));
        // Fields 2 through 11 each take their own independent draw.
        for (int k = 2; k < 12; ++k)
            d[k] = static_cast<uint32_t>(rng.range(1, 20000));
        d[12] = 50;
        break;
    case 30: // aura generator
        d[1] = static_cast<uint32_t>(rng.range(5, 40));
        d[2] = static_cast<uint32_t>(rng.range(100, 70000));
        break;
    case 31: // dungeon difficulty: map, difficulty
        d[0] = static_cast<uint32_t>(rng.range(1, 700));
        d[1] = static_cast<uint32_t>(rng.below(2));
        break;
    case 32: // barber chair: height (0..2)
        d[0] = static_cast<uint32_t>(rng.range(1, 1000)) % 3;
        break;
    default: // types without data the editor names: one field set all the same
        d[0] = static_cast<uint32_t>(rng.range(1, 1000));
        break;
    }
}

} // namespace

void writeObjects(const World& w, SqlStream& out)
{
    // rng feeds every template column; typeRng is used only by otherTypeData, so Generic type data
    // never shifts the draws of the other columns.
    Rng rng(streamSeed(w.seed, "gameobject_template"));
    Rng typeRng(streamSeed(w.seed, "gameobject_template_other_types"));
    // Names and captions are kept by template index so that locales_gameobject below can localize
    // exactly the text written here.
    std::vector<std::string> names(w.objects.size());
    std::vector<std::string> captions(w.objects.size());
    {
        std::vector<std::string> cols = {"entry",          "type", "displayId", "name",  "IconName",
                                         "castBarCaption", "unk1", "faction",   "flags", "size"};
        // The columns are 10 fixed ones, then questItem1..6, data0..23, mingold, maxgold and
        // ScriptName, 43 in all; the row writes below must follow this order.
        for (int k = 1; k <= 6; ++k)
            cols.push_back("questItem" + std::to_string(k));
        for (int k = 0; k < 24; ++k)
            cols.push_back("data" + std::to_string(k));
        for (const char* c : {"mingold", "maxgold", "ScriptName"})
            cols.push_back(c);
        TableInsert t(out, "gameobject_template", cols);
        for (std::size_t k = 0; k < w.objects.size(); ++k) {
            const GameObject& g = w.objects[k];
            const bool x = g.extreme;
            std::string name = objectName(rng, g.type);
            // The first awkwardCount() templates get awkward(5), awkward(6) and so on appended to
            // the generated name.
            if (k < awkwardCount())
                name += " " + std::string(awkward(k + 5));
            if (x) {
                // Only the extreme name is padded, counting characters with charCount rather than
                // bytes, until it reaches 100; fit then trims it to 100.
                while (charCount(name) < 100)
                    name += " \xC3\x9F\xD0\xAF'\\";
            }
            names[k] = fit(name, 100);
            // The percent roll is drawn only for non-extreme chests, because the role test
            // short-circuits first; this is another role-dependent draw on the template stream.
            captions[k] = x ? "Opening\\" : g.role == ObjectRole::Chest && rng.percent(30) ? "Opening" : "";
            // Half of the six icons are empty, so about half the templates have no IconName.
            static const char* const kIcons[] = {"", "", "", "Interact", "Taxi", "Directions"};
            t.begin().u(g.entry).u(g.type).u(kDisplayBase + rng.below(10000)).s(names[k]).s(rng.pick(kIcons));
            // The values written here are castBarCaption, unk1, faction and flags, in that order.
            t.s(captions[k]).s(x ? "unk'\\" : "").u(x ? 65535 : g.role == ObjectRole::Door ? 114 : 0);
            t.u(x ? 4294967295u : g.role == ObjectRole::Chest ? 4 : 0);
            if (x)
                t.lit(oddFloat(2));
            else
                t.lit(rng.percent(80) ? "1" : "1.5");
            // At most six quest drops are written, and unused slots are 0; drops past the sixth
            // are not written.
            for (std::size_t q = 0; q < 6; ++q)
                t.u(q < g.questDrops.size() ? g.questDrops[q] : 0);
            // objectData must run first: it zero-fills the array, and otherTypeData only
            // overwrites selected fields.
            uint32_t data[24];
            objectData(rng, g, data);
            otherTypeData(typeRng, g, data);
            for (uint32_t v : data)
                t.u(v);
            // Gold is drawn only for chests, 30% of the time, and maxgold is twice mingold; for
            // example, 1200 gives 2400.
            uint32_t gold =
                g.role == ObjectRole::Chest && rng.percent(30) ? static_cast<uint32_t>(rng.range(10, 5000)) : 0;
            t.u(x ? 16777215u : gold).u(x ? 16777215u : gold * 2).s(x ? "go_\"quoted\";--" : "");
            t.end();
        }
    }
    {
        Rng srng(streamSeed(w.seed, "gameobject"));
        TableInsert t(out, "gameobject",
                      {"guid", "id", "map", "spawnMask", "phaseMask", "position_x", "position_y", "position_z",
                       "orientation", "rotation0", "rotation1", "rotation2", "rotation3", "spawntimesecs",
                       "animprogress", "state"});
        // Only the first spawn of the extreme template gets the extreme values; its later spawns
        // are written like ordinary ones.
        bool extremeDone = false;
        for (const ObjectSpawn& s : w.objectSpawns) {
            const GameObject& g = w.object(s.entry);
            bool x = g.extreme && !extremeDone;
            extremeDone |= x;
            t.begin().u(s.guid).u(s.entry).u(s.map).u(1).u(1);
            coord(t, s.x);
            coord(t, s.y);
            coord(t, s.z);
            int64_t angle = srng.range(0, 62831);
            t.fx(angle, 4);
            if (x)
                t.lit(oddFloat(3)).lit(oddFloat(2)).lit(oddFloat(0)).lit(oddFloat(1));
            else
                t.u(0).u(0).fx(srng.range(-10000, 10000), 4).fx(srng.range(-10000, 10000), 4);
            // Chests respawn after 300, and goobers use -300 one time in five; the goober roll is
            // drawn only for goobers, and everything else uses 25.
            int64_t respawn = g.role == ObjectRole::Chest          ? 300
                : g.role == ObjectRole::Goober && srng.percent(20) ? -300
                                                                   : 25;
            // The extreme spawn alternates by guid parity: an odd guid gives the int32 minimum and
            // an even guid the int32 maximum.
            t.i(x ? (s.guid % 2 ? -2147483648LL : 2147483647) : respawn);
            t.u(x ? 255 : 100).u(1).end();
        }
    }
    {
        Rng srng(streamSeed(w.seed, "gameobject_scripts"));
        TableInsert t(out, "gameobject_scripts", scriptColumns());
        bool first = true;
        for (const ObjectSpawn& s : w.objectSpawns) {
            const GameObject& g = w.object(s.entry);
            // Only goober and door spawns can get scripts, each with a 30% chance; because of the
            // short-circuit, no roll is drawn for other spawns.
            if ((g.role != ObjectRole::Goober && g.role != ObjectRole::Door) || !srng.percent(30))
                continue;
            // Each chosen spawn gets 1 to 3 commands; first is true only for the first spawn that
            // reaches this call.
            addScriptCommands(t, srng, w, s.guid, static_cast<unsigned>(srng.range(1, 3)), first);
            first = false;
        }
    }
    {
        Rng lrng(streamSeed(w.seed, "locales_gameobject"));
        std::vector<std::string> cols = {"entry"};
        for (int l = 1; l <= 8; ++l)
            cols.push_back("name_loc" + std::to_string(l));
        for (int l = 1; l <= 8; ++l)
            cols.push_back("castbarcaption_loc" + std::to_string(l));
        TableInsert t(out, "locales_gameobject", cols);
        for (std::size_t k = 0; k < w.objects.size(); ++k) {
            // The first three templates and the extreme one always get a locale row, while the
            // rest get one 25% of the time; lrng is drawn only for those rest.
            if (k >= 3 && !w.objects[k].extreme && !lrng.percent(25))
                continue;
            t.begin().u(w.objects[k].entry);
            for (int l = 1; l <= 8; ++l)
                t.s(localized(names[k], l, 100));
            for (int l = 1; l <= 8; ++l)
                t.s(captions[k].empty() ? std::string() : localized(captions[k], l, 100));
            t.end();
        }
    }
}

} // namespace wg
