// The check window with its worker against the real server: the log of a run, STOP in the
// middle of Check All, a second check while one runs, failures in the log, Save, and the
// messages when there is nothing to check.
#include "support/TestDb.h"
#include "base/UserInteraction.h"
#include "editors/quest/ui/CheckForm.h"
#include "lookup/DBCBuilder.h"
#include "settings/AppSettings.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

using namespace orv;
using quest::TCheckForm;
using quest::TCheckQuestThread;

namespace {

// Quests 1..n without givers or takers: each reports the two "not found" errors.
void addBareQuests(db::Connection& c, int n)
{
    QStringList values;
    for (int i = 1; i <= n; ++i)
        values << QStringLiteral("(%1)").arg(i);
    c.exec(QStringLiteral("INSERT INTO quest_template (entry) VALUES ") + values.join(QLatin1Char(',')));
}

QStringList bareQuestLog(int id)
{
    return {QStringLiteral("quest = %1").arg(id),
            QStringLiteral("Error: quest giver not found"),
            QStringLiteral("Error: quest taker not found"),
            QStringLiteral("---------------------------------------------------"),
            QStringLiteral("Check complete: 2 errors, 0 warnings"),
            QString()};
}

class CheckForm : public ::testing::Test {
protected:
    // One database for the suite: each test starts from quests 1..50 and nothing else.
    static void SetUpTestSuite() { s_db = new test::ScratchDatabase(test::worldDb()); }
    static void TearDownTestSuite() { delete s_db; }
    void SetUp() override
    {
        // Client data that knows the ids the bare quests use (none), so the logs hold only the
        // rules' own lines.
        for (const char* name : {"QuestInfo", "Faction", "AreaTable", "QuestSort"}) {
            lookup::DBCBuilder b(2);
            b.setUInt(b.addRecord(), 0, 1);
            ASSERT_TRUE(b.write(QDir(dbc.path()).filePath(QLatin1String(name) + QStringLiteral(".dbc"))));
        }
        settings::appSettings().dbcDir = dbc.path();
        setInteraction(&ui);
        db::Connection& c = s_db->conn();
        c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS npc_vendor LIKE %1.npc_vendor").arg(test::worldDb()));
        for (const char* t : {"quest_template", "item_template"})
            c.exec(QStringLiteral("TRUNCATE TABLE %1").arg(QLatin1String(t)));
        addBareQuests(c, 50);
    }
    void TearDown() override
    {
        setInteraction(nullptr);
        settings::appSettings().dbcDir.clear();
    }

    db::ConnectParams params() { return test::serverParams(s_db->name()); }
    QString label() const { return form.findChild<QLabel*>(QStringLiteral("Label1"))->text(); }
    int progress() const { return form.findChild<QProgressBar*>(QStringLiteral("pbCheckQuest"))->value(); }
    QPushButton* button(const char* name) const { return form.findChild<QPushButton*>(QLatin1String(name)); }
    QStringList log() const { return form.logText().split(QLatin1Char('\n')); }

