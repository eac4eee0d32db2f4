#pragma once
// The kinds of record the world checker checks, as `orvane-cli check --kind` names them.
#include <QList>
#include <QString>
#include <optional>

namespace orv::checks {

enum class CheckKind { Creature, GameObject, Item, Quest, EventAI, Loot, Vendor, Trainer, Spawn, PageText, GameEvent };

// Every kind, in the order the checker runs them.
const QList<CheckKind>& allCheckKinds();
// "creature", "gameobject", ... (the command-line names).
QString checkKindName(CheckKind kind);
// The kind of a command-line name (letter case ignored); nothing for an unknown name.
std::optional<CheckKind> checkKindOfName(const QString& name);

} // namespace orv::checks
