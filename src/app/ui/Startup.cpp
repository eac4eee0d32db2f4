/*
 * Builds the program's long-lived objects in a fixed order, tears them down in the reverse order
 * and runs the message loop. The main form is created before the spell, check and area windows.
 * After an uninstall, every object is destroyed before the executable is removed.
 */
#include "app/ui/Startup.h"
#include "app/ui/DataModule.h"
#include "app/ui/MainForm.h"
#include "app/ui/WaitCursor.h"
#include "app/web/Uninstall.h"
#include "editors/quest/ui/CheckForm.h"
#include "lookup/ui/AreaTableForm.h"
#include "lookup/ui/SpellsForm.h"
#include "translate/ui/FormTranslation.h"
#include <QApplication>

namespace orv::app {

Program::Program(const QString& programDir, const std::optional<ConnectOptions>& connectTo)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Orvane"));
    WaitCursor::installAsHourGlass();
    m_dm = std::make_unique<TdmMain>(programDir);
    m_main = std::make_unique<TMainForm>(*m_dm);
    m_main->create(connectTo);
    m_spells = std::make_unique<lookup::TSpellsForm>();
    m_check = std::make_unique<quest::TCheckForm>();
    // The main form is given the check window right after it exists, before the conditional show
    // below.
    m_main->setCheckWindow(m_check.get());
    // The check window's creation shows the main window when the connection is open.
    if (m_main->connection().isOpen()) {
        translate::translateForm(m_check.get());
        m_main->show();
    }
    m_area = std::make_unique<lookup::TAreaTableForm>();
}

Program::~Program()
{
    m_area.reset();
    m_check.reset();
    m_spells.reset();
    m_main.reset();
    m_dm.reset();
    // Runs after every object is gone; it does nothing when no wait cursor is shown.
    WaitCursor::instance().revert();
}

bool Program::isEnding() const
{
    return m_main->isTerminating();
}

int Program::run()
{
    int code = 0;
    // A start that is already ending skips the loop and returns 0.
    if (!isEnding())
        code = QApplication::exec();
    if (m_main->isUninstalled()) {
        // Copied first because the data module that holds it is destroyed just below.
        const QString dir = m_dm->programDir();
        m_area.reset();
        m_check.reset();
        m_spells.reset();
        m_main.reset();
        m_dm.reset();
        removeExecutable(QCoreApplication::applicationFilePath(), dir);
    }
    return code;
}

} // namespace orv::app
