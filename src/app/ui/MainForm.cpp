#include "app/ui/MainForm.h"
#include "host/ui/ItemQuality.h"
#include "base/HourGlass.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/ConnectionStatus.h"
#include "app/ui/CountWheel.h"
#include "app/ui/DataModule.h"
#include "app/ui/HintTiming.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/MainPages.h"
#include "app/ui/MenuShortcutGuard.h"
#include "app/ui/Mnemonics.h"
#include "app/ui/TabKeys.h"
#include "app/ui/WindowGeometry.h"
#include "app/ui/SqlTab.h"
#include "binding/ui/RecoverInterrupted.h"
#include "binding/ui/ScriptPage.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/ui/MeConnectForm.h"
#include "lookup/UsedSpells.h"
#include "translate/ui/FormTranslation.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

namespace orv::app {

namespace {
constexpr int kKeepAliveMs = 60000;
}

TMainForm::TMainForm(TdmMain& dm, QWidget* parent) : QMainWindow(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("MainForm"));
    setProperty("orvTitleIsData", true); // the connection it shows
    setWindowTitle(QStringLiteral("Orvane"));
    resize(1100, 760);

    m_pages = buildMainPages(this, programEditorPages());
    setCentralWidget(m_pages);
    m_sqlTab = new SqlTab(page(QStringLiteral("tsSQL1")), m_conn, dm.logDir());
    statusBar()->setObjectName(QStringLiteral("sbMain"));
    m_connStatus = new ConnectionStatus(statusBar(), m_conn);
    buildMenus();
    buildBrowseSiteMenu();
    new MenuShortcutGuard(this);
    // Ctrl+Tab, Ctrl+PgDown, Ctrl+1 ... between the tabs; access keys in every dialog.
    installTabKeys(this, m_pages);
    new DialogMnemonics(this);

    m_keepAlive = new QTimer(this);
    m_keepAlive->setObjectName(QStringLiteral("Timer1"));
    m_keepAlive->setInterval(kKeepAliveMs);
    connect(m_keepAlive, &QTimer::timeout, this, &TMainForm::keepAlive);
    m_keepAlive->start();
}

TMainForm::~TMainForm()
{
    // Modules hold pointers into the window's controls: release them first.
    m_modules.clear();
    delete m_connStatus; // it filters the errors of actions while it lives
    m_connStatus = nullptr;
}

void TMainForm::forEachModule(const std::function<void(MainFormModule&)>& f)
{
    for (const auto& m : m_modules)
        f(*m);
}

bool TMainForm::create()
{
    // 1. Numbers always use "." whatever the user's locale.
    QLocale::setDefault(QLocale::c());

    // 2. The connection: the command line's, or the one chosen in the connect dialog.
    if (m_startConnection ? !openStartConnection() : !showConnectDialog())
        return false;

    // 3. A silent update check; anything it raises is ignored.
    if (settings::appSettings().autoUpdates) {
        try {
            m_dm.checkForUpdates(false);
        } catch (...) { }
    }

    // 4.
    QCoreApplication::processEvents();
    base::showHourGlassCursor();

    // 5.-8. The editors build their controls, label them, take the settings and prepare
    // their shared data.
    createModules();
    forEachModule([](MainFormModule& m) { m.createControls(); });
    // After every executed script the status bar says how many rows it changed and how long it
    // took.
    for (binding::ScriptPage* script : findChildren<binding::ScriptPage*>())
        connect(script, &binding::ScriptPage::scriptExecuted, this, [this, script](bool ok) {
            if (ok)
                statusBar()->showMessage(script->property("orvLastRun").toString(), 30000);
        });
    updateNotBuiltNotes(m_pages, programEditorPages());
    forEachModule([](MainFormModule& m) { m.setLabels(); });
    loadSettings();
    forEachModule([](MainFormModule& m) { m.prepare(); });
    // 8. The used-spells set, which the client's spell list is filtered by. A damaged file is
    // reported; the ids before its bad line stay.
    guardAction([] { lookup::LoadUsedSpells(); });

    // The size, place and state the window had when it was closed last.
    restoreWindowGeometry(*this, settings::store(), QStringLiteral("MainWindow"));

    // 9. First pages and hint timings.
    m_pages->setCurrentIndex(0);
    installHintTiming();

    // 10. The pages an editor declares hidden were built without their tab.

    // 11. The item quality colours are host::itemQualityColor.
    // 12.-13.
    translate::translateForm(this);
    forEachModule([](MainFormModule& m) { m.translated(); });
    updateCaption();

    // 14. Every page control on its first page; Count edits step with the wheel.
    for (QTabWidget* tabs : findChildren<QTabWidget*>())
        tabs->setCurrentIndex(0);
    installCountWheels();
    m_created = true;
    return true;
}

void TMainForm::createModules()
{
    for (const RegisteredModule& r : registeredModules())
        if (auto m = r.factory(*this))
            m_modules.push_back(std::move(m));
}

void TMainForm::loadSettings()
{
    settings::loadSettings(settings::store(), settings::appSettings());
    m_sqlTab->settingsLoaded();
    forEachModule([](MainFormModule& m) { m.settingsLoaded(); });
}

