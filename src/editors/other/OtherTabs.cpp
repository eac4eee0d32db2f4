/*
 * Builds, once, the Other page's tab declaration: the top tab tsOther captioned "Other" on
 * PageControl6, then its four pages (Fishing Loot, Page Text, Game Events, Script) in display
 * order, and edotZone as the last field.
 */
#include "editors/other/OtherTabs.h"

namespace orv::other {

const editors::EditorPagesDecl& otherTabs()
{
    // A function-local static is built on the first call only, and that initialization is
    // thread-safe in C++11 and later.
    static const editors::EditorPagesDecl tabs{QStringLiteral("tsOther"),
                                               QStringLiteral("Other"),
                                               QStringLiteral("PageControl6"),
                                               {{QStringLiteral("tsFishingLoot"), QStringLiteral("Fishing Loot")},
                                                {QStringLiteral("tsPageText"), QStringLiteral("Page Text")},
                                                {QStringLiteral("tsGameEvents"), QStringLiteral("Game Events")},
                                                {QStringLiteral("tsOtherScript"), QStringLiteral("Script")}},
                                               QStringLiteral("edotZone")};
    // Every caller gets a reference to the same object, which lives until program exit, so
    // tabIndex() and the trackers' top tab all read one declaration.
    return tabs;
}

} // namespace orv::other
