#pragma once
// TMainForm: the main window. A frame holding the tab structure every editor fills, the main
// menu, the caption, the keep-alive timer, the SQL tab and the site menu; it owns the one
// database connection `MyMangosConnection` and the state the editors share. The editors are
// MainFormModules (host/ui/MainFormModule.h) created with the window; they reach it only through
// its EditorHost side.
#include "db/Connection.h"
#include "db/ConnectionOptions.h"
#include "db/Profiles.h"
#include "host/WebLinks.h"
#include "host/ui/EditorHost.h"
#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QAction;
class QMenu;
class QTabWidget;
class QTimer;

namespace orv::settings {
enum class SqlSyntaxStyle;
}
namespace orv::binding {
class EditTracker;
}

namespace orv::app {

using host::MainFormModule;
using host::Site;
class SqlTab;
class ConnectionStatus;
class RecentRecords;
class TdmMain;

class TMainForm : public QMainWindow, public host::EditorHost {
    Q_OBJECT
public:
    // Builds the frame (pages, menus, SQL tab, timer). The start-up steps run in create().
    explicit TMainForm(TdmMain& dm, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The creation handler: decimal separator, connect dialog, silent update check, modules,
    // LoadSettings, first pages, hidden vendor/trainer pages, translation, caption, Count
    // wheels. Returns false when the connect dialog was cancelled (the program then ends when
    // no connection is open).
    bool create();
    // Connect there in create() instead of showing the connect dialog. When that fails, the
    // server's text goes to standard error and the program ends.
    void setStartConnection(const db::CommandLineConnection& where) { m_startConnection = where; }
    bool startConnectionFailed() const { return m_startConnectionFailed; }
    // The connect dialog was cancelled with no connection open: the program is ending.
    bool isTerminating() const { return m_terminating; }
    // "Uninstall Program" ran: the executable is to be removed once the program has ended.
    bool isUninstalled() const { return m_uninstalled; }

    // --- shared state the editors use -------------------------------------------------------
    TdmMain& dm() const { return m_dm; }
    db::Connection& connection() override { return m_conn; } // MyMangosConnection
    const db::DatabaseNames& databaseNames() const { return m_dbNames; }
    db::DatabaseNames& databaseNames() { return m_dbNames; }
    // The characters database's name; its tables are written db::qualifiedName(name, table).
    QString charactersDatabase() const override { return m_dbNames.characters; }
    settings::SqlSyntaxStyle sqlSyntaxStyle() const override;
    QWidget* hostWindow() override { return this; }
    binding::ScriptLog scriptLog() const override;
    void openSite(EntityKind kind, qint64 id) override;
    void openSiteOn(Site site, EntityKind kind, qint64 id) override;
    // Colour of an item quality 0..6 (grey, black, green, blue, purple, orange, gold); black
    // for any other quality.
    QColor itemQualityColor(int quality) const;

    // A page, page control or any control of the window by objectName (nullptr when none).
    QWidget* page(const QString& objectName) const override;
    QTabWidget* pageControl(const QString& objectName) const override;
    QTabWidget* pageControl1() const override { return m_pages; }
    // The window's modules, in creation order; module<T>() finds one by type.
    const std::vector<std::unique_ptr<MainFormModule>>& modules() const override { return m_modules; }
    // The quest-check window (brought to the front when the main window is activated).
    void setCheckWindow(QWidget* w) { m_checkWindow = w; }

    // --- operations of the frame -------------------------------------------------------------
    // The window title "Orvane - Connection: host:port / version".
    void updateCaption();
    // The first column of the first row of `db_version`, empty without a row. A failing query
    // (no such table) raises.
    QString getDatabaseVersion();
    // Shows the connect dialog; true when it closed with OK. Cancelled without an open
    // connection, the program ends.
    bool showConnectDialog();
    // The connection of the command line; false (and the program ending) when it failed.
    bool openStartConnection();
    // Settings dialog on page 0..5, then the caption.
    void showSettingsDialog(int page);
    // The site menu `pmBrowseSite` at the top-right corner of `invoker` (btBrowseQuestPopup,
    // btBrowseCreaturePopup, btBrowseGOPopup, btBrowseItemPopup). The invoker's properties
    // "siteKind" (an EntityKind) and "siteList" (the result list's objectName) say what a chosen
    // site opens.
    void showBrowseSiteMenu(QAbstractButton* invoker) override;
    // The handler of the site menu's items: the selected row of the invoker's list.
    void browseSiteFromMenu(Site site);
    // Uninstall: settings, data files, then the program ends (the executable is removed by
    // the entry after the end).
    void uninstall();
    void showAbout();
    // The Count wheel on every Count edit under `root` (the whole window when nullptr).
    int installCountWheels(QWidget* root = nullptr);
    // Caption (first cell) of the selected row of a list (QTreeWidget, QListWidget or any
    // item view); nullopt when no row is selected.
    static std::optional<QString> selectedRowCaption(QWidget* list);

    // --- edits not executed (MainFormEdits.cpp) ------------------------------------------------
    // While `edits` has edits, the tab of the page `pageName` (a page of PageControl1) and the
    // window caption start with an asterisk; Reconnect and Exit ask before discarding them.
    void trackEdits(binding::EditTracker* edits, const QString& pageName) override;
    // Asks for every record with edits (Yes discards, No keeps them); true when none was kept.
    bool confirmDiscardEdits();
    // Whether any tracked record has edits.
    bool hasEdits() const;

    QAction* action(const QString& objectName) const;
    QMenu* browseSiteMenu() const { return m_browseSite; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    // The Help menu's manual and shortcut list, File > Recent, the keys between tabs
    // (MainFormHelp.cpp).
    void buildHelpItems(QMenu* help);
    void buildRecentMenu(QMenu* file);
    void openRecent(const QString& kind, const QString& key);
    void buildBrowseSiteMenu();
    void createModules();
    void loadSettings();
    void saveSettings();
    void keepAlive();
    void endProgram();
    void forEachModule(const std::function<void(MainFormModule&)>& f);
    // The asterisks of the caption and of the tracked pages' tabs.
    void updateEditMarks();
    // After a reconnect: the records of the old connection are emptied.
    void discardEdits();

    TdmMain& m_dm;
    db::Connection m_conn;
    db::DatabaseNames m_dbNames;
    QTabWidget* m_pages = nullptr;
    SqlTab* m_sqlTab = nullptr;
    ConnectionStatus* m_connStatus = nullptr;
    RecentRecords* m_recent = nullptr;
    QTimer* m_keepAlive = nullptr;
    QMenu* m_browseSite = nullptr;
    QPointer<QAbstractButton> m_browseInvoker;
    QPointer<QWidget> m_checkWindow;
    std::vector<std::unique_ptr<MainFormModule>> m_modules;
    struct TrackedEdits {
        QPointer<QObject> tracker;
        QString page;
    };
    std::vector<TrackedEdits> m_edits;
    bool m_created = false;
    bool m_terminating = false;
    std::optional<db::CommandLineConnection> m_startConnection;
    bool m_startConnectionFailed = false;
    bool m_uninstalled = false;
    bool m_closed = false;
};

} // namespace orv::app
