#pragma once
// The searches behind the entity search dialogs (quest givers and takers, items, creatures or
// game objects, page texts), without any widget: which table a dialog looks in, the WHERE
// clause its two filters make, the quester reference the quest editor hands over, and the
// search itself filling a RowList.
//
// The id filter is an exact match on a whole number (any other text is refused before a
// statement is built); the text filter is always a LIKE pattern written by db::likePattern, so no typed
// text can end its literal early.
#include "base/EntityKind.h"
#include <QString>
#include <optional>

namespace orv::db {
class Connection;
}
namespace orv::binding {
class RowList;
}

namespace orv::dialogs {

// The table a search dialog looks in.
struct SearchTarget {
    QString table;                // "item_template"
    QString keyColumn;            // "entry": the row caption
    QString textColumn;           // "name" ("text" for page_text): the row's one cell
    bool negativeCaption = false; // game objects of the creature-or-GO picker: "-" + entry
};

// The kinds of a quest giver or taker, in the order of the quester dialog's choices.
inline constexpr EntityKind kQuesterKinds[] = {EntityKind::Creature, EntityKind::GameObject, EntityKind::Item};

// "creature", "gameobject", "item"; empty for a kind that gives or takes no quests.
QString questerKindText(EntityKind kind);
// The kind of one of those three texts (exact, lower case); nullopt for any other text.
std::optional<EntityKind> questerKindFromText(const QString& text);

// A quester reference "kind,id" split at its first comma. Without a comma the kind is empty
// and the whole text is the id.
struct QuesterReference {
    QString kind;
    QString id;
};
QuesterReference splitQuesterReference(const QString& text);
// "creature,1234".
QString joinQuesterReference(EntityKind kind, const QString& id);

SearchTarget questerTarget(EntityKind kind);
SearchTarget itemTarget();
SearchTarget creatureOrGOTarget(bool gameObject);
SearchTarget pageTextTarget();

// "WHERE (`entry` = <id>) AND (`name` LIKE '%...%')": the id part only when the id text
// (blanks around it removed) is not empty; the text part always, so empty filters give
// "WHERE (`name` LIKE '%%')", every row with a value.
QString searchClause(const SearchTarget& target, const QString& idText, const QString& textFilter);
// "SELECT `entry`, `name` FROM `table` <clause>" (the caption of a game object as "-" + entry
// when the target says so).
QString searchStatement(const SearchTarget& target, const QString& idText, const QString& textFilter);

// Runs the search and puts one row per record into `list`: the caption is the key, cell 1 the
// text column. The list's column captions stay. A failing statement throws db::DbError and
// leaves the list as it was.
void runSearch(db::Connection& conn, const SearchTarget& target, const QString& idText, const QString& textFilter,
               binding::RowList& list);

// The preset of the creature-or-GO picker: the editor's text as an integer V (0 when it is
// none); V >= 1 is a creature, V < 0 a game object, the id is |V|. Nothing for V = 0.
struct CreatureOrGOPreset {
    bool gameObject = false;
    QString id;
};
std::optional<CreatureOrGOPreset> creatureOrGOPreset(const QString& editorText);

// Whether an editor's text presets a picker: neither empty nor "0".
bool isPresetText(const QString& editorText);

} // namespace orv::dialogs
