// The item search's clause, filter by filter and in combination, the single-number filters
// that set no filter, and the entry filters refused before anything reaches the server.
#include "base/OrvError.h"
#include "editors/item/ItemSearch.h"
#include <gtest/gtest.h>
#include <functional>

using namespace orv::item;

namespace {

// Starts from a default filter and applies the lambda, so each case sets only the fields it names.
ItemSearchFilter make(const std::function<void(ItemSearchFilter&)>& set)
{
    ItemSearchFilter f;
    set(f);
    return f;
}

} // namespace

// The entry list is written from the numbers it holds, so blanks and plus signs are dropped. A
// single-number filter that is "-1", empty or not a number, including "2 OR 1=1", sets no filter
// without an error. Flags match any of the given bits and accept the full unsigned 32-bit range.
// Filters always appear in the order of the last case.
TEST(ItemSearchClause, EachFilterAndCombination)
{
    struct Case {
        const char* what;
        ItemSearchFilter filter;
        const char* clause;
    };
    const Case cases[] = {
        {"nothing set", make([](auto&) {}), ""},
        {"range, both ends included", make([](auto& f) { f.entry = "100-200"; }),
         "WHERE (it.`entry` >= 100) AND (it.`entry` <= 200)"},
        {"list written from its numbers", make([](auto& f) { f.entry = "5, 7,+9"; }), "WHERE (it.`entry` in (5,7,9))"},
        {"name in the template and the locale, blanks become wildcards", make([](auto& f) { f.name = "war lord"; }),
         "WHERE ((it.`name` LIKE '%war%lord%')OR (li.`name_loc1` LIKE '%war%lord%'))"},
        {"apostrophe escaped, other locale", make([](auto& f) {
             f.name = "Hunter's";
             f.localeSuffix = "_loc8";
         }),
         "WHERE ((it.`name` LIKE '%Hunter\\'s%')OR (li.`name_loc8` LIKE '%Hunter\\'s%'))"},
        {"quality 0 is a filter", make([](auto& f) { f.quality = "0"; }), "WHERE (it.`Quality`=0)"},
        {"-1 and no number set no filter", make([](auto& f) {
             f.quality = "-1";
             f.itemClass = "abc";
             f.subclass = "2 OR 1=1";
             f.itemLevel = "";
             f.flags = "-1";
         }),
         ""},
        {"flags: any of the bits", make([](auto& f) { f.flags = "6"; }), "WHERE (it.`Flags` & 6 <> 0)"},
        {"flags: bit 31 of the unsigned mask", make([](auto& f) { f.flags = "2147483648"; }),
         "WHERE (it.`Flags` & 2147483648 <> 0)"},
        {"flags: every bit", make([](auto& f) { f.flags = "4294967295"; }), "WHERE (it.`Flags` & 4294967295 <> 0)"},
        {"entry columns beyond a signed int", make([](auto& f) { f.itemSet = "3000000000"; }),
         "WHERE (it.`itemset`=3000000000)"},
        {"class and subclass", make([](auto& f) {
             f.itemClass = "2";
             f.subclass = " 7";
         }),
         "WHERE (it.`class`=2) AND (it.`subclass`=7)"},
        {"every filter in its order", make([](auto& f) {
             f.itemLevel = "60";
             f.flags = "1";
             f.quality = "4";
             f.itemSet = "8";
             f.inventoryType = "13";
             f.subclass = "7";
             f.itemClass = "2";
             f.name = "n";
             f.entry = "1";
         }),
         "WHERE (it.`entry` in (1)) AND ((it.`name` LIKE '%n%') OR (li.`name_loc1` LIKE '%n%')) AND "
         "(it.`class`=2) AND (it.`subclass`=7) AND (it.`InventoryType`=13) AND (it.`itemset`=8) AND "
         "(it.`Quality`=4) AND (it.`Flags` & 1 <> 0) AND (it.`ItemLevel`=60)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemSearchClause(c.filter), QString::fromUtf8(c.clause)) << c.what;
    // Locales come from locales_item through an outer join, so items without a locale row are
    // listed too.
    EXPECT_EQ(itemSearchStatement("WHERE x"),
              "SELECT * FROM `item_template` it LEFT OUTER JOIN locales_item li ON it.entry=li.entry WHERE x");
}

TEST(ItemSearchClause, EntryFiltersThatAreNoNumbersAreRefusedNamingTheField)
{
    // Unlike the single-number filters, an entry that is not a list or range of numbers throws,
    // and the error text begins with "Entry:".
    for (const char* entry : {"0) OR (1=1", "1-9 OR 1=1", "5;DROP TABLE item_template", "abc"}) {
        try {
            itemSearchClause(make([entry](auto& f) { f.entry = entry; }));
            ADD_FAILURE() << entry << ": accepted";
        } catch (const orv::OrvError& e) {
            EXPECT_TRUE(e.text().startsWith("Entry:")) << entry << ": " << e.text().toStdString();
        }
    }
}
