/*
 * Builds and takes down a whole program for widget tests. installTestSettings gives the test its
 * own settings store and interaction recorder, registerAllModules resets module registration, and
 * endTestProgram undoes both after destroying the program. SetUp queues the connect dialog's
 * answer before the program is built, so the answer is already waiting when that dialog shows, and
 * TearDown reverses everything through endTestProgram.
 */
#include "support/gui/ConnectedProgram.h"
#include "app/ui/MainFormModule.h"
#include "db/ui/MeConnectForm.h"
#include "settings/AppSettings.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/gui/DialogAnswer.h"
#include <QDir>

namespace orv::test {

ConnectedProgramTest::ConnectedProgramTest(const QString& scratchFrom) : scratch(scratchFrom, true)
{ }

void ConnectedProgramTest::answerConnect(db::TMeConnectForm* dialog, const db::ConnectParams& server)
{
    // The scratch copy's name is typed as the world database; no characters database is given, so
    // that field keeps its contents.
    fillAndConnect(dialog, server, scratch.name());
}

std::unique_ptr<settings::SettingsStore> installTestSettings(const QString& folder, RecordingInteraction& ui)
{
    auto store = std::make_unique<settings::SettingsStore>(folder + QStringLiteral("/settings.json"));
    settings::installStore(store.get());
    // No update check leaves the machine.
    store->writeString({}, QStringLiteral("UpdateAddress"), QStringLiteral("http://127.0.0.1:1"));
    // Settings values go back to their defaults, so nothing set by an earlier test carries over.
    settings::appSettings() = settings::AppSettings();
    setInteraction(&ui);
    return store;
}

void registerAllModules()
{
    app::clearRegisteredModules();
    app::registerProgramModules();
}

void endTestProgram(std::unique_ptr<app::Program>& program)
{
    // The program is destroyed first, while its modules, interaction and store are still
    // installed; they are removed only after.
    program.reset();
    app::clearRegisteredModules();
    setInteraction(nullptr);
    settings::installStore(nullptr);
}

void ConnectedProgramTest::SetUp()
{
    programDir = dir.path() + QStringLiteral("/program/");
    QDir().mkpath(programDir);
    store = installTestSettings(dir.path(), ui);
    registerAllModules();
    const db::ConnectParams server = serverParams();
    // The server parameters are captured by value, because the answer runs later, once the dialog
    // shows.
    answerNext<db::TMeConnectForm>([this, server](db::TMeConnectForm* d) { answerConnect(d, server); });
    program = std::make_unique<app::Program>(programDir);
    ASSERT_FALSE(program->isEnding());
    // Questions and messages recorded during startup are dropped, so a test sees only its own.
    ui.clear();
}

void ConnectedProgramTest::TearDown()
{
    endTestProgram(program);
}

} // namespace orv::test
