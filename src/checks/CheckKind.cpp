/*
 * Maps each check kind to its command-line name through one table, and that table's row order is
 * also the order allCheckKinds() returns.
 */
#include "checks/CheckKind.h"

namespace orv::checks {

namespace {
struct KindName {
    CheckKind kind;
    const char* name;
};
constexpr KindName kKinds[] = {
    {CheckKind::Creature, "creature"}, {CheckKind::GameObject, "gameobject"}, {CheckKind::Item, "item"},
    {CheckKind::Quest, "quest"},       {CheckKind::EventAI, "eventai"},       {CheckKind::Loot, "loot"},
    {CheckKind::Vendor, "vendor"},     {CheckKind::Trainer, "trainer"},       {CheckKind::Spawn, "spawn"},
    {CheckKind::PageText, "pagetext"}, {CheckKind::GameEvent, "gameevent"},
};
} // namespace

const QList<CheckKind>& allCheckKinds()
{
    // The list is built once, on the first call, from the table, so adding a row to kKinds makes
    // the new kind appear here as well.
    static const QList<CheckKind> kinds = [] {
        QList<CheckKind> list;
        for (const KindName& k : kKinds)
            list << k.kind;
        return list;
    }();
    return kinds;
}

QString checkKindName(CheckKind kind)
{
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    // A kind with no row in the table gives a null string.
    return QString();
}

std::optional<CheckKind> checkKindOfName(const QString& name)
{
    // The comparison ignores case, so "EventAI" and "eventai" both give EventAI; the first match
    // in table order wins.
    for (const KindName& k : kKinds)
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.kind;
    return std::nullopt;
}

} // namespace orv::checks
