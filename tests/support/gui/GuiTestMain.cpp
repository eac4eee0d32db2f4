// The entry of every widget test: one QApplication for the whole run, offscreen unless the
// environment names another platform, then the tests.
#include "support/gui/DialogAnswer.h"
#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A dialog answer still waiting when its test ends fails that test.
class PendingAnswers : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { orv::test::endPendingAnswers(); }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PendingAnswers);
    return RUN_ALL_TESTS();
}
