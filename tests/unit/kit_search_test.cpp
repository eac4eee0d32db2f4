// The search pieces every editor's clause is built from: chaining, id lists and ranges,
// flags, localized name patterns; numeric values checked and written from their numbers.
#include "base/OrvError.h"
#include "editors/kit/SearchClause.h"
#include <gtest/gtest.h>
#include <functional>

using namespace orv::editors;

// A list uses lowercase "in" unless another word is passed, and inList writes "IN". localizedLike
// gives two forms: first, with no blank before OR, opens a clause, and further follows another
// piece. SearchClause starts with WHERE and joins the rest with AND. addIf adds its piece only
// when its first argument is non-empty, and add with two forms takes the first form only when it
// is the opening piece.
TEST(SearchClausePieces, ConditionsAndChaining)
{
    struct Case {
        const char* what;
        QString got;
        const char* want;
    };
    const Case cases[] = {
        {"range split at the first minus", idListOrRange("ct.`entry`", "Entry", " 10 - 20"),
         "(ct.`entry` >= 10) AND (ct.`entry` <= 20)"},
        {"list with the IN word given", idListOrRange("it.`entry`", "Entry", "1, +2", "IN"), "(it.`entry` IN (1,2))"},
        {"one id is a list of one", idListOrRange("c", "Entry", "7"), "(c in (7))"},
        {"empty value, empty condition", idListOrRange("c", "Entry", ""), ""},
        {"list", inList("c", "Giver", "3,4"), "(c IN (3,4))"},
        {"equal", equalTo("gt.`type`", "Type", " 3"), "(gt.`type`=3)"},
        {"equal negative", equalTo("z", "Zone", "-12"), "(z=-12)"},
        {"flags exact", flagsCondition("f", "Flags", "12", true), "(f=12)"},
        {"flags contained", flagsCondition("f", "Flags", "12", false), "(f & 12 = 12)"},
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

    // integerOr trims blanks and returns the fallback for empty text, a word or a fraction.
    const struct {
        const char* text;
        int want;
    } ints[] = {{"", -1}, {" 7 ", 7}, {"-3", -3}, {"x", -1}, {"1.5", -1}};
    for (const auto& i : ints)
        EXPECT_EQ(integerOr(i.text, -1), i.want) << i.text;
}

// A value that is not what its filter takes never reaches the statement; the refusal names the
// filter as the user knows it.
TEST(SearchClausePieces, ValuesThatAreNoNumbersAreRefusedNamingTheFilter)
{
    // Each piece is wrapped in a function so that it runs inside the try, where its exception is
    // caught. The label "Entry" is passed to every piece, and the error must name it.
    const struct {
        const char* what;
        std::function<QString()> piece;
    } refused[] = {
        {"range with a second minus", [] { return idListOrRange("c", "Entry", "10-20-30"); }},
        {"range without its low end", [] { return idListOrRange("c", "Entry", "-5-9"); }},
        {"placeholders", [] { return idListOrRange("c", "Entry", "%1,%2"); }},
        {"clause in a list", [] { return idListOrRange("c", "Entry", "1) OR (1=1"); }},
        {"empty list item", [] { return inList("c", "Entry", "5,,7"); }},
        {"range where a list is asked", [] { return inList("c", "Entry", "1-9"); }},
        {"a word", [] { return equalTo("c", "Entry", "abc"); }},
        {"blank", [] { return equalTo("c", "Entry", "  "); }},
        {"too large", [] { return equalTo("c", "Entry", "99999999999999999999"); }},
        {"hex flags", [] { return flagsCondition("c", "Entry", "0x8", true); }},
        {"negative flags", [] { return flagsCondition("c", "Entry", "-8", false); }},
    };
    for (const auto& r : refused) {
        try {
            // The text of an accepted piece is printed, so the value that slipped through can be
            // seen.
            const QString got = r.piece();
            ADD_FAILURE() << r.what << ": accepted as " << got.toStdString();
        } catch (const orv::OrvError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("Entry"))) << r.what << ": " << e.what();
        }
    }
}
