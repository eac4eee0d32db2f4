// The headless view's options of `orvane` and the names of its pictures.
#include "app/HeadlessOptions.h"
#include "base/OrvError.h"
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::app;

TEST(HeadlessOptions, ParsedOrRefusedWithTheOptionNamed)
{
    // Without --open, parsing returns nothing and the usual start follows, even when other options
    // such as --host are given.
    EXPECT_FALSE(parseHeadlessOptions({"orvane", "--host", "h"}).has_value()) << "no --open: the usual start";

    // --open is split at its first colon into kind and key, and --script takes two values: the
    // style and then the file.
    const auto o = parseHeadlessOptions({"orvane", "--port", "3306", "--open", "quest:12", "--screenshots", "/tmp/x",
                                         "--script", "delete-insert", "out.sql"});
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->kind, "quest");
    EXPECT_EQ(o->key, "12");
    EXPECT_EQ(o->screenshotDir, "/tmp/x");
    EXPECT_EQ(o->scriptStyle, settings::SqlSyntaxStyle::DeleteInsert);
    EXPECT_EQ(o->scriptFile, "out.sql");
    EXPECT_EQ(parseHeadlessOptions({"orvane", "--open", "character:Anna:2"})->key, "Anna:2")
        << "split at the first colon";

    // Each refusal throws an OrvError whose message names the option at fault. --screenshots
    // without --open names --open.
    const struct {
        const char* what;
        QStringList args;
        const char* names;
    } refused[] = {
        {"no key", {"orvane", "--open", "quest:"}, "--open"},
        {"no kind", {"orvane", "--open", ":5"}, "--open"},
        {"no colon", {"orvane", "--open", "quest"}, "--open"},
        {"no value", {"orvane", "--open"}, "--open"},
        {"unknown style", {"orvane", "--open", "quest:1", "--script", "merge", "f.sql"}, "--script"},
        {"style without file", {"orvane", "--open", "quest:1", "--script", "update"}, "--script"},
        {"pictures without a record", {"orvane", "--screenshots", "d"}, "--open"},
    };
    for (const auto& r : refused) {
        try {
            parseHeadlessOptions(r.args);
            ADD_FAILURE() << r.what << ": accepted";
        } catch (const OrvError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(r.names))) << r.what << ": " << e.what();
        }
    }
}

TEST(HeadlessOptions, PictureNamesStayInTheirFolder)
{
    EXPECT_EQ(screenshotFileName("quest", "34", "tsQuestPart1"), "quest-34-tsQuestPart1.png");
    // Slashes and dots in the key each become an underscore, so "../../" turns into six of them
    // and the name stays in the folder. A minus is kept, which gives "--5" for the key "-5".
    EXPECT_EQ(screenshotFileName("character", "../../etc/x", "tsCharacter"), "character-______etc_x-tsCharacter.png");
    EXPECT_EQ(screenshotFileName("quest", "-5", "tsSearch"), "quest--5-tsSearch.png");
}
