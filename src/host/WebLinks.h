#pragma once
// Page addresses of quests, creatures, game objects and items on the five game-database sites
// the "Browse Site" buttons and menus open.
#include "base/EntityKind.h"
#include "settings/AppSettings.h"
#include <QString>

namespace orv::host {

using settings::Site;
inline constexpr int kSiteCount = 5;

// The site of a stored value; anything outside 0..4 is wowhead.
Site siteFromInt(int value);
// "wowhead", "ruwowhead", "thottbot", "allakhazam", "wowdb".
QString siteName(Site site);
// The home address of a site, "https://host" without a trailing slash.
QString siteHome(Site site);
// Home address + the page template of the kind, filled with the absolute value of the id.
// Characters (and any value outside the kinds) have no page: an empty text.
QString siteUrl(Site site, EntityKind kind, qint64 id);

} // namespace orv::host
