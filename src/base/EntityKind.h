#pragma once
// The kinds of record the editors open. One list for every place that names a kind: clearing
// and default-filling editors, the site links, the search dialogs' Edit, the editors' script
// pages. The values are stored (site-menu properties) and must not change.
namespace orv {

enum class EntityKind { Creature = 0, Item = 1, GameObject = 2, Quest = 3, Character = 4 };

} // namespace orv
