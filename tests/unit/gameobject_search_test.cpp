// The game object search's clause filter by filter and in combination, the filters that are
// refused before anything reaches the server, and what the data fields mean per type: labels,
// hints and the field holding the loot id.
#include "base/OrvError.h"
#include "editors/gameobject/GameObjectDataFields.h"
#include "editors/gameobject/GameObjectSearch.h"
#include "translate/Messages.h"
#include <gtest/gtest.h>
#include <functional>
#include <map>

using namespace orv;
using namespace orv::gameobject;

namespace {

// Starts from a default filter and applies the lambda, so each case sets only the fields it names.
GameObjectSearchFilter make(const std::function<void(GameObjectSearchFilter&)>& set)
{
    GameObjectSearchFilter f;
    set(f);
    return f;
}

} // namespace

// An empty filter gives an empty string with no WHERE. Filters join with AND in a fixed order
// (entry, name, type, faction, flags, data0 to data2), whatever the order they were set in. A name
// written first has no blank before OR, while one that follows another filter has one. Type "-1",
// data "-1" and any text that is no number set no filter, but 0 does.
TEST(GameObjectSearchClause, EachFilterAndCombination)
{
    struct Case {
        const char* what;
        GameObjectSearchFilter filter;
        const char* clause;
    };
    const Case cases[] = {
        {"nothing set", make([](auto&) {}), ""},
        {"range, bounds inclusive", make([](auto& f) { f.entry = "100-200"; }),
         "WHERE (gt.`entry` >= 100) AND (gt.`entry` <= 200)"},
        {"list", make([](auto& f) { f.entry = "5,7,9"; }), "WHERE (gt.`entry` in (5,7,9))"},
        {"name over the template and the locale, quote escaped", make([](auto& f) { f.name = "old chest's"; }),
         "WHERE ((gt.`name` LIKE '%old%chest\\'s%')OR (lg.`name_loc1` LIKE '%old%chest\\'s%'))"},
        {"name after entry, other locale", make([](auto& f) {
             f.entry = "1";
             f.name = "a";
             f.localeSuffix = "_loc8";
         }),
         "WHERE (gt.`entry` in (1)) AND ((gt.`name` LIKE '%a%') OR (lg.`name_loc8` LIKE '%a%'))"},
        {"type 0 is a filter", make([](auto& f) { f.type = "0"; }), "WHERE (gt.`type`=0)"},
        {"type -1 is none", make([](auto& f) { f.type = "-1"; }), ""},
        {"type that is no number is none", make([](auto& f) { f.type = "abc"; }), ""},
        {"faction", make([](auto& f) { f.faction = " 114"; }), "WHERE (gt.`faction`=114)"},
        {"flags exact", make([](auto& f) { f.flags = "4"; }), "WHERE (gt.`flags`=4)"},
        {"flags contained", make([](auto& f) {
             f.flags = "36";
             f.flagsExact = false;
         }),
         "WHERE (gt.`flags` & 36 = 36)"},
        {"data field beyond 32-bit signed", make([](auto& f) { f.data1 = "4294967295"; }),
         "WHERE (gt.`data1`=4294967295)"},
        {"data fields -1 and text are none", make([](auto& f) {
             f.data0 = "-1";
             f.data2 = "x";
         }),
         ""},
        {"every filter in its order", make([](auto& f) {
             f.data2 = "9";
             f.data1 = "8";
             f.data0 = "7";
             f.flags = "1";
             f.faction = "35";
             f.type = "3";
             f.name = "n";
             f.entry = "500000-500010";
         }),
         "WHERE (gt.`entry` >= 500000) AND (gt.`entry` <= 500010) AND ((gt.`name` LIKE '%n%') OR (lg.`name_loc1` LIKE "
         "'%n%')) AND (gt.`type`=3) AND (gt.`faction`=35) AND (gt.`flags`=1) AND (gt.`data0`=7) AND (gt.`data1`=8) AND "
         "(gt.`data2`=9)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameObjectSearchClause(c.filter), QString::fromUtf8(c.clause)) << c.what;
    // The statement counts each template's spawned gameobject rows and uses an outer join on the
    // locale table, so templates without a locale row are listed as well.
    EXPECT_EQ(gameObjectSearchStatement("WHERE x"),
              "SELECT *, (SELECT count(guid) from `gameobject` where gameobject.id = gt.entry) as `Count` FROM "
              "`gameobject_template` gt LEFT OUTER JOIN `locales_gameobject` lg ON gt.entry=lg.entry WHERE x");
}

// A refused filter throws an OrvError whose text begins with the field's label and a colon. The
// label is "Entry" for the entry filter and "flags" for the flags filter.
TEST(GameObjectSearchClause, FiltersThatAreNoNumbersAreRefusedNamingTheField)
{
    struct Case {
        const char* what;
        GameObjectSearchFilter filter;
        const char* field;
    };
    const Case cases[] = {
        {"injection in the entry list", make([](auto& f) { f.entry = "0) OR (1=1"; }), "Entry"},
        {"range end not a number", make([](auto& f) { f.entry = "1-2 OR 1=1"; }), "Entry"},
        {"flags not a number", make([](auto& f) { f.flags = "1 OR 1"; }), "flags"},
        {"negative flags", make([](auto& f) { f.flags = "-4"; }), "flags"},
    };
    for (const Case& c : cases) {
        try {
            gameObjectSearchClause(c.filter);
            // This line is reached only when no exception is thrown, so an accepted value fails
            // the case.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const OrvError& e) {
            EXPECT_TRUE(e.text().startsWith(QString::fromLatin1(c.field) + ":"))
                << c.what << ": " << e.text().toStdString();
        }
    }
}

TEST(GameObjectDataFields, LabelsAndHintsFollowTheType)
{
    // The default hint is message 94 followed by the field's own data name.
    const auto unknown = [](int n) { return msg(94) + QStringLiteral(" (data%1)").arg(n); };
    const auto hint = [](int message, int n) { return msg(message) + QStringLiteral(" (data%1)").arg(n); };
    struct Case {
        int type;
        // namedLabels counts the fields, from data0 upward, that have labels of their own; every
        // field after them keeps "dataN".
        int namedLabels;               // data0 .. data(n-1) carry the type's labels
        std::map<int, QString> labels; // some of them
        std::map<int, QString> hints;  // every field with a hint of its own
    };
    // Hints are the given message plus " (dataN)". Types 6 and 8 have one field whose hint is
    // message 95 with " ? " before the data name. Types not in the tables, including -1 and 255,
    // keep every default.
    const Case cases[] = {
        {0,
         6,
         {{0, "startOpen"}, {5, "closeTextID"}},
         {{0, hint(95, 0)}, {1, hint(96, 1)}, {2, hint(97, 2)}, {3, hint(97, 3)}}},
        {1,
         9,
         {{3, "linkedTrap"}, {8, "losOK"}},
         {{0, hint(95, 0)}, {1, hint(96, 1)}, {2, hint(97, 2)}, {3, hint(98, 3)}, {4, hint(99, 4)}}},
        {2, 10, {{1, "questList"}, {9, "large"}}, {{0, hint(96, 0)}, {1, hint(100, 1)}, {3, hint(100, 3)}}},
        {3,
         16,
         {{1, "chestLoot"}, {13, "log loot"}, {15, "use group loot rules"}},
         {{0, hint(96, 0)},
          {1, hint(101, 1)},
          {2, hint(102, 2)},
          {3, hint(95, 3)},
          {4, hint(103, 4)},
          {5, hint(104, 5)},
          {6, hint(100, 6)},
          {7, hint(98, 7)},
          {8, hint(105, 8)}}},
        {5, 6, {{4, "floatOnWater"}}, {{0, hint(95, 0)}, {1, hint(95, 1)}}},
        {6,
         14,
         {{3, "spell"}, {13, "closeTextID"}},
         {{0, hint(96, 0)},
          {1, hint(102, 1)},
          {2, hint(106, 2)},
          {3, hint(107, 3)},
          {4, msg(95) + " ? (data4)"},
          {5, hint(108, 5)},
          {6, hint(109, 6)},
          {7, hint(110, 7)}}},
        {7, 2, {{0, "chairslots"}, {1, "chairheight"}}, {{0, hint(95, 0)}, {1, hint(112, 1)}}},
        {8,
         4,
         {{0, "spellFocusType"}},
         {{0, hint(113, 0)}, {1, hint(106, 1)}, {2, hint(98, 2)}, {3, msg(95) + " ? (data3)"}}},
        {9, 4, {{0, "pageID"}}, {{0, hint(114, 0)}, {2, hint(115, 2)}}},
        {10,
         18,
         {{10, "spell"}, {17, "allowMounted"}},
         {{0, hint(96, 0)}, {1, hint(97, 1)}, {2, hint(100, 2)}, {3, hint(97, 3)}}},
        {12, 8, {{4, "damageSchool"}}, {}},
        {13, 4, {{1, "camera"}}, {}},
        {15, 5, {{0, "taxiPathID"}}, {}},
        {18, 7, {{6, "castersGrouped"}}, {{0, hint(102, 0)}, {1, hint(107, 1)}, {2, hint(107, 2)}}},
        {20, 1, {{0, "actionHouseID"}}, {}},
        {21, 2, {{0, "creatureID"}}, {}},
        {22, 3, {{2, "partyOnly"}}, {{0, hint(107, 0)}}},
        {23, 3, {{2, "areaID"}}, {}},
        {24, 8, {{1, "pickupSpell"}}, {{1, hint(107, 1)}, {3, hint(107, 3)}, {4, hint(107, 4)}}},
        {25, 5, {{1, "chestLoot"}, {4, "open"}}, {}},
        {26, 5, {{1, "eventID"}}, {}},
        {27, 1, {{0, "gameType"}}, {{0, hint(111, 0)}}},
        {29, 20, {{3, "worldstate2"}, {19, "highlight"}}, {}},
        {30, 6, {{5, "conditionID2"}}, {}},
        {31, 2, {{0, "mapID"}, {1, "difficulty"}}, {}},
        // Types the tables do not name keep every default.
        {4, 0, {}, {}},
        {11, 0, {}, {}},
        {14, 0, {}, {}},
        {16, 0, {}, {}},
        {17, 0, {}, {}},
        {19, 0, {}, {}},
        {28, 0, {}, {}},
        {32, 0, {}, {}},
        {-1, 0, {}, {}},
        {255, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::array<DataField, kDataFieldCount> fields = dataFields(c.type);
        for (int i = 0; i < kDataFieldCount; ++i) {
            const QString defaultLabel = QStringLiteral("data%1").arg(i);
            // Fields below namedLabels only have to differ from the default here. Their exact text
            // is checked only for the ones in labels, at the loop that follows.
            if (i < c.namedLabels)
                EXPECT_NE(fields[i].label, defaultLabel) << "data" << i;
            else
                EXPECT_EQ(fields[i].label, defaultLabel) << "data" << i;
            const auto h = c.hints.find(i);
            // Each field missing from hints must carry the default hint, so a case's hints map has
            // to list every field that has a hint of its own.
            EXPECT_EQ(fields[i].hint, h == c.hints.end() ? unknown(i) : h->second) << "data" << i;
        }
        for (const auto& [field, label] : c.labels)
            EXPECT_EQ(fields[field].label, label) << "data" << field;
    }
}

TEST(GameObjectDataFields, OnlyChestsAndFishingHolesKeepALootId)
{
    // Checking from -1 up to 40 means that types beyond those the tables name also have no loot
    // field.
    for (int type = -1; type <= 40; ++type) {
        const std::optional<int> field = lootDataField(type);
        if (type == 3 || type == 25)
            EXPECT_EQ(field, 1) << type;
        else
            EXPECT_FALSE(field.has_value()) << type;
    }
}