    // Runs the event loop until the check has ended and its updates are carried out.
    void finish()
    {
        QDeadlineTimer deadline(60000);
        while (form.isChecking() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(form.isChecking()) << "the check did not end";
    }
    // Waits (without carrying out updates) until the worker cannot hand over any more.
    void waitUntilWorkerWaits()
    {
        const int ahead = form.worker()->updatesAhead();
        QDeadlineTimer deadline(60000);
        while (form.worker()->pendingUpdates() < ahead && !deadline.hasExpired())
            QThread::msleep(2);
        ASSERT_EQ(form.worker()->pendingUpdates(), ahead);
    }

    static test::ScratchDatabase* s_db;
    QTemporaryDir dbc;
    RecordingInteraction ui;
    TCheckForm form;
};

test::ScratchDatabase* CheckForm::s_db = nullptr;

} // namespace

TEST_F(CheckForm, CheckAllWritesEveryQuestInOrder)
{
    form.checkAllQuests(params(), {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("2")});
    EXPECT_TRUE(form.isVisible());
    finish();
    QStringList expected = bareQuestLog(3) + bareQuestLog(1);
    expected << QStringLiteral("quest = 0") << QStringLiteral("Fatal Error: Wrong quest id (0)");
    expected += bareQuestLog(2);
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(label(), QStringLiteral("Check quest colmpete"));
    EXPECT_EQ(progress(), 0);
    EXPECT_TRUE(ui.shown.isEmpty());
    // STOP after a finished check does nothing.
    button("btStop")->click();
    EXPECT_EQ(label(), QStringLiteral("Check quest colmpete"));
    EXPECT_EQ(log(), expected);
}

TEST_F(CheckForm, WithoutClientDataOneLineSaysWhichChecksAreSkipped)
{
    settings::appSettings().dbcDir.clear();
    db::Connection& c = s_db->conn();
    c.exec(QStringLiteral("UPDATE quest_template SET ZoneOrSort = 1519, Type = 81"));
    form.checkAllQuests(params(), {QStringLiteral("1"), QStringLiteral("2")});
    finish();
    QStringList expected = bareQuestLog(1);
    expected.insert(3, QStringLiteral("client data not set: zone, sort, faction and type checks skipped"));
    expected += bareQuestLog(2);
    EXPECT_EQ(log(), expected);
}

TEST_F(CheckForm, ProgressAndLabelFollowTheCheckpoints)
{
    quest::CheckQuestView& view = form;
    const struct {
        int position;
        const char* label;
    } steps[] = {
        {1, "Check quest (7) : 7%"},   {2, "Check quest (7) : 14%"},
        {3, "Check quest (7) : 21%"},  {4, "Check quest (7) : 29%"},
        {5, "Check quest (7) : 36%"},  {6, "Check quest (7) : 43%"},
        {7, "Check quest (7) : 50%"},  {8, "Check quest (7) : 57%"},
        {9, "Check quest (7) : 64%"},  {10, "Check quest (7) : 71%"},
        {11, "Check quest (7) : 79%"}, {12, "Check quest (7) : 86%"},
        {13, "Check quest (7) : 93%"}, {14, "Check quest (7) : 100%"},
        {0, "Check quest (7) : 0%"}, // a full bar starts again from the beginning
        {1, "Check quest (7) : 7%"},
    };
    for (const auto& s : steps) {
        view.checkpointUpdate(7, s.position == 2 ? QStringList{QStringLiteral("a"), QString()} : QStringList{});
        EXPECT_EQ(progress(), s.position);
        EXPECT_EQ(label(), QLatin1String(s.label));
    }
    view.errorUpdate({QStringLiteral("b")}, QStringLiteral("lost"));
    view.endOfQuestUpdate({QStringLiteral("c")});
    EXPECT_EQ(progress(), 0);
    EXPECT_EQ(label(), QStringLiteral("Check quest colmpete"));
    EXPECT_EQ(log(),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QStringLiteral("lost"), QString(),
                           QStringLiteral("c")}));
}

TEST_F(CheckForm, StopDuringTheTenthQuestOfFiftyEndsItWithoutSummary)
{
    QList<int> ids;
    for (int i = 1; i <= 50; ++i)
        ids << i;
    // Each quest hands over 13 updates (12 checkpoints and its end); the worker waits whenever
    // `ahead` of them wait for the window. Carry out groups of updates until the update the
    // worker waits to hand over is a checkpoint of the tenth quest.
    const int ahead = 32;
    form.setUpdatesAhead(ahead);
    form.startCheck(params(), ids);
    int waitingFor = ahead + 1;
    while (waitingFor <= 9 * 13) {
        waitUntilWorkerWaits();
        form.worker()->carryOutUpdates();
        waitingFor += ahead;
    }
    ASSERT_LE(waitingFor, 9 * 13 + 12) << "the tenth quest's end, not one of its checkpoints";
    waitUntilWorkerWaits();
    button("btStop")->click();

    EXPECT_FALSE(form.isChecking());
    EXPECT_EQ(form.worker(), nullptr);
    EXPECT_EQ(label(), QStringLiteral("Terminated"));
    QStringList expected;
    for (int i = 1; i <= 9; ++i)
        expected += bareQuestLog(i);
    expected += bareQuestLog(10).mid(0, 3);
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(progress(), 0); // the end-of-quest update still ran
}

TEST_F(CheckForm, ANewCheckStopsTheRunningOne)
{
    QList<int> ids;
    for (int i = 1; i <= 50; ++i)
        ids << i;
    form.setUpdatesAhead(32);
    form.startCheck(params(), ids);
    waitUntilWorkerWaits();
    form.checkQuest(params(), QStringLiteral("42"));
    finish();
    EXPECT_EQ(log(), bareQuestLog(42));
}

TEST_F(CheckForm, ClosingTheWindowStopsTheCheck)
{
    QList<int> ids(50, 1);
    form.setUpdatesAhead(32);
    form.startCheck(params(), ids);
    waitUntilWorkerWaits();
    form.close();
    EXPECT_FALSE(form.isChecking());
    EXPECT_EQ(label(), QStringLiteral("Terminated"));
    // After a finished check, closing only changes the label.
    form.checkQuest(params(), QStringLiteral("5"));
    finish();
    form.close();
    EXPECT_EQ(log(), bareQuestLog(5));
    EXPECT_EQ(label(), QStringLiteral("Terminated"));
}

