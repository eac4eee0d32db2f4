// The main window's menus and the actions behind them: reconnect, settings, update check,
// uninstall, about, and the site menu of the search pages.
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/AboutBox.h"
#include "app/ui/DataModule.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/web/Uninstall.h"
#include "checks/ui/WorldCheckForm.h"
#include "editors/kit/ui/OpenableEditor.h"
#include "lookup/SpellListRebuild.h"
#include "lookup/ui/SpellsForm.h"
#include "app/ui/SettingsForm.h"
#include "translate/Messages.h"
#include "translate/ui/FormTranslation.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include "binding/ui/ScriptPage.h"
#include "binding/ui/UndoLastScript.h"
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace orv::app {

namespace {

// Creates a menu item with a Latin-1 caption and an objectName. action() looks items up by that
// name and returns the first match. The default empty shortcut leaves the item without a key.
QAction* addItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

// Adds a top-level menu to the bar; its objectName is taken from the name given.
QMenu* addMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* m = bar->addMenu(QString::fromLatin1(caption));
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

// Loads a record of `kind` into the editor that opens it, as its Edit does, and shows the editor.
void openInEditor(TMainForm& main, const QString& kind, qint64 key)
{
    // Modules are tried in creation order, and the first OpenableEditor whose kindNames contains
    // the kind is used. When no module matches, nothing happens.
    for (const auto& m : main.modules()) {
        auto* e = dynamic_cast<editors::OpenableEditor*>(m.get());
        if (!e || !e->kindNames().contains(kind))
            continue;
        // The top tab holding the editor's page control is selected before the record is loaded,
        // so the record shows on the visible page.
        QTabWidget* pages = main.pageControl1();
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(e->pageControl()))
                pages->setCurrentIndex(i);
        // The key is passed on as decimal text, so 1234 becomes "1234".
        e->openRecordOfKind(kind, QString::number(key));
        // Requests come from the world-check window, so the main window is brought forward after
        // the load.
        main.activateWindow();
        return;
    }
}

// The world checker's window, created the first time and kept with the main window.
checks::TWorldCheckForm* worldCheckForm(TMainForm& main)
{
    // Only direct children are searched, so each main window has at most one form, found again on
    // every call. The openRecord callback is installed only when the form is created.
    auto* form = main.findChild<checks::TWorldCheckForm*>(QString(), Qt::FindDirectChildrenOnly);
    if (!form) {
        form = new checks::TWorldCheckForm(&main);
        // The form is created with the main window as its Qt parent, so it is destroyed with the
        // window the callback refers to. Each open request runs inside guardAction, as the menu
        // handlers do.
        form->setOpenRecord(
            [&main](const QString& kind, qint64 key) { guardAction([&] { openInEditor(main, kind, key); }); });
    }
    return form;
}

} // namespace

