#include "dialogs/ui/EntityEditorLink.h"
#include "app/ui/MainForm.h"
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>

namespace orv::dialogs {

namespace {

struct EditorPlace {
    int page;                   // index in PageControl1
    const char* pageControl;    // the editor's own page control
    const char* entryEdit;
};

EditorPlace placeOf(QuesterKind kind)
{
    switch (kind) {
    case QuesterKind::GameObject: return {2, "PageControl4", "edgtentry"};
    case QuesterKind::Item: return {3, "PageControl5", "editentry"};
    case QuesterKind::Creature: break;
    }
    return {1, "PageControl3", "edctEntry"};
}

QHash<int, EntryLoader>& loaders()
{
    static QHash<int, EntryLoader> map;
    return map;
}

} // namespace

void setEntryLoader(QuesterKind kind, EntryLoader loader)
{
    if (loader)
        loaders().insert(int(kind), std::move(loader));
    else
        loaders().remove(int(kind));
}

app::TMainForm* mainFormOf(QWidget* from)
{
    for (QWidget* w = from; w; w = w->parentWidget())
        if (auto* main = qobject_cast<app::TMainForm*>(w->window()))
            return main;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<app::TMainForm*>(w))
            return main;
    return nullptr;
}

void openEntityInEditor(QWidget* from, QuesterKind kind, const QString& id)
{
    app::TMainForm* main = mainFormOf(from);
    if (!main)
        return;
    const EditorPlace place = placeOf(kind);
    QString entry = id.trimmed();
    if (kind == QuesterKind::GameObject && entry.startsWith(QLatin1Char('-')))
        entry.remove(0, 1);
    main->pageControl1()->setCurrentIndex(place.page);
    if (QTabWidget* pc = main->pageControl(QString::fromLatin1(place.pageControl)))
        pc->setCurrentIndex(1);
    auto* edit = qobject_cast<QLineEdit*>(main->page(QString::fromLatin1(place.entryEdit)));
    if (!edit)
        return;
    edit->setText(entry);
    const EntryLoader loader = loaders().value(int(kind));
    if (loader)
        loader(entry);
}

} // namespace orv::dialogs
