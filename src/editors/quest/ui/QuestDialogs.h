#pragma once
// What the quest editor asks of the search dialogs, the quest checker and the other editors,
// one function each, so the editor does not depend on how they are built.
#include "editors/quest/QuestSearch.h"
#include <QStringList>
#include <optional>

class QWidget;

namespace orv::host {
class EditorHost;
}
namespace orv::binding {
class RowList;
}
namespace orv::db {
class Connection;
}

namespace orv::quest {

// The quester dialog (TWhoQuestForm) over `parent`, preset with the quester reference
// `reference` when it is not empty; the picked kind and id when it closed with OK.
std::optional<QuesterRef> pickQuester(QWidget* parent, db::Connection& conn, const QString& reference);

// LoadLootedFrom: every loot and vendor row that yields the item `entry` into `list`.
void loadLootedFrom(db::Connection& conn, binding::RowList& list, const QString& entry);

// Opens a creature, game object or item in its editor page with `id` in its entry editor.
void openQuesterInEditor(host::EditorHost& host, const QString& kind, const QString& id);

// Check Quest (the selected row's caption, nothing when none) and Check All Quests (every
// row's caption, in list order).
void checkQuest(host::EditorHost& host, const std::optional<QString>& selectedCaption);
void checkAllQuests(host::EditorHost& host, const QStringList& captions);

} // namespace orv::quest