// Menus are built in the order File, Settings, Tools, Help. Most handlers run their work through
// guardAction; Exit calls close() directly.
void TMainForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = addMenu(bar, "nFile", "&File");
    // The discard question comes first, so declining it leaves both the connection and the edits
    // untouched. Edits are discarded only when the dialog closes with OK, and the caption is
    // refreshed in either case.
    connect(addItem(file, "nReconnect", "&Reconnect...", QKeySequence(Qt::CTRL | Qt::Key_R)), &QAction::triggered, this,
            [this] {
                guardAction([this] {
                    // The records in the editors belong to the old connection.
                    if (!confirmDiscardEdits())
                        return;
                    if (showConnectDialog())
                        discardEdits();
                    updateCaption();
                });
            });
    connect(
        addItem(file, "nUndoLastScript", "&Undo last executed script", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z)),
        &QAction::triggered, this, [this] {
            // Each ScriptPage is told through its own guardAction call, one page at a time, and
            // only when the undo reports that it ran.
            guardAction([this] {
                // The open editors learn what the undo put back: a record it restored is
                // marked edited (its editors still show the undone edit).
                if (binding::undoLastExecutedScript(m_conn, scriptLog()))
                    for (binding::ScriptPage* page : findChildren<binding::ScriptPage*>())
                        guardAction([page] { page->undoRan(); });
            });
        });
    buildRecentMenu(file);
    // Exit goes through close(), so closeEvent handles anything that must happen before the window
    // ends.
    connect(addItem(file, "nExit", "E&xit"), &QAction::triggered, this, &QWidget::close);

    QMenu* settingsMenu = addMenu(bar, "nSettings", "&Settings");
    // Each item gets Ctrl plus F1..F6. The tag stored in the action's data is 1-based and the
    // handler subtracts 1, so Ctrl+F3 (Language, tag 3) opens settings page 2.
    static const struct {
        const char* name;
        const char* caption;
        Qt::Key key;
    } settingsItems[] = {
        {"nColumns", "&Columns...", Qt::Key_F1},         {"nSite", "Si&te...", Qt::Key_F2},
        {"nLanguage", "&Language...", Qt::Key_F3},       {"nInternet", "&Internet...", Qt::Key_F4},
        {"nPreferences", "&Preferences...", Qt::Key_F5}, {"nDBCDir", "Set &DBC path...", Qt::Key_F6},
    };
    int tag = 1;
    for (const auto& item : settingsItems) {
        QAction* a = addItem(settingsMenu, item.name, item.caption, QKeySequence(Qt::CTRL | item.key));
        a->setData(tag++);
        connect(a, &QAction::triggered, this, [this, a] { showSettingsDialog(a->data().toInt() - 1); });
    }

    QMenu* tools = addMenu(bar, "nTools", "&Tools");
    // The spell list is rebuilt on the current connection. The open spell picker, if instance()
    // returns one, then reloads so it shows the new list.
    connect(addItem(tools, "nRebuildSpellList", "&Rebuild Spell List", QKeySequence(Qt::CTRL | Qt::Key_L)),
            &QAction::triggered, this, [this] {
                guardAction([this] {
                    lookup::RebuildSpellList(m_conn);
                    if (lookup::TSpellsForm* spells = lookup::TSpellsForm::instance())
                        spells->reload();
                });
            });
    // The single world-check form is reused, and each check starts with the connection's current
    // parameters and the configured DBC directory.
    connect(addItem(tools, "nCheckWorld", "Check &World...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)),
            &QAction::triggered, this, [this] {
                guardAction(
                    [this] { worldCheckForm(*this)->startCheck(m_conn.params(), settings::appSettings().dbcDir); });
            });
    connect(addItem(tools, "CheckforUpdates1", "Check for &Updates", QKeySequence(Qt::CTRL | Qt::Key_U)),
            &QAction::triggered, this, [this] { guardAction([this] { m_dm.checkForUpdates(true); }); });
    connect(addItem(tools, "nUninstall", "U&ninstall Program"), &QAction::triggered, this,
            [this] { guardAction([this] { uninstall(); }); });

    QMenu* help = addMenu(bar, "nHelp", "&Help");
    buildHelpItems(help);
    connect(addItem(help, "nAbout", "&About", QKeySequence(Qt::Key_F1)), &QAction::triggered, this,
            [this] { guardAction([this] { showAbout(); }); });
}

// One item is created per site index 0..kSiteCount-1, named "pm" plus the site's name. An item
// only tells browseSiteFromMenu which site was chosen; the button stored by showBrowseSiteMenu
// decides which record opens.
void TMainForm::buildBrowseSiteMenu()
{
    m_browseSite = new QMenu(this);
    m_browseSite->setProperty("orvTextIsData", true); // the sites' own names
    m_browseSite->setObjectName(QStringLiteral("pmBrowseSite"));
    for (int i = 0; i < host::kSiteCount; ++i) {
        const Site site = host::siteFromInt(i);
        QAction* a = m_browseSite->addAction(host::siteName(site));
        a->setObjectName(QStringLiteral("pm") + host::siteName(site));
        connect(a, &QAction::triggered, this,
                [this, site] { guardAction([this, site] { browseSiteFromMenu(site); }); });
    }
}

// findChild searches recursively, so it reaches items inside the menus under the menu bar. It
// returns nullptr when no action has that name.
QAction* TMainForm::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

// Modules save their state first, so the dialog shows current values. On OK the modules reload
// settings, the window is retranslated, the modules are told, and every other top-level window is
// retranslated last. updateCaption runs outside the guarded block, whether or not the dialog was
// accepted.
void TMainForm::showSettingsDialog(int pageIndex)
{
    guardAction([this, pageIndex] {
        // The dialog shows the quest list's columns as they are now.
        forEachModule([](MainFormModule& m) { m.beforeSaveSettings(); });
        if (ui::ShowSettingsDialog(this, pageIndex)) {
            forEachModule([](MainFormModule& m) { m.settingsLoaded(); });
            translate::translateForm(this);
            forEachModule([](MainFormModule& m) { m.translated(); });
            // The long-lived windows (check window, spell and area pickers) change language too.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != this)
                    translate::translateForm(w);
        }
    });
    updateCaption();
}

