#pragma once
// A fixture for widget tests of the whole program: a settings store and a program folder of its
// own, every module registered, the connect dialog answered with the test server and a scratch
// copy of a world database, and the main window up. Questions and messages go to `ui`.
#include "app/ui/MainForm.h"
#include "app/ui/Startup.h"
#include "base/UserInteraction.h"
#include "settings/SettingsStore.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>

namespace orv::db {
class TMeConnectForm;
}

namespace orv::test {

// A widget test's own settings store in `folder` (no update check leaves the machine), the
// default settings, and `ui` answering the program's questions.
std::unique_ptr<settings::SettingsStore> installTestSettings(const QString& folder, RecordingInteraction& ui);
// Every program module registered anew.
void registerAllModules();
// Ends the program and takes back what installTestSettings and registerAllModules did.
void endTestProgram(std::unique_ptr<app::Program>& program);

class ConnectedProgramTest : public ::testing::Test {
protected:
    // `scratchFrom`: the database the scratch copy is made of (the world by default).
    explicit ConnectedProgramTest(const QString& scratchFrom = genWorldDb());

    void SetUp() override;
    void TearDown() override;
    // Fills in and confirms the connect dialog; by default with the scratch copy as the world.
    virtual void answerConnect(db::TMeConnectForm* dialog, const db::ConnectParams& server);

    app::TMainForm& main() { return program->mainForm(); }
    db::Connection& db() { return scratch.conn(); }

    ScratchDatabase scratch;
    QTemporaryDir dir;
    QString programDir;
    std::unique_ptr<settings::SettingsStore> store;
    RecordingInteraction ui;
    std::unique_ptr<app::Program> program;
};

} // namespace orv::test
