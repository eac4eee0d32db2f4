/*
 * Gathers a window's keyboard shortcuts into rows of keys, action and place, and shows them in a
 * tree. shortcutsOf reads the window's QActions that have shortcuts (placed by the menu that owns
 * them), then its QShortcut objects (placed by their parent's tab page), then a fixed table of
 * keys that lists and dialogs take. Every text goes through the translation, with its English
 * wording as the fallback. TShortcutsForm fills its list once, when it is built.
 */
#include "app/ui/ShortcutsForm.h"
#include "translate/Translate.h"
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::app {

namespace {

QString text(const char* key, const char* english)
{
    return translate::sectionText(translate::SectionMain, QString::fromLatin1(key), QString::fromLatin1(english));
}

// A caption as a sentence: without its access key and the dots of a dialog.
QString plain(QString caption)
{
    // "&&" stands for a literal ampersand, so it is parked on a \x01 marker while the lone
    // access-key ampersands are removed, then restored: "Save &As..." becomes "Save As", and
    // "R&&D" becomes "R&D".
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (caption.endsWith(QLatin1String("...")))
        caption.chop(3);
    return caption;
}

// Empty sequences are skipped, and the rest are joined as "Ctrl+S, F2" in the platform's native
// spelling.
QString keysOf(const QList<QKeySequence>& keys)
{
    QStringList out;
    for (const QKeySequence& k : keys)
        if (!k.isEmpty())
            out << k.toString(QKeySequence::NativeText);
    return out.join(QLatin1String(", "));
}

// The page or tab a shortcut of a page belongs to: its nearest ancestor that is a tab page.
QString placeOf(QWidget* w)
{
    // A QTabWidget keeps its pages inside an internal stacked widget, so a page's grandparent is
    // the tab widget; indexOf confirms that p is really one of its pages. An empty string means no
    // ancestor is a tab page.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
            const int i = tabs->indexOf(p);
            if (i >= 0)
                return plain(tabs->tabText(i));
        }
    return QString();
}

} // namespace

QList<ShortcutEntry> shortcutsOf(QWidget* window)
{
    QList<ShortcutEntry> out;
    // The menus, in their order.
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->shortcuts().isEmpty() || a->isSeparator())
            continue;
        QString where;
        // The first QMenu among the action's QObject ancestors names the place; an action outside
        // any menu gets an empty place.
        for (QObject* p = a->parent(); p; p = p->parent())
            if (auto* menu = qobject_cast<QMenu*>(p)) {
                where = text("ShortcutsMenu", "%1 menu").arg(plain(menu->title()));
                break;
            }
        out.append({keysOf(a->shortcuts()), plain(a->text()), where});
    }
    // The window's own keys and those of its pages.
    auto* pageControl1 = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    for (QShortcut* s : window->findChildren<QShortcut*>()) {
        if (s->key().isEmpty())
            continue;
        // The description falls back from "orvShortcutHelp" to the What's This text and then to
        // the object name. It then serves as the English fallback for the key
        // "Shortcut.<objectName>", so shortcuts that share an object name share one translation.
        QString what = s->property("orvShortcutHelp").toString();
        if (what.isEmpty())
            what = s->whatsThis().isEmpty() ? s->objectName() : s->whatsThis();
        what = text(("Shortcut." + s->objectName().toLatin1()).constData(), what.toUtf8().constData());
        const QVariant tab = s->property("orvShortcutTab");
        if (tab.isValid() && pageControl1)
            what = what.arg(plain(pageControl1->tabText(tab.toInt())));
        QWidget* parent = qobject_cast<QWidget*>(s->parent());
        // Only shortcuts parented directly to the window count as main-window keys; the others are
        // placed by their tab page.
        const QString where = parent == window ? text("ShortcutsEverywhere", "Main window") : placeOf(parent);
        out.append({keysOf({s->key()}), what, where});
    }
    // What lists, pickers and dialogs do with the keys everywhere.
    const struct {
        const char* keys;
        const char* key;
        const char* what;
        const char* where;
    } general[] = {
        {"Enter", "ShortcutPick", "Pick the row (also a double click)", "Pickers, drop-down lists, search results"},
        {"Esc", "ShortcutClose", "Close without a change", "Pickers, drop-down lists, dialogs"},
        {"Enter", "ShortcutSideButton", "Open the picker of a field with a side button", "Editor pages"},
        {"Ctrl+C", "ShortcutCopyCells", "Copy the selected cells as tab-separated text", "SQL tab"},
        {"Alt+letter", "ShortcutMnemonic", "The control whose caption has that letter underlined", "Dialogs, menus"},
    };
    // Each fixed row's place is translated under its key plus "Where", e.g. "ShortcutPickWhere".
    for (const auto& g : general)
        out.append({QString::fromLatin1(g.keys), text(g.key, g.what),
                    text((QByteArray(g.key) + "Where").constData(), g.where)});
    return out;
}

TShortcutsForm::TShortcutsForm(QWidget* window, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShortcutsForm"));
    setWindowTitle(text("ShortcutsCaption", "Keyboard Shortcuts"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvShortcuts"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {text("lvShortcuts.0", "Keys"), text("lvShortcuts.1", "Action"), text("lvShortcuts.2", "Where")});
    for (const ShortcutEntry& e : shortcutsOf(window))
        new QTreeWidgetItem(m_list, {e.keys, e.action, e.where});
    for (int c = 0; c < 3; ++c)
        m_list->resizeColumnToContents(c);
    auto* close = new QPushButton(text("btShortcutsClose", "&Close"), this);
    close->setObjectName(QStringLiteral("btClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_list, 1);
    lay->addWidget(close, 0, Qt::AlignRight);
    resize(760, 560);
}

} // namespace orv::app
