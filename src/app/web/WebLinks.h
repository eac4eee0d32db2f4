#pragma once
// Page addresses of quests, creatures, game objects and items on the five game-database sites
// the "Browse Site" buttons and menus open.
#include "settings/AppSettings.h"
#include <QString>

namespace orv::app {

using settings::Site;
inline constexpr int kSiteCount = 5;

// Entity kind of a web link (the character kind 4 has no page).
enum class LinkKind { Creature = 0, Item = 1, GameObject = 2, Quest = 3 };

// The site of a stored value; anything outside 0..4 is wowhead.
Site siteFromInt(int value);
// "wowhead", "ruwowhead", "thottbot", "allakhazam", "wowdb".
QString siteName(Site site);
// The home address of a site, "https://host" without a trailing slash.
QString siteHome(Site site);
// Home address + the page template of the kind, filled with the absolute value of the id.
QString siteUrl(Site site, LinkKind kind, qint64 id);

} // namespace orv::app
