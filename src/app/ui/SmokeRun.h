#pragma once
// `orvane --smoke`: the way from start to the main window, run without a person. The connect
// dialog is answered with the values it shows (the demo seeds them), the main window must come
// up, and the program ends at once. Messages are printed instead of shown; any error, or a
// start that does not reach the main window, ends the run with status 1.
#include <QElapsedTimer>
#include <QObject>
#include <memory>

class QTimer;

namespace orv::app {

class Program;
class PrintingInteraction;

class SmokeRun : public QObject {
public:
    // `sinceStart` runs from the start of the process. Installs the printing interaction and
    // starts watching for the connect dialog.
    explicit SmokeRun(const QElapsedTimer& sinceStart);
    ~SmokeRun() override;

    // After the start-up: prints the outcome and the time from start to the main window,
    // closes the window and returns the exit status.
    int finish(Program& program);

private:
    void watch();

    QElapsedTimer m_sinceStart;
    std::unique_ptr<PrintingInteraction> m_interaction;
    QTimer* m_poll = nullptr;
    bool m_connectPressed = false;
    bool m_failed = false;
};

} // namespace orv::app
