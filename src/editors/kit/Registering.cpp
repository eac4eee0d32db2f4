/*
 * Builds the naming prefixes and the opening place that each record editor registers at startup.
 * recordNaming derives the standard prefixes from the kind's letter, and registerPlace hands the
 * declared pages to dialogs::registerEditorPlace.
 */
#include "editors/kit/Registering.h"

namespace orv::editors {

binding::EditorNaming recordNaming(EntityKind kind, QChar letter, const QStringList& extraEditorPrefixes,
                                   const QStringList& extraListPrefixes)
{
    binding::EditorNaming n;
    n.kind = kind;
    // For letter 'c' this gives edct, edcl, edco, mect, mecl, meco, followed by the extra
    // prefixes.
    for (const char* start : {"ed", "me"})
        for (QChar tail : {QLatin1Char('t'), QLatin1Char('l'), QLatin1Char('o')})
            n.clearEditorPrefixes << QString::fromLatin1(start) + letter + tail;
    n.clearEditorPrefixes << extraEditorPrefixes;
    for (QChar tail : {QLatin1Char('o'), QLatin1Char('l'), QLatin1Char('t')})
        n.clearListPrefixes << QStringLiteral("lv") + letter + tail;
    n.clearListPrefixes << extraListPrefixes;
    return n;
}

void registerPlace(EntityKind kind, const EditorPagesDecl& pages, const char* entryEdit, bool unsignedEntry)
{
    dialogs::EditorPlace place;
    place.topPage = dialogs::ControlName(pages.top);
    place.pageControl = dialogs::ControlName(pages.pageControl);
    // 1 is the second page.
    place.recordPage = 1;
    place.entryEdit = dialogs::ControlName(entryEdit);
    place.unsignedEntry = unsignedEntry;
    dialogs::registerEditorPlace(kind, place);
}

} // namespace orv::editors
