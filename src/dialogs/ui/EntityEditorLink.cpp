#include "dialogs/ui/EntityEditorLink.h"
#include "host/ui/EditorHost.h"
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

EditorPlace placeOf(EntityKind kind)
{
    switch (kind) {
    case EntityKind::GameObject: return {2, "PageControl4", "edgtentry"};
    case EntityKind::Item: return {3, "PageControl5", "editentry"};
    case EntityKind::Quest: return {0, "PageControl2", "edqtEntry"};
    case EntityKind::Character: return {5, "PageControl8", "edhtguid"};
    default: break;
    }
    return {1, "PageControl3", "edctEntry"};
}

QHash<int, EntryLoader>& loaders()
{
    static QHash<int, EntryLoader> map;
    return map;
}

} // namespace

void setEntryLoader(EntityKind kind, EntryLoader loader)
{
    if (loader)
        loaders().insert(int(kind), std::move(loader));
    else
        loaders().remove(int(kind));
}

void openEntityInEditor(QWidget* from, EntityKind kind, const QString& id)
{
    host::EditorHost* window = host::EditorHost::of(from);
    if (!window)
        return;
    const EditorPlace place = placeOf(kind);
    QString entry = id.trimmed();
    if (kind == EntityKind::GameObject && entry.startsWith(QLatin1Char('-')))
        entry.remove(0, 1);
    window->pageControl1()->setCurrentIndex(place.page);
    if (QTabWidget* pc = window->pageControl(QString::fromLatin1(place.pageControl)))
        pc->setCurrentIndex(1);
    auto* edit = qobject_cast<QLineEdit*>(window->page(QString::fromLatin1(place.entryEdit)));
    if (!edit)
        return;
    edit->setText(entry);
    const EntryLoader loader = loaders().value(int(kind));
    if (loader)
        loader(entry);
}

} // namespace orv::dialogs
