/*
 * Keeps one entry loader per entity kind and opens an entity in its editor page of the main
 * window. The editor place of a kind comes from editorPlaceOf. Navigation switches the top page,
 * then the record tab, then fills the entry editor, and only then calls the loader that editor
 * registered.
 */
#include "dialogs/ui/EntityEditorLink.h"
#include "dialogs/EditorPlaces.h"
#include "host/ui/EditorHost.h"
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>

namespace orv::dialogs {

namespace {

QHash<int, EntryLoader>& loaders()
{
    // A function-local static, created on first use, so registration works from any editor's
    // constructor whatever the start-up order.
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
    const std::optional<EditorPlace> place = editorPlaceOf(kind);
    if (!place)
        return;
    QString entry = id.trimmed();
    // For kinds with unsigned entries, one leading '-' is dropped: "-12" opens entry 12.
    if (place->unsignedEntry && entry.startsWith(QLatin1Char('-')))
        entry.remove(0, 1);
    QTabWidget* top = window->pageControl1();
    // The registered page may sit deeper than the top tab widget's pages. The loop walks up its
    // parents until it meets the widget that is one of those pages, or runs out of parents.
    for (QWidget* w = window->page(place->topPage.value); w && top; w = w->parentWidget()) {
        if (top->indexOf(w) >= 0) {
            top->setCurrentWidget(w);
            break;
        }
    }
    if (QTabWidget* pc = window->pageControl(place->pageControl.value))
        pc->setCurrentIndex(place->recordPage);
    auto* edit = qobject_cast<QLineEdit*>(window->page(place->entryEdit.value));
    if (!edit)
        return;
    edit->setText(entry);
    // value() returns a copy of the function. A loader that replaces or removes its own
    // registration while running does not destroy the function being called.
    const EntryLoader loader = loaders().value(int(kind));
    if (loader)
        loader(entry);
}

} // namespace orv::dialogs
