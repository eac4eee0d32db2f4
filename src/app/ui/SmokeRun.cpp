/*
 * Drives start-up without a person. A 20 ms timer looks for the visible connect dialog and presses
 * Connect once, and finish then judges whether the main window came up with an open connection.
 * Messages go to standard error through PrintingInteraction, whose error count also decides the
 * exit status.
 */
#include "app/ui/SmokeRun.h"
#include "base/UserInteraction.h"
#include "app/ui/MainForm.h"
#include "app/ui/Startup.h"
#include "db/ui/MeConnectForm.h"
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace orv::app {

// Answers every question with Yes and prints every message on the standard error.
class PrintingInteraction : public RecordingInteraction {
public:
    void information(const QString& text) override { print("information", text); }
    void warning(const QString& text) override { print("warning", text); }
    void error(const QString& text) override
    {
        ++errors;
        print("error", text);
    }
    int errors = 0;

private:
    void print(const char* kind, const QString& text)
    {
        // Every message, whatever its kind, is also recorded through the base class's information.
        RecordingInteraction::information(text);
        std::fprintf(stderr, "orvane --smoke: %s: %s\n", kind, qPrintable(text));
    }
};

SmokeRun::SmokeRun(const QElapsedTimer& sinceStart)
    : m_sinceStart(sinceStart), m_interaction(std::make_unique<PrintingInteraction>())
{
    setInteraction(m_interaction.get());
    m_poll = new QTimer(this);
    m_poll->setInterval(20);
    connect(m_poll, &QTimer::timeout, this, &SmokeRun::watch);
    m_poll->start();
}

SmokeRun::~SmokeRun()
{
    // Uninstalls the interaction before m_interaction is destroyed with the members, so
    // interaction() never points at a freed object.
    setInteraction(nullptr);
}

void SmokeRun::watch()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<db::TMeConnectForm*>(w);
        if (!dialog || !dialog->isVisible())
            continue;
        auto* connectButton = dialog->findChild<QPushButton*>(QStringLiteral("btConnect"));
        auto* cancelButton = dialog->findChild<QPushButton*>(QStringLiteral("btCancel"));
        // Without both buttons the dialog is left alone, and the next tick looks again.
        if (!connectButton || !cancelButton)
            return;
        // Seeing the dialog again after Connect was pressed counts as a failed connection; Cancel
        // closes it so start-up can go on.
        if (m_connectPressed) {
            // Still open after Connect: the connection failed (its error was printed).
            m_failed = true;
            std::fprintf(stderr, "orvane --smoke: the connect dialog stayed open after Connect\n");
            cancelButton->click();
            return;
        }
        m_connectPressed = true;
        std::fprintf(stderr, "orvane --smoke: connect dialog shown after %lld ms, pressing Connect\n",
                     static_cast<long long>(m_sinceStart.elapsed()));
        connectButton->click();
        return;
    }
}

int SmokeRun::finish(Program& program)
{
    m_poll->stop();
    const qint64 ms = m_sinceStart.elapsed();
    TMainForm& main = program.mainForm();
    if (program.isEnding() || !main.isVisible() || !main.connection().isOpen()) {
        std::fprintf(stderr, "orvane --smoke: the main window did not show%s\n",
                     m_connectPressed ? "" : " (no connect dialog was answered)");
        return 1;
    }
    std::printf("orvane --smoke: main window \"%s\" shown %lld ms after start\n", qPrintable(main.windowTitle()),
                static_cast<long long>(ms));
    std::fflush(stdout);
    main.close();
    // Lets the close be handled before the status is returned.
    QCoreApplication::processEvents();
    // The run fails if Connect left the dialog open or if any error message was printed, even when
    // the main window showed.
    return m_failed || m_interaction->errors > 0 ? 1 : 0;
}

} // namespace orv::app
