/*
 * Maps a settings Site to its name, its home address and the page address of a record. It uses
 * parallel five-entry tables indexed by int(site), in the order wowhead, ruwowhead, thottbot,
 * allakhazam, wowdb. siteUrl joins the home address with a per-kind template.
 */
#include "host/WebLinks.h"

namespace orv::host {

Site siteFromInt(int value)
{
    // siteName, siteHome and siteUrl index their tables without a check, so a stored value must
    // pass through here. For example, 7 gives Site::Wowhead.
    return (value >= 0 && value < kSiteCount) ? Site(value) : Site::Wowhead;
}

QString siteName(Site site)
{
    static const char* const names[kSiteCount] = {"wowhead", "ruwowhead", "thottbot", "allakhazam", "wowdb"};
    return QString::fromLatin1(names[int(site)]);
}

QString siteHome(Site site)
{
    // The Russian-language edition of wowhead has a host of its own.
    static const char* const homes[kSiteCount] = {"https://www.wowhead.com", "https://ru.wowhead.com",
                                                  "https://www.thottbot.com", "https://wow.allakhazam.com",
                                                  "https://www.wowdb.com"};
    return QString::fromLatin1(homes[int(site)]);
}

QString siteUrl(Site site, EntityKind kind, qint64 id)
{
    const int k = int(kind);
    // The templates have four columns, creature through quest, so any kind below 0 or above Quest
    // has no page and gets an empty text.
    if (k < 0 || k > int(EntityKind::Quest))
        return QString();
    // Templates per site, in the order creature, item, game object, quest.
    static const char* const templates[kSiteCount][4] = {
        {"/?npc=%1", "/?item=%1", "/?object=%1", "/?quest=%1"},
        {"/?npc=%1", "/?item=%1", "/?object=%1", "/?quest=%1"},
        {"/c%1", "/i%1", "/o%1", "/q%1"},
        {"/db/mob.html?wmob=%1", "/db/item.html?witem=%1", "/db/object.html?wobject=%1", "/db/quest.html?wquest=%1"},
        {"/npc.aspx?id=%1", "/item.aspx?id=%1", "/object.aspx?id=%1", "/quest.aspx?id=%1"},
    };
    // A negative id links to the same page as its positive value: -123 and 123 both fill %1 with
    // 123.
    const qint64 positive = id < 0 ? -id : id;
    return siteHome(site) + QString::fromLatin1(templates[int(site)][k]).arg(positive);
}

} // namespace orv::host