// The button is kept in a QPointer, so if it is destroyed before an item is chosen,
// browseSiteFromMenu sees null and does nothing. The menu pops up at the button's top-right
// corner, which is why the point is (width, 0).
void TMainForm::showBrowseSiteMenu(QAbstractButton* invoker)
{
    if (!invoker)
        return;
    m_browseInvoker = invoker;
    m_browseSite->popup(invoker->mapToGlobal(QPoint(invoker->width(), 0)));
}

void TMainForm::browseSiteFromMenu(Site site)
{
    // The invoking button names the kind of record and the list whose selected row is opened.
    if (!m_browseInvoker)
        return;
    const auto kind = EntityKind(m_browseInvoker->property("siteKind").toInt());
    const QString list = m_browseInvoker->property("siteList").toString();
    // The list is found by the objectName held in the button's siteList property. A missing list,
    // or one with no selection, ends the call quietly.
    QWidget* view = page(list);
    if (!view)
        return;
    const std::optional<QString> caption = selectedRowCaption(view);
    if (!caption)
        return;
    bool ok = false;
    // The caption is trimmed before parsing, so " 42 " gives 42. Text that is not a whole number,
    // such as "Boar", raises OrvError instead.
    const qint64 id = caption->trimmed().toLongLong(&ok);
    if (!ok)
        throw OrvError(QStringLiteral("'%1' is not a valid integer value").arg(*caption));
    m_dm.openSiteUrlOn(site, kind, id);
}

// The tree and list widget cases are tested before the generic item view because both are item
// views too; in each case the first selected item is used. For other views the row of the first
// selected index is read in column 0, so a cell selected in column 3 still yields the first
// column's text.
std::optional<QString> TMainForm::selectedRowCaption(QWidget* list)
{
    if (auto* tree = qobject_cast<QTreeWidget*>(list)) {
        const QList<QTreeWidgetItem*> sel = tree->selectedItems();
        if (sel.isEmpty())
            return std::nullopt;
        return sel.first()->text(0);
    }
    if (auto* lw = qobject_cast<QListWidget*>(list)) {
        const QList<QListWidgetItem*> sel = lw->selectedItems();
        if (sel.isEmpty())
            return std::nullopt;
        return sel.first()->text();
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(list)) {
        QItemSelectionModel* sm = view->selectionModel();
        if (!sm || !sm->hasSelection())
            return std::nullopt;
        const QModelIndex cell = sm->selectedIndexes().value(0);
        if (!cell.isValid())
            return std::nullopt;
        return cell.sibling(cell.row(), 0).data(Qt::DisplayRole).toString();
    }
    return std::nullopt;
}

// Nothing is removed unless the user answers Yes. Subkeys such as lvSearchItem\Columns are deleted
// before their parent keys. The data files are removed next. Then m_uninstalled is set for the
// entry, writing settings at the end is switched off, and the window closes.
void TMainForm::uninstall()
{
    const QString caption =
        translate::sectionText(translate::SectionMain, QStringLiteral("UninstallCaption"), QStringLiteral("Uninstall"));
    if (interaction().confirmWithCaption(caption, msg(140)) != Answer::Yes)
        return;
    settings::SettingsStore& store = settings::store();
    for (const char* key : {"lvSearchItem\\Columns", "lvSearchItem\\Sort", "lvSearchItem", "QuestList",
                            "servers\\localhost", "servers", ""})
        store.deleteKey(QString::fromLatin1(key));
    removeProgramDataFiles(m_dm.programDir());
    // The program ends at once without writing any setting; the entry removes the executable
    // after the end.
    m_uninstalled = true;
    m_dm.setWriteSettingsAtEnd(false);
    close();
}

void TMainForm::showAbout()
{
    // getDatabaseVersion runs before the box is built and raises when its query fails, so in that
    // case no box is shown.
    TAboutBox about(getDatabaseVersion(), this);
    about.exec();
}

} // namespace orv::app
