// The program's entry: the start-up objects in their order, then the message loop. With the
// connection options of orvane-cli the connection opens without the dialog; with
// --open KIND:KEY the headless view loads that record, writes its pictures and script and ends.
#include "app/ConnectOptions.h"
#include "app/HeadlessOptions.h"
#include "app/OrvError.h"
#include "app/ui/HeadlessView.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "app/ui/WidgetInteraction.h"
#include <QApplication>
#include <QHash>
#include <QTextStream>
#include <cstdio>

namespace {

// The headless view tells everything on standard error and asks nothing.
class StderrInteraction : public orv::RecordingInteraction {
public:
    orv::Answer confirm(const QString& text) override { return say(text), orv::Answer::No; }
    orv::Answer askYesNo(const QString& text) override { return say(text), orv::Answer::No; }
    void information(const QString& text) override { say(text); }
    void warning(const QString& text) override { say(QStringLiteral("warning: ") + text); }
    void error(const QString& text) override { say(QStringLiteral("error: ") + text); }

private:
    static void say(const QString& text)
    {
        const QByteArray b = (QStringLiteral("orvane: ") + text + QLatin1Char('\n')).toUtf8();
        std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    const QStringList args = QCoreApplication::arguments();
    std::optional<orv::app::HeadlessOptions> headless;
    std::optional<orv::app::ConnectOptions> connectTo;
    try {
        QHash<QString, QString> given;
        for (qsizetype i = 1; i < args.size(); ++i) {
            if (orv::app::isPasswordArgument(args.at(i)))
                throw orv::OrvError(QStringLiteral("The password is never taken from the command line: "
                                                   "set ORVANE_DB_PASSWORD or use --profile."));
            const QString name = args.at(i).mid(2);
            if (args.at(i).startsWith(QLatin1String("--")) && orv::app::connectOptionNames().contains(name)) {
                if (i + 1 >= args.size())
                    throw orv::OrvError(QStringLiteral("--%1 needs a value.").arg(name));
                given.insert(name, args.at(++i));
            }
        }
        headless = orv::app::parseHeadlessOptions(args);
        if (!given.isEmpty() || headless)
            connectTo = orv::app::connectOptions([&given](const QString& name) -> std::optional<QString> {
                return given.contains(name) ? std::optional<QString>(given.value(name)) : std::nullopt;
            });
    } catch (const orv::OrvError& e) {
        std::fprintf(stderr, "orvane: %s\n", e.what());
        return 2;
    }
    // Message boxes of the program (also for a damaged settings file found at start).
    orv::app::WidgetInteraction widgets;
    StderrInteraction console;
    orv::setInteraction(headless ? static_cast<orv::UserInteraction*>(&console) : &widgets);
    orv::app::registerProgramModules();
    int code = 0;
    {
        orv::app::Program program(QString(), connectTo);
        if (headless) {
            QTextStream err(stderr);
            code = program.isEnding() ? 1 : orv::app::runHeadlessView(program.mainForm(), *headless, err);
        } else {
            code = program.run();
        }
    }
    orv::setInteraction(nullptr);
    return code;
}
