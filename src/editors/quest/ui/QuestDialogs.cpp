#include "editors/quest/ui/QuestDialogs.h"
#include "app/ui/MainForm.h"
#include "binding/RowList.h"
#include "dialogs/LootedFrom.h"
#include "editors/quest/ui/CheckForm.h"
#include <QLineEdit>
#include <QTabWidget>

namespace orv::quest {

std::optional<QuesterRef> pickQuester(QWidget*, db::Connection&, const QString&)
{
    // The quester dialog is not part of the program yet: nothing is picked.
    return std::nullopt;
}

void loadLootedFrom(db::Connection& conn, binding::RowList& list, const QString& entry)
{
    dialogs::loadLootedFrom(conn, list, entry);
}

void openQuesterInEditor(app::TMainForm& main, const QString& kind, const QString& id)
{
    struct Target { const char* kind; int page; const char* pageControl; const char* entry; };
    static const Target targets[] = {
        {"creature", 1, "PageControl3", "edctEntry"},
        {"gameobject", 2, "PageControl4", "edgtentry"},
        {"item", 3, "PageControl5", "editentry"},
    };
    for (const Target& t : targets) {
        if (kind != QLatin1String(t.kind))
            continue;
        main.pageControl1()->setCurrentIndex(t.page);
        if (QTabWidget* tabs = main.pageControl(QString::fromLatin1(t.pageControl)))
            tabs->setCurrentIndex(1);
        if (auto* entry = qobject_cast<QLineEdit*>(main.page(QString::fromLatin1(t.entry))))
            entry->setText(id);
    }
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
