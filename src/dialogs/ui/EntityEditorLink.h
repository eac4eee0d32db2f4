#pragma once
// Opening a creature, game object, item or quest in its editor page of the main window: the
// Edit buttons of the search dialogs, the double-click on a quest giver or taker row and on a
// quest of an entity's involvement lists.
//
// The main window's top page control switches to the editor's page, the editor's page control
// to its record tab, the id goes into the entry editor (the places each editor registered,
// dialogs/EditorPlaces.h) and the editor's loader runs. An editor registers the loader its
// entry side button uses:
//     setEntryLoader(EntityKind::Creature, [this](const QString& entry) { loadCreature(entry); });
// Until an editor has registered one, or when its entry editor does not exist, only the pages
// switch (and the entry is filled when it exists).
#include "dialogs/EntitySearch.h"
#include <functional>

class QWidget;

namespace orv::dialogs {

using EntryLoader = std::function<void(const QString& entry)>;
// Replaces the loader of a kind (an empty function removes it).
void setEntryLoader(EntityKind kind, EntryLoader loader);

// Opens the entity in the window (host/ui/EditorHost.h) of `from`; nothing happens without one
// or when no editor registered a place for the kind.
void openEntityInEditor(QWidget* from, EntityKind kind, const QString& id);

} // namespace orv::dialogs
