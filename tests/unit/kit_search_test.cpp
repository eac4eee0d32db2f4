// The search pieces every editor's clause is built from: chaining, id lists and ranges,
// flags, localized name patterns.
#include "editors/kit/SearchClause.h"
#include <gtest/gtest.h>

using namespace orv::editors;

TEST(SearchClausePieces, ConditionsAndChaining)
{
    struct Case { const char* what; QString got; const char* want; };
    const Case cases[] = {
        {"range split at the first minus", idListOrRange("ct.`entry`", "10-20-30"), "(ct.`entry` >= 10) AND (ct.`entry` <= 20-30)"},
        {"list with the IN word given", idListOrRange("it.`entry`", "1,2", "IN"), "(it.`entry` IN (1,2))"},
        {"placeholders in a value stay as typed", idListOrRange("c", "%1,%2"), "(c in (%1,%2))"},
        {"equal", equalTo("gt.`type`", "3"), "(gt.`type`=3)"},
        {"flags exact", flagsCondition("f", "12", true), "(f=12)"},
        {"flags contained", flagsCondition("f", "12", false), "(f & 12 = 12)"},
        {"like first", localizedLike("ct.`name`", "lc.name_loc2", "Old 'Bob'").first,
         "((ct.`name` LIKE '%Old%\\'Bob\\'%')OR (lc.name_loc2 LIKE '%Old%\\'Bob\\'%'))"},
        {"like further", localizedLike("n", "l", "x").further, "((n LIKE '%x%') OR (l LIKE '%x%'))"},
        {"nothing chained", SearchClause().text(), ""},
        {"empty values add nothing", SearchClause().addIf("", "(a=1)").addIf("", "(b=2)").text(), ""},
        {"first WHERE, then AND", SearchClause().add("(a=1)").addIf("2", "(b=2)").add("F", "N").text(),
         "WHERE (a=1) AND (b=2) AND N"},
        {"first form when first", SearchClause().add("F", "N").add("(a=1)").text(), "WHERE F AND (a=1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.want)) << c.what;

    const struct { const char* text; int want; } ints[] = {{"", -1}, {" 7 ", 7}, {"-3", -3}, {"x", -1}, {"1.5", -1}};
    for (const auto& i : ints)
        EXPECT_EQ(integerOr(i.text, -1), i.want) << i.text;
}