void TMainForm::saveSettings()
{
    forEachModule([](MainFormModule& m) { m.beforeSaveSettings(); });
    saveWindowGeometry(*this, settings::store(), QStringLiteral("MainWindow"));
    settings::saveSettings(settings::store(), settings::appSettings());
}

settings::SqlSyntaxStyle TMainForm::sqlSyntaxStyle() const
{
    return settings::appSettings().sqlStyle;
}

binding::ScriptLog TMainForm::scriptLog() const
{
    return binding::ScriptLog(m_dm.logDir());
}

void TMainForm::openSite(EntityKind kind, qint64 id)
{
    m_dm.openSiteUrl(kind, id);
}

void TMainForm::openSiteOn(Site site, EntityKind kind, qint64 id)
{
    m_dm.openSiteUrlOn(site, kind, id);
}

QColor TMainForm::itemQualityColor(int quality) const
{
    return host::itemQualityColor(quality);
}

QWidget* TMainForm::page(const QString& objectName) const
{
    return findChild<QWidget*>(objectName);
}

QTabWidget* TMainForm::pageControl(const QString& objectName) const
{
    return findChild<QTabWidget*>(objectName);
}

int TMainForm::installCountWheels(QWidget* root)
{
    return CountWheel::installOn(root ? root : this);
}

QString TMainForm::getDatabaseVersion()
{
    db::Query q(m_conn, QStringLiteral("SELECT * FROM `db_version`"));
    if (q.fieldCount() == 0 || !q.next())
        return QString();
    return q.text(0);
}

void TMainForm::updateCaption()
{
    // The caption is for information only: a world database without `db_version` shows no
    // version instead of failing every action that refreshes the caption.
    QString version;
    if (m_conn.isOpen()) {
        try {
            version = getDatabaseVersion();
        } catch (const db::DbError&) { }
    }
    const db::ConnectParams& p = m_conn.params();
    const QString caption = QStringLiteral("Orvane - Connection: %1:%2 / %3").arg(p.host).arg(p.port).arg(version);
    // The window title is all the task bar needs. No application display name is set: the
    // platform would append it to every window title (" — ..."), and after a reconnect the
    // caption would carry the old connection behind the new one.
    setWindowTitle(caption);
    // A record with edits not executed marks the caption (and its editor's tab).
    updateEditMarks();
}

bool TMainForm::showConnectDialog()
{
    {
        db::TMeConnectForm dialog(m_conn, m_dbNames, settings::store(), this);
        if (dialog.exec() == QDialog::Accepted) {
            // An execution a killed program left unfinished on this database is put right
            // before anything is read from it.
            binding::recoverInterruptedExecutions(m_conn);
            m_connStatus->connected();
            if (m_created)
                forEachModule([](MainFormModule& m) { m.connectionChanged(); });
            return true;
        }
    }
    if (!m_conn.isOpen())
        endProgram();
    return false;
}

bool TMainForm::openStartConnection()
{
    try {
        m_conn.open(m_startConnection->params);
        m_dbNames = db::DatabaseNames();
        m_dbNames.characters = m_startConnection->charactersDatabase;
        binding::recoverInterruptedExecutions(m_conn);
        m_connStatus->connected();
        return true;
    } catch (const db::DbError& e) {
        const QByteArray text =
            QStringLiteral("orvane: cannot connect to %1:%2: %3\n")
                .arg(m_startConnection->params.host, QString::number(m_startConnection->params.port), e.text())
                .toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        std::fflush(stderr);
    }
    m_startConnectionFailed = true;
    endProgram();
    return false;
}

void TMainForm::endProgram()
{
    m_terminating = true;
    m_keepAlive->stop();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TMainForm::keepAlive()
{
    // The ping runs on a thread of its own (a stalled server must not freeze the window);
    // it never reports anything.
    if (m_conn.isOpen())
        m_conn.pingInBackground();
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_created)
        return;
    if (!m_conn.isOpen()) {
        endProgram();
        close();
        return;
    }
    if (m_checkWindow && m_checkWindow->isVisible()) {
        m_checkWindow->raise();
        return;
    }
    // On an editor's first page, the control it names takes the focus.
    const QList<editors::EditorPagesDecl>& editors = programEditorPages();
    const int top = m_pages->currentIndex();
    if (top < 0 || top >= editors.size() || editors.at(top).focus.isEmpty())
        return;
    QTabWidget* tabs = pageControl(editors.at(top).pageControl);
    if (tabs && tabs->currentIndex() == 0)
        if (QWidget* focus = page(editors.at(top).focus))
            focus->setFocus();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    // Exit asks before edits not executed are lost; an ending program (no connection, an
    // uninstall) does not.
    if (m_created && !m_terminating && !m_uninstalled && !confirmDiscardEdits()) {
        event->ignore();
        return;
    }
    m_closed = true;
    m_keepAlive->stop();
    forEachModule([](MainFormModule& m) { m.closing(); });
    m_conn.close();
    // Settings are written only by a window that was set up after a connection, and never
    // after an uninstall.
    if (m_created && !m_uninstalled)
        guardAction([this] { saveSettings(); });
    event->accept();
    // Closing the main window ends the program, whatever other windows are open.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace orv::app
