#pragma once
// The quest record and locale pages declared as data for the page builder.
#include "editors/kit/ui/PageBuilder.h"

namespace orv::quest {

// "Quest Part 1" (tsQuestPart1): keys, zone/sort/level, flags, requirements to begin,
// source, description.
editors::PageDef questPart1Page();
// "Quest Part 2" (tsQuestPart2): requirements to finish, rewards, emotions, other.
editors::PageDef questPart2Page();
// "Locales Quest" (tsLocalesQuest): the locale editors and "Show Full Locales Script".
editors::PageDef questLocalesPage();

// The hints of the two sign rules.
QString zoneOrSortHint();
QString skillOrClassHint();

} // namespace orv::quest
