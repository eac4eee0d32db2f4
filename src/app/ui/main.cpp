// The program's entry: the start-up objects in their order, then the message loop.
// `--smoke` runs the way to the main window without a person and ends there (SmokeRun.h).
#include "app/ui/MainFormModule.h"
#include "app/ui/SmokeRun.h"
#include "app/ui/Startup.h"
#include "app/ui/WidgetInteraction.h"
#include <QApplication>
#include <QElapsedTimer>
#include <memory>

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    const bool smoke = QCoreApplication::arguments().contains(QStringLiteral("--smoke"));
    // Message boxes of the program (also for a damaged settings file found at start).
    orv::app::WidgetInteraction interaction;
    orv::setInteraction(&interaction);
    std::unique_ptr<orv::app::SmokeRun> smokeRun;
    if (smoke)
        smokeRun = std::make_unique<orv::app::SmokeRun>(sinceStart);
    orv::app::registerProgramModules();
    int code = 0;
    {
        orv::app::Program program;
        code = smokeRun ? smokeRun->finish(program) : program.run();
    }
    smokeRun.reset();
    orv::setInteraction(nullptr);
    return code;
}
