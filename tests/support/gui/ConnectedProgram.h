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

namespace orv::test {

class ConnectedProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    app::TMainForm& main() { return program->mainForm(); }
    db::Connection& db() { return scratch.conn(); }

    ScratchDatabase scratch{genWorldDb(), true};
    QTemporaryDir dir;
    QString programDir;
    std::unique_ptr<settings::SettingsStore> store;
    RecordingInteraction ui;
    std::unique_ptr<app::Program> program;
};

} // namespace orv::test
