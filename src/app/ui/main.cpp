// The program's entry: the command line, the start-up objects in their order, then the
// message loop. `--smoke` runs the way to the main window without a person and ends there
// (SmokeRun.h); with --open KIND:KEY the headless view loads that record, writes its pictures
// and script and ends.
#include "app/StartOptions.h"
#include "app/ui/HeadlessView.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/PlatformNoise.h"
#include "app/ui/SmokeRun.h"
#include "app/ui/Startup.h"
#include "app/ui/WidgetInteraction.h"
#include "settings/SettingsStore.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

void print(FILE* to, const QString& text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), to);
    std::fflush(to);
}

// The headless view tells everything on standard error and asks nothing.
class StderrInteraction : public orv::RecordingInteraction {
public:
    orv::Answer confirm(const QString& text) override { return say(text), orv::Answer::No; }
    orv::Answer askYesNo(const QString& text) override { return say(text), orv::Answer::No; }
    void information(const QString& text) override { say(text); }
    void warning(const QString& text) override { say(QStringLiteral("warning: ") + text); }
    void error(const QString& text) override { say(QStringLiteral("error: ") + text); }

private:
    static void say(const QString& text) { print(stderr, QStringLiteral("orvane: ") + text + QLatin1Char('\n')); }
};

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    orv::app::installPlatformNoiseFilter();
    // The help and the headless view show no window: they run offscreen unless a platform was
    // chosen, so they work without a display (a build server, a shell over ssh).
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if ((a == "--help" || a == "--open" || a.startsWith("--open="))
            && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            break;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    const QStringList args = QCoreApplication::arguments();
    // Message boxes of the program (also for a damaged settings file found at start); the
    // headless view shows none.
    orv::app::WidgetInteraction widgets;
    StderrInteraction console;
    orv::app::StartOptions options;
    try {
        orv::setInteraction(orv::app::parseHeadlessOptions(args) ? static_cast<orv::UserInteraction*>(&console)
                                                                 : &widgets);
        options = orv::app::parseStartOptions(args, orv::settings::store());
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
        if (options.headless) {
            QTextStream err(stderr);
            code = program.isEnding() ? 1 : orv::app::runHeadlessView(program.mainForm(), *options.headless, err);
        } else {
            code = smokeRun ? smokeRun->finish(program) : program.run();
        }
    }
    smokeRun.reset();
    orv::setInteraction(nullptr);
    return code;
}
