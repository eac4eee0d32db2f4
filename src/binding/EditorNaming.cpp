/*
 * Keeps one process-wide registry of EditorNaming entries keyed by entity kind: registering a kind
 * again replaces its entry, lookups return a copy, and registeredLabelPrefixes merges the prefixes
 * of all entries without duplicates.
 */
#include "binding/EditorNaming.h"
#include <QHash>

namespace orv::binding {

namespace {

QHash<int, EditorNaming>& namings()
{
    // A function-local static is built on first use, so a registration that runs during static
    // initialisation finds the map ready.
    static QHash<int, EditorNaming> map;
    return map;
}

} // namespace

void registerEditorNaming(const EditorNaming& naming)
{
    namings().insert(int(naming.kind), naming);
}

std::optional<EditorNaming> editorNamingOf(EntityKind kind)
{
    auto it = namings().constFind(int(kind));
    if (it == namings().cend())
        return std::nullopt;
    return it.value();
}

QStringList registeredLabelPrefixes()
{
    QStringList out;
    // The result follows QHash iteration, so the order of prefixes across kinds is unspecified.
    for (const EditorNaming& n : std::as_const(namings()))
        for (const QString& p : n.labelPrefixes)
            if (!out.contains(p))
                out << p;
    return out;
}

} // namespace orv::binding
