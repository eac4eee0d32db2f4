// orvane-worldgen: writes a SQL stream that fills a MaNGOS world database and
// a characters database (both freshly loaded with their schemas) with a
// large, consistent, deterministic data set.
#include "sql_writer.h"
#include "world.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void usage(std::FILE* to)
{
    std::fputs("usage: orvane-worldgen --seed N --scale small|full [--world DB] [--characters DB] [--stats]\n"
               "  Writes SQL to standard output; pipe it into the mariadb client.\n"
               "  --world DB       world database name (default mangos)\n"
               "  --characters DB  characters database name (default characters)\n"
               "  --stats          print the number of rows per table to standard error\n",
               to);
}

// Rejects an empty text and a leading '-', since strtoull would accept a negative number. errno
// catches overflow, and *end catches any trailing character: "42" gives 42, while "42x" and "-1"
// are rejected.
bool parseSeed(const char* text, uint64_t& seed)
{
    if (*text == '\0' || *text == '-')
        return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    seed = v;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    wg::World world;
    bool haveSeed = false, haveScale = false, stats = false;
    std::string worldDb = "mangos", charDb = "characters";
    for (int k = 1; k < argc; ++k) {
        std::string_view arg = argv[k];
        // Takes the next argument as the current option's value and advances k past it; a missing
        // value ends the program with exit code 2.
        auto value = [&](const char* name) -> const char* {
            if (k + 1 >= argc) {
                std::fprintf(stderr, "orvane-worldgen: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++k];
        };
        if (arg == "--seed") {
            if (!parseSeed(value("--seed"), world.seed)) {
                std::fprintf(stderr, "orvane-worldgen: --seed needs a non-negative integer\n");
                return 2;
            }
            haveSeed = true;
        } else if (arg == "--scale") {
            std::string_view s = value("--scale");
            if (s == "small")
                world.scale = wg::Scale::Small;
            else if (s == "full")
                world.scale = wg::Scale::Full;
            else {
                std::fprintf(stderr, "orvane-worldgen: --scale must be small or full\n");
                return 2;
            }
            haveScale = true;
        } else if (arg == "--world") {
            worldDb = value("--world");
        } else if (arg == "--characters") {
            charDb = value("--characters");
        } else if (arg == "--stats") {
            stats = true;
        } else if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "orvane-worldgen: unknown argument '%s'\n", argv[k]);
            usage(stderr);
            return 2;
        }
    }
    // Both --seed and --scale are required, and an empty database name is rejected.
    if (!haveSeed || !haveScale || worldDb.empty() || charDb.empty()) {
        usage(stderr);
        return 2;
    }

    // planWorld must run before any writer, since every writer reads the planned world.
    wg::planWorld(world);

    wg::SqlStream out(stdout);
    out.line("-- Orvane generated world data: seed " + std::to_string(world.seed) + ", scale "
             + (world.scale == wg::Scale::Small ? "small" : "full"));
    out.line("SET NAMES utf8mb4;");
    // Fixes the session time zone, so date strings such as the game event times load the same on
    // any server.
    out.line("SET time_zone='+00:00';");
    // With autocommit off, each database's rows are committed once; unique and foreign key checks
    // stay off during the load and are switched back on at the end.
    out.line("SET autocommit=0;");
    out.line("SET unique_checks=0;");
    out.line("SET foreign_key_checks=0;");
    out.line("USE " + wg::quoteIdent(worldDb) + ";");
    wg::writeItems(world, out);
    wg::writeItemLoot(world, out);
    wg::writeCreatures(world, out);
    wg::writeCreatureLoot(world, out);
    wg::writeSpawns(world, out);
    wg::writeGossip(world, out);
    wg::writeEventAI(world, out);
    wg::writeObjects(world, out);
    wg::writeObjectLoot(world, out);
    wg::writeQuests(world, out);
    wg::writeMisc(world, out);
    wg::writeShowcaseCreature(world, out);
    // The check faults are written after all other world rows, still inside the world transaction.
    wg::writeCheckFaults(world, out);
    out.line("COMMIT;");
    // The characters database is selected only after the world rows are committed.
    out.line("USE " + wg::quoteIdent(charDb) + ";");
    wg::writeCharacters(world, out);
    out.line("COMMIT;");
    out.line("SET unique_checks=1;");
    out.line("SET foreign_key_checks=1;");
    out.flush();

    if (stats) {
        uint64_t total = 0;
        // Prints each table's row count and then the total to standard error, leaving standard
        // output pure SQL.
        for (const auto& [table, rows] : out.rowCounts()) {
            std::fprintf(stderr, "%-32s %10llu\n", table.c_str(), static_cast<unsigned long long>(rows));
            total += rows;
        }
        std::fprintf(stderr, "%-32s %10llu\n", "total", static_cast<unsigned long long>(total));
    }
    // Exits with 1 on a write failure, 2 on an argument error and 0 otherwise.
    if (out.failed() || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "orvane-worldgen: writing the output failed: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
