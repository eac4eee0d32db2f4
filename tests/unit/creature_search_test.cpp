// The creature search's clause, filter by filter and in combination, and the numeric filters
// that are refused before anything reaches the server.
#include "base/OrvError.h"
#include "editors/creature/CreatureSearch.h"
#include "editors/creature/CreatureSubRecords.h"
#include <gtest/gtest.h>
#include <functional>

using namespace orv::creature;

namespace {

// Starts from a default filter and lets the lambda set only what a case needs, so each case names
// just the fields it changes.
CreatureSearchFilter make(const std::function<void(CreatureSearchFilter&)>& set)
{
    CreatureSearchFilter f;
    set(f);
    return f;
}

} // namespace

// The entry filter is tested against both entry and difficulty_entry_1, joined by OR. Name and
// subname search ct and the lc locale column picked by localeSuffix, "_loc1" by default. npcflag
// is compared exactly or as a mask (flag & 3 = 3). A KillCredit filter is dropped for -1 or
// non-numeric text but kept for 0 and for 4294967295. The last case shows the order entry, name,
// subname, npcflag, KillCredit1, KillCredit2 regardless of assignment order.
TEST(CreatureSearchClause, EachFilterAndCombination)
{
    struct Case {
        const char* what;
        CreatureSearchFilter filter;
        const char* clause;
    };
    const Case cases[] = {
        {"nothing set", make([](auto&) {}), ""},
        {"range over entry and first difficulty entry", make([](auto& f) { f.entry = "100-200"; }),
         "WHERE (((ct.`entry` >= 100) AND (ct.`entry` <= 200)) OR "
         "((ct.`difficulty_entry_1` >= 100) AND (ct.`difficulty_entry_1` <= 200)))"},
        {"list", make([](auto& f) { f.entry = "5,7,9"; }),
         "WHERE ((ct.`entry` in (5,7,9)) OR (ct.`difficulty_entry_1` in (5,7,9)))"},
        {"list written from its numbers", make([](auto& f) { f.entry = " 5, +7 "; }),
         "WHERE ((ct.`entry` in (5,7)) OR (ct.`difficulty_entry_1` in (5,7)))"},
        {"name alone, blanks become wildcards, quote escaped", make([](auto& f) { f.name = "war lord's"; }),
         "WHERE ((ct.`name` LIKE '%war%lord\\'s%')OR (lc.`name_loc1` LIKE '%war%lord\\'s%'))"},
        {"subname after name, other locale", make([](auto& f) {
             f.name = "a";
             f.subName = "b";
             f.localeSuffix = "_loc3";
         }),
         "WHERE ((ct.`name` LIKE '%a%')OR (lc.`name_loc3` LIKE '%a%')) AND "
         "((ct.`subname` LIKE '%b%') OR (lc.`subname_loc3` LIKE '%b%'))"},
        {"npcflag exact", make([](auto& f) { f.npcFlag = "3"; }), "WHERE (ct.`npcflag`=3)"},
        {"npcflag contained", make([](auto& f) {
             f.npcFlag = "3";
             f.npcFlagExact = false;
         }),
         "WHERE (ct.`npcflag` & 3 = 3)"},
        {"KillCredit1 0 is a filter", make([](auto& f) { f.killCredit1 = "0"; }), "WHERE (ct.`KillCredit1`=0)"},
        {"KillCredit -1 is none", make([](auto& f) {
             f.killCredit1 = "-1";
             f.killCredit2 = "-1";
         }),
         ""},
        {"KillCredit not a number is none", make([](auto& f) { f.killCredit2 = "abc"; }), ""},
        {"KillCredit beyond a signed int", make([](auto& f) { f.killCredit1 = "4294967295"; }),
         "WHERE (ct.`KillCredit1`=4294967295)"},
        {"KillCredit2 after KillCredit1", make([](auto& f) {
             f.killCredit1 = "4";
             f.killCredit2 = " 5";
         }),
         "WHERE (ct.`KillCredit1`=4) AND (ct.`KillCredit2`=5)"},
        {"every filter in its order", make([](auto& f) {
             f.killCredit2 = "6";
             f.killCredit1 = "5";
             f.npcFlag = "128";
             f.subName = "s";
             f.name = "n";
             f.entry = "1";
         }),
         "WHERE ((ct.`entry` in (1)) OR (ct.`difficulty_entry_1` in (1))) AND "
         "((ct.`name` LIKE '%n%') OR (lc.`name_loc1` LIKE '%n%')) AND "
         "((ct.`subname` LIKE '%s%') OR (lc.`subname_loc1` LIKE '%s%')) AND (ct.`npcflag`=128) AND "
         "(ct.`KillCredit1`=5) AND (ct.`KillCredit2`=6)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(creatureSearchClause(c.filter), QString::fromUtf8(c.clause)) << c.what;
    // The statement adds a Count column from a subquery counting creature rows whose id is the
    // template entry. It left-joins the locale table so templates without a locale row are still
    // listed.
    EXPECT_EQ(creatureSearchStatement("WHERE x"),
              "SELECT *,(SELECT count(guid) from `creature` where creature.id = ct.entry) as `Count` "
              "FROM `creature_template` ct LEFT OUTER JOIN locales_creature lc ON ct.entry=lc.entry WHERE x");
}

// A refusal is an OrvError whose text starts with the field's label and a colon ("Entry:",
// "npcflag:"). Reaching ADD_FAILURE means a clause was built. A negative npcflag in the mask form
// is refused, unlike -1 for KillCredit, which only disables that filter.
TEST(CreatureSearchClause, NumericFiltersThatAreNoNumbersAreRefusedNamingTheField)
{
    struct Case {
        const char* what;
        CreatureSearchFilter filter;
        const char* field;
    };
    const Case cases[] = {
        {"injection in the entry list", make([](auto& f) { f.entry = "0) OR (1=1"; }), "Entry"},
        {"range end not a number", make([](auto& f) { f.entry = "1-9 OR 1=1"; }), "Entry"},
        {"npcflag not a number", make([](auto& f) { f.npcFlag = "1 OR 1"; }), "npcflag"},
        {"negative npcflag", make([](auto& f) {
             f.npcFlag = "-3";
             f.npcFlagExact = false;
         }),
         "npcflag"},
    };
    for (const Case& c : cases) {
        try {
            creatureSearchClause(c.filter);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const orv::OrvError& e) {
            EXPECT_TRUE(e.text().startsWith(QString::fromLatin1(c.field) + ":"))
                << c.what << ": " << e.text().toStdString();
        }
    }
}

// Blank text gives no clause. A range becomes two bounds on modelid, and a list is rewritten
// without blanks ("30001, 30002" becomes "30001,30002"). A half range "5-" and an empty list item
// "1,,2" are refused like any other text.
TEST(CreatureModelSearch, ClauseOfARangeAListOrNothingAndRefusedText)
{
    struct Case {
        const char* text;
        const char* clause;
    };
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"100-200", "WHERE (`modelid` >= 100) AND (`modelid` <= 200)"},
        {"1234", "WHERE (`modelid` in (1234))"},
        {"30001, 30002", "WHERE (`modelid` in (30001,30002))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modelSearchClause(QString::fromUtf8(c.text)), QString::fromUtf8(c.clause)) << c.text;
    for (const char* bad : {"1) OR (1=1", "abc", "5-", "1,,2"})
        EXPECT_THROW(modelSearchClause(QString::fromUtf8(bad)), orv::OrvError) << bad;
}

// modelsToShow prefers the selected spawn's model unless it is "0". Otherwise it falls back to the
// template's modelid_A and modelid_H joined by a comma, leaving out a "0" or empty one. With no
// spawn selected the spawn value is ignored even when set.
TEST(CreatureModelSearch, ModelsTheModelInfoTabSearches)
{
    struct Case {
        const char* what;
        bool spawnSelected;
        const char* spawn;
        const char* a;
        const char* h;
        const char* models;
    };
    const Case cases[] = {
        {"the selected spawn's own model", true, "555", "1", "2", "555"},
        {"a spawn without its own model: the template's", true, "0", "1", "2", "1,2"},
        {"no spawn selected: the spawn editor is not looked at", false, "555", "0", "1234", "1234"},
        {"only modelid_A", false, "", "77", "0", "77"},
        {"neither", false, "", "0", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            modelsToShow(c.spawnSelected, QString::fromUtf8(c.spawn), QString::fromUtf8(c.a), QString::fromUtf8(c.h)),
            QString::fromUtf8(c.models))
            << c.what;
}
