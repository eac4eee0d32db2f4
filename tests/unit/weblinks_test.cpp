// Page addresses of the five sites and the version texts.
#include "base/Version.h"
#include "host/WebLinks.h"
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::host;
using namespace orv::base;

// Each row gives a site, an entity kind, an id and the exact address siteUrl must return for that
// combination.
TEST(WebLinks, PageOfEveryKindOnEverySite)
{
    // One expectation: the inputs to siteUrl and the full address text it must produce.
    struct Case {
        Site site;
        EntityKind kind;
        qint64 id;
        const char* url;
    };
    // Wowhead, Thottbot and Allakhazam are checked for all four kinds. Ruwowhead is checked for
    // Quest only. Wowdb covers every kind, with the GameObject case tested through its negative-id
    // row.
    const Case cases[] = {
        {Site::Wowhead, EntityKind::Creature, 448, "https://www.wowhead.com/?npc=448"},
        {Site::Wowhead, EntityKind::Item, 25, "https://www.wowhead.com/?item=25"},
        {Site::Wowhead, EntityKind::GameObject, 1731, "https://www.wowhead.com/?object=1731"},
        {Site::Wowhead, EntityKind::Quest, 783, "https://www.wowhead.com/?quest=783"},
        {Site::Ruwowhead, EntityKind::Quest, 783, "https://ru.wowhead.com/?quest=783"},
        {Site::Thottbot, EntityKind::Creature, 448, "https://www.thottbot.com/c448"},
        {Site::Thottbot, EntityKind::Item, 25, "https://www.thottbot.com/i25"},
        {Site::Thottbot, EntityKind::GameObject, 1731, "https://www.thottbot.com/o1731"},
        {Site::Thottbot, EntityKind::Quest, 783, "https://www.thottbot.com/q783"},
        {Site::Allakhazam, EntityKind::Creature, 448, "https://wow.allakhazam.com/db/mob.html?wmob=448"},
        {Site::Allakhazam, EntityKind::Item, 25, "https://wow.allakhazam.com/db/item.html?witem=25"},
        {Site::Allakhazam, EntityKind::GameObject, 1731, "https://wow.allakhazam.com/db/object.html?wobject=1731"},
        {Site::Allakhazam, EntityKind::Quest, 783, "https://wow.allakhazam.com/db/quest.html?wquest=783"},
        {Site::Wowdb, EntityKind::Creature, 448, "https://www.wowdb.com/npc.aspx?id=448"},
        {Site::Wowdb, EntityKind::Item, 25, "https://www.wowdb.com/item.aspx?id=25"},
        {Site::Wowdb, EntityKind::Quest, 123, "https://www.wowdb.com/quest.aspx?id=123"},
        // A negative id opens the page of its positive counterpart.
        {Site::Wowdb, EntityKind::GameObject, -45, "https://www.wowdb.com/object.aspx?id=45"},
        {Site::Wowhead, EntityKind::Creature, -1, "https://www.wowhead.com/?npc=1"},
    };
    // The Latin-1 expectation is compared with the returned QString, so any character difference
    // in host, path or query fails the case.
    for (const Case& c : cases)
        EXPECT_EQ(siteUrl(c.site, c.kind, c.id), QString::fromLatin1(c.url));
}

// Every site number from 0 to kSiteCount-1 is tried with the Character kind and with three
// out-of-range casts (5, -1 and 1000). For each of these siteUrl must return an empty QString.
TEST(WebLinks, KindsWithoutAPageGiveNoAddress)
{
    // A site-menu property can carry any number; none of them may read past the page table.
    for (const int kind : {int(EntityKind::Character), 5, -1, 1000})
        for (int site = 0; site < kSiteCount; ++site)
            EXPECT_EQ(siteUrl(siteFromInt(site), EntityKind(kind), 12), QString()) << kind << " on " << site;
}

// siteFromInt maps stored integers back to sites. Values outside the known range fall back to
// Wowhead, and siteName gives the lower-case key stored for a site.
TEST(WebLinks, StoredSiteValues)
{
    EXPECT_EQ(siteFromInt(4), Site::Wowdb);
    // 5 and -1 lie on either side of the valid numbers, and both fall back to Wowhead.
    EXPECT_EQ(siteFromInt(5), Site::Wowhead);
    EXPECT_EQ(siteFromInt(-1), Site::Wowhead);
    EXPECT_EQ(siteName(Site::Ruwowhead), QStringLiteral("ruwowhead"));
}

TEST(Version, NumberAndTexts)
{
    // The cases fit the reading major*10000 + minor*100 + patch: 10251 gives 1.2.51, 10300 gives
    // 1.3.0 and 9999 gives 0.99.99, with no zero padding.
    EXPECT_EQ(kVersionNumber, 10251);
    EXPECT_EQ(versionText(), QStringLiteral("1.2.51"));
    EXPECT_EQ(versionNumberText(10300), QStringLiteral("1.3.0"));
    EXPECT_EQ(versionNumberText(9999), QStringLiteral("0.99.99"));
}