TEST_F(CheckForm, WindowGoingAwayStopsItsWorker)
{
    auto other = std::make_unique<TCheckForm>();
    QList<int> ids(200, 3);
    other->setUpdatesAhead(4);
    other->startCheck(params(), ids);
    // The worker is in the middle of the run, waiting for the window to take its updates.
    TCheckQuestThread* worker = other->worker();
    ASSERT_NE(worker, nullptr);
    QDeadlineTimer deadline(60000);
    while (worker->pendingUpdates() < worker->updatesAhead() && !deadline.hasExpired())
        QThread::msleep(2);
    ASSERT_EQ(worker->pendingUpdates(), worker->updatesAhead());
    ASSERT_TRUE(worker->isRunning());
    std::atomic<bool> finished = false;
    bool destroyed = false;
    QObject::connect(worker, &QThread::finished, [&finished] { finished = true; });
    QObject::connect(worker, &QObject::destroyed, [&destroyed] { destroyed = true; });

    other.reset();
    EXPECT_TRUE(finished) << "the worker ran on after its window went";
    EXPECT_TRUE(destroyed) << "the worker outlived its window";
    // The updates it had handed over reach no window.
    QApplication::processEvents();
    EXPECT_FALSE(form.isChecking());
}

TEST_F(CheckForm, FailuresAppearInTheLogAndTheRunGoesOn)
{
    // A table the item rules read is missing: the quest's lines so far, the server's text and
    // an empty line, then the next quest.
    s_db->conn().exec(QStringLiteral("INSERT INTO item_template (entry) VALUES (600)"));
    s_db->conn().exec(QStringLiteral("UPDATE quest_template SET ReqItemId1 = 600 WHERE entry = 2"));
    s_db->conn().exec(QStringLiteral("DROP TABLE npc_vendor"));
    form.checkAllQuests(params(), {QStringLiteral("2"), QStringLiteral("3")});
    finish();
    const QStringList l = log();
    ASSERT_GE(l.size(), 5);
    EXPECT_EQ(l.mid(0, 3), bareQuestLog(2).mid(0, 3));
    EXPECT_TRUE(l.at(3).contains(QStringLiteral("npc_vendor"))) << l.at(3).toStdString();
    EXPECT_EQ(l.at(4), QString());
    EXPECT_EQ(l.mid(5), bareQuestLog(3));

    // No connection at all: the connection's error, nothing else.
    db::ConnectParams wrong = params();
    wrong.password = QStringLiteral("not-the-password");
    form.checkQuest(wrong, QStringLiteral("1"));
    finish();
    EXPECT_TRUE(form.logText().contains(QStringLiteral("Access denied"))) << form.logText().toStdString();
}

TEST_F(CheckForm, NothingToCheck)
{
    form.checkQuest(params(), QStringLiteral("4"));
    finish();
    ASSERT_FALSE(form.logText().isEmpty());
    form.checkQuest(params(), std::nullopt);
    EXPECT_EQ(ui.lastText(QStringLiteral("information")), QStringLiteral("Nothing to check."));
    EXPECT_TRUE(form.logText().isEmpty()); // emptied even when nothing is checked
    EXPECT_EQ(form.worker(), nullptr);
    form.checkAllQuests(params(), {});
    EXPECT_EQ(ui.lastText(QStringLiteral("information")),
              QStringLiteral("List of found quests is empty. Nothing to check."));
    EXPECT_EQ(form.worker(), nullptr);
}

TEST_F(CheckForm, SaveWritesTheLog)
{
    form.checkAllQuests(params(), {QStringLiteral("1"), QStringLiteral("2")});
    finish();
    QTemporaryDir dir;
    // The default extension is added to a name without one.
    ui.fileAnswers.push_back(QDir(dir.path()).filePath(QStringLiteral("Check")));
    button("btSave")->click();
    QFile f(QDir(dir.path()).filePath(QStringLiteral("Check.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              (bareQuestLog(1) + bareQuestLog(2)).join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // Cancelled: nothing written; an unwritable place: the error is shown, the log stays.
    ui.fileAnswers.push_back(QString());
    button("btSave")->click();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Check.txt")});
    ui.fileAnswers.push_back(QDir(dir.path()).filePath(QStringLiteral("no/such/folder/log.txt")));
    button("btSave")->click();
    EXPECT_EQ(ui.shown.last().kind, QStringLiteral("error"));
    EXPECT_FALSE(form.logText().isEmpty());
}
