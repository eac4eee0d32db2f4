// The program's entry: the command line, the start-up objects in their order, then the
// message loop. `--smoke` runs the way to the main window without a person and ends there
// (SmokeRun.h).
#include "app/StartOptions.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/SmokeRun.h"
#include "app/ui/Startup.h"
#include "app/ui/WidgetInteraction.h"
#include "settings/SettingsStore.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

namespace {

void print(FILE* to, const QString& text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), to);
    std::fflush(to);
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    // Message boxes of the program (also for a damaged settings file found at start).
    orv::app::WidgetInteraction interaction;
    orv::setInteraction(&interaction);
    orv::app::StartOptions options;
    try {
        options = orv::app::parseStartOptions(QCoreApplication::arguments(), orv::settings::store());
    } catch (const orv::db::CommandLineError& e) {
        print(stderr, QStringLiteral("orvane: %1\nTry 'orvane --help'.\n").arg(e.text()));
        orv::setInteraction(nullptr);
        return 2;
    }
    if (options.help) {
        print(stdout, orv::app::startOptionsHelp());
        orv::setInteraction(nullptr);
        return 0;
    }
    std::unique_ptr<orv::app::SmokeRun> smokeRun;
    if (options.smoke)
        smokeRun = std::make_unique<orv::app::SmokeRun>(sinceStart);
    orv::app::registerProgramModules();
    int code = 0;
    {
        orv::app::Program program(QString(), options.connection);
        code = smokeRun ? smokeRun->finish(program) : program.run();
    }
    smokeRun.reset();
    orv::setInteraction(nullptr);
    return code;
}
