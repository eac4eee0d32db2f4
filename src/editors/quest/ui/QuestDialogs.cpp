/*
 * Thin functions that join the quest editor to the shared dialogs and to the check window.
 */
#include "editors/quest/ui/QuestDialogs.h"
#include "binding/RowList.h"
#include "dialogs/LootedFrom.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "dialogs/ui/SearchDialogs.h"
#include "editors/quest/ui/CheckForm.h"
#include "host/ui/EditorHost.h"

namespace orv::quest {

std::optional<QuesterRef> pickQuester(QWidget* parent, db::Connection& conn, const QString& reference)
{
    const std::optional<dialogs::QuesterPick> picked = dialogs::TWhoQuestForm::pick(parent, conn, reference);
    if (!picked)
        return std::nullopt;
    // The picked kind is turned back into text, the form the giver and taker rows hold.
    return QuesterRef{dialogs::questerKindText(picked->kind), picked->id};
}

void loadLootedFrom(db::Connection& conn, binding::RowList& list, const QString& entry)
{
    dialogs::loadLootedFrom(conn, list, entry);
}

void openQuesterInEditor(host::EditorHost& host, const QString& kind, const QString& id)
{
    // A kind text that maps to no entity kind opens nothing.
    if (const std::optional<EntityKind> k = dialogs::questerKindFromText(kind))
        dialogs::openEntityInEditor(host.hostWindow(), *k, id);
}

void checkQuest(host::EditorHost& host, const std::optional<QString>& selectedCaption)
{
    // The service is used when the host has it; otherwise the window is used directly with the
    // host's connection parameters, and with neither nothing happens.
    if (QuestCheckService* service = host.module<QuestCheckService>())
        service->checkQuest(selectedCaption);
    else if (TCheckForm* form = QuestCheckService::window())
        form->checkQuest(host.connection().params(), selectedCaption);
}

void checkAllQuests(host::EditorHost& host, const QStringList& captions)
{
    if (QuestCheckService* service = host.module<QuestCheckService>())
        service->checkAllQuests(captions);
    else if (TCheckForm* form = QuestCheckService::window())
        form->checkAllQuests(host.connection().params(), captions);
}

} // namespace orv::quest
