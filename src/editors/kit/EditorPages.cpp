/*
 * Finds a page's position by object name in declaration order, -1 when none matches.
 */
#include "editors/kit/EditorPages.h"

namespace orv::editors {

int EditorPagesDecl::indexOf(const QString& page) const
{
    for (int i = 0; i < pages.size(); ++i)
        if (pages.at(i).name == page)
            return i;
    return -1;
}

} // namespace orv::editors
