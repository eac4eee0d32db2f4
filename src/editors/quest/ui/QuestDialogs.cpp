#include "editors/quest/ui/QuestDialogs.h"
#include "app/ui/MainForm.h"
#include "binding/RowList.h"
#include "dialogs/LootedFrom.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "dialogs/ui/SearchDialogs.h"
#include "editors/quest/ui/CheckForm.h"

namespace orv::quest {

std::optional<QuesterRef> pickQuester(QWidget* parent, db::Connection& conn, const QString& reference)
{
    const std::optional<dialogs::QuesterPick> picked = dialogs::TWhoQuestForm::pick(parent, conn, reference);
    if (!picked)
        return std::nullopt;
    return QuesterRef{dialogs::questerKindText(picked->kind), picked->id};
}

void loadLootedFrom(db::Connection& conn, binding::RowList& list, const QString& entry)
{
    dialogs::loadLootedFrom(conn, list, entry);
}

void openQuesterInEditor(app::TMainForm& main, const QString& kind, const QString& id)
{
    if (const std::optional<dialogs::QuesterKind> k = dialogs::questerKindFromText(kind))
        dialogs::openEntityInEditor(&main, *k, id);
}

void checkQuest(app::TMainForm& main, const std::optional<QString>& selectedCaption)
{
    if (QuestCheckService* service = main.module<QuestCheckService>())
        service->checkQuest(selectedCaption);
    else if (TCheckForm* form = QuestCheckService::window())
        form->checkQuest(main.connection().params(), selectedCaption);
}

void checkAllQuests(app::TMainForm& main, const QStringList& captions)
{
    if (QuestCheckService* service = main.module<QuestCheckService>())
        service->checkAllQuests(captions);
    else if (TCheckForm* form = QuestCheckService::window())
        form->checkAllQuests(main.connection().params(), captions);
}

} // namespace orv::quest
