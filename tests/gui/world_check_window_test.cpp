// The world checker's window, offscreen, on the generated world: the findings listed with their
// column, a double-click opens the finding's record, STOP ends a run and keeps the window usable.
#include "checks/ui/WorldCheckForm.h"
#include "support/TestDb.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::checks;

namespace {

// Runs the event loop in 20 ms slices until the check run ends or 60 s pass. It then drains
// pending events once more, so results posted at the end of the run reach the widgets before the
// test reads them.
void waitUntilEnded(TWorldCheckForm& form)
{
    QElapsedTimer t;
    t.start();
    while (form.isChecking() && t.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
}

} // namespace

TEST(WorldCheckWindow, ListsFindingsAndOpensTheirRecords)
{
    TWorldCheckForm form;
    QString openedKind;
    qint64 openedKey = 0;
    // The lambda captures the locals by reference; this holds because the form lives in the same
    // scope and is destroyed first.
    form.setOpenRecord([&](const QString& kind, qint64 key) {
        openedKind = kind;
        openedKey = key;
    });
    auto* kind = form.findChild<QComboBox*>(QStringLiteral("cbCheckKind"));
    ASSERT_NE(kind, nullptr);
    // Choosing "item" before startCheck limits the run to the item checks that produce the
    // generated fault.
    kind->setCurrentText(QStringLiteral("item"));
    form.startCheck(test::serverParams(test::genWorldDb()), QString());
    waitUntilEnded(form);
    auto* list = form.findChild<QTreeWidget*>(QStringLiteral("lvFindings"));
    ASSERT_NE(list, nullptr);
    // -1 means not found; the loop keeps the last row whose column 3 is entry=880001.
    int fault = -1;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(3) == QLatin1String("entry=880001"))
            fault = i;
    ASSERT_GE(fault, 0) << "the generated item fault is listed";
    EXPECT_EQ(list->topLevelItem(fault)->text(1), QStringLiteral("item.quality"));
    EXPECT_EQ(list->topLevelItem(fault)->text(4), QStringLiteral("Quality"));
    // openFinding takes a row index and passes that finding's kind and key to the callback given
    // to setOpenRecord.
    form.openFinding(fault);
    EXPECT_EQ(openedKind, QStringLiteral("item"));
    EXPECT_EQ(openedKey, 880001);
    EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("btCheck"))->isEnabled());
}

// Stop is clicked right after the start, while the run is still going. isChecking must be false as
// soon as click() returns, with no event processing in between, and within 2 s.
TEST(WorldCheckWindow, StopEndsTheRun)
{
    TWorldCheckForm form;
    form.startCheck(test::serverParams(test::genWorldDb()), QString());
    QElapsedTimer t;
    t.start();
    form.findChild<QPushButton*>(QStringLiteral("btStop"))->click();
    EXPECT_FALSE(form.isChecking());
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("btCheck"))->isEnabled());
}
