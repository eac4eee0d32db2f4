#include "support/gui/ConnectedProgram.h"
#include "app/ui/MainFormModule.h"
#include "db/ui/MeConnectForm.h"
#include "settings/AppSettings.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/gui/DialogAnswer.h"
#include <QDir>

namespace orv::test {

void ConnectedProgramTest::SetUp()
{
    programDir = dir.path() + QStringLiteral("/program/");
    QDir().mkpath(programDir);
    store = std::make_unique<settings::SettingsStore>(dir.path() + QStringLiteral("/settings.json"));
    settings::installStore(store.get());
    // No update check leaves the machine.
    store->writeString({}, QStringLiteral("UpdateAddress"), QStringLiteral("http://127.0.0.1:1"));
    settings::appSettings() = settings::AppSettings();
    setInteraction(&ui);
    app::clearRegisteredModules();
    app::registerProgramModules();
    const db::ConnectParams server = serverParams();
    const QString world = scratch.name();
    answerNext<db::TMeConnectForm>([server, world](db::TMeConnectForm* d) { fillAndConnect(d, server, world); });
    program = std::make_unique<app::Program>(programDir);
    ASSERT_FALSE(program->isEnding());
    ui.clear();
}

void ConnectedProgramTest::TearDown()
{
    program.reset();
    app::clearRegisteredModules();
    setInteraction(nullptr);
    settings::installStore(nullptr);
}

} // namespace orv::test
