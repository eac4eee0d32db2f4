// game_event with its creature and game object lists, and db_version.
#include "rows.h"
#include "text_gen.h"
#include "world.h"

#include <cstdio>

namespace wg {

namespace {

// Zero-pads every field to the "YYYY-MM-DD hh:mm:ss" layout, so (2007, 3, 9, 14, 0, 0) gives
// "2007-03-09 14:00:00"; for in-range values that is 19 characters, which fits the 32-byte buffer.
std::string timestamp(int year, int month, int day, int hour, int minute, int second)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

} // namespace

void writeMisc(const World& w, SqlStream& out)
{
    // Each table below gets its own stream, keyed by its table name, so the link tables do not
    // depend on how many numbers the event rows draw.
    Rng rng(streamSeed(w.seed, "game_event"));
    {
        TableInsert t(out, "game_event",
                      {"entry", "start_time", "end_time", "occurence", "length", "holiday", "description"});
        static const uint32_t kHolidays[] = {0, 0, 0, 141, 181, 201, 283, 284, 285, 301, 321, 324, 327, 335, 341, 372};
        // Event entries run from 1 to sizes.events, which is the same range the two link tables
        // draw from.
        for (uint32_t e = 1; e <= w.sizes.events; ++e) {
            t.begin().u(e);
            if (e == 1) {
                // The whole TIMESTAMP range (the stream sets time_zone to UTC) and an
                // occurrence at the top of BIGINT UNSIGNED.
                t.s("1970-01-01 00:00:01").s("2038-01-19 03:14:07").u(18446744073709551615ull).u(0);
            } else {
                // Days stop at 28 so that every month gives a valid date; every event except the
                // first shares the same end time.
                int year = static_cast<int>(rng.range(2005, 2012));
                int month = static_cast<int>(rng.range(1, 12));
                int day = static_cast<int>(rng.range(1, 28));
                int hour = static_cast<int>(rng.range(0, 23));
                t.s(timestamp(year, month, day, hour, 0, 0)).s(timestamp(2020, 12, 31, 6, 0, 0));
                static const uint32_t kPeriods[] = {525600, 10080, 1440, 86400, 5184000};
                t.u(rng.pick(kPeriods)).u(rng.range(60, 20160));
            }
            // kHolidays holds three zeros among its sixteen values, so about three events in
            // sixteen carry no holiday id.
            t.u(rng.pick(kHolidays));
            // Event 2 always gets NULL. Entries 3 to awkwardCount()+2 get awkward(0), awkward(1)
            // and so on in turn. The rest are NULL one time in ten, and fit caps every text at
            // 255.
            if (e == 2)
                t.null();
            else if (e <= awkwardCount() + 2)
                t.s(fit("Event " + std::to_string(e) + ": " + std::string(awkward(e - 3)), 255));
            else if (rng.percent(10))
                t.null();
            else
                t.s(fit(sentence(rng), 255));
            t.end();
        }
    }
    {
        Rng crng(streamSeed(w.seed, "game_event_creature"));
        TableInsert t(out, "game_event_creature", {"guid", "event"});
        for (const Spawn& s : w.spawns) {
            if (!crng.percent(5))
                continue;
            // below(events) yields 0..events-1, so e is always an existing event entry; one link
            // in five stores that entry negated.
            int64_t e = 1 + static_cast<int64_t>(crng.below(w.sizes.events));
            t.begin().u(s.guid).i(crng.percent(20) ? -e : e).end();
        }
    }
    {
        Rng grng(streamSeed(w.seed, "game_event_gameobject"));
        TableInsert t(out, "game_event_gameobject", {"guid", "event"});
        for (const ObjectSpawn& s : w.objectSpawns) {
            if (!grng.percent(5))
                continue;
            int64_t e = 1 + static_cast<int64_t>(grng.below(w.sizes.events));
            t.begin().u(s.guid).i(grng.percent(20) ? -e : e).end();
        }
    }
    {
        // db_version holds a single row describing the database; replace the
        // schema's placeholder with one naming this data set.
        out.line("DELETE FROM `db_version`;");
        TableInsert t(out, "db_version", {"version", "creature_ai_version", "cache_id"});
        // For seed 42 at small scale the text ends in "seed 42, scale small"; any scale other than
        // Small is written as "full".
        std::string version = "Orvane generated world: seed " + std::to_string(w.seed) + ", scale "
            + (w.scale == Scale::Small ? "small" : "full");
        t.begin().s(version).s("EventAI: generated with the world").u(0).end();
    }
}

} // namespace wg
