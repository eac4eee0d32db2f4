/*
 * Stores editor places in one hash keyed by the kind's integer value; registering inserts or
 * replaces, and lookup gives nothing for an unregistered kind.
 */
#include "dialogs/EditorPlaces.h"
#include <QHash>

namespace orv::dialogs {

namespace {

QHash<int, EditorPlace>& places()
{
    static QHash<int, EditorPlace> map;
    return map;
}

} // namespace

void registerEditorPlace(EntityKind kind, const EditorPlace& place)
{
    places().insert(int(kind), place);
}

std::optional<EditorPlace> editorPlaceOf(EntityKind kind)
{
    auto it = places().constFind(int(kind));
    if (it == places().cend())
        return std::nullopt;
    return it.value();
}

} // namespace orv::dialogs
