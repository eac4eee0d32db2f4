// The quick list driven offscreen: placement below or above its edit, preselection by exact
// id, pointer tracking, click, Escape, the pointer leaving, and the deferred close.
#include "lookup/ui/QuickList.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orv::lookup;

namespace {

LookupRows rows(int n)
{
    LookupRows r;
    for (int i = 0; i < n; ++i)
        r.append({QString::number(i + 1), QStringLiteral("Row %1").arg(i + 1)});
    return r;
}

// A window (the container) holding a panel holding the edit, as editor pages do.
struct Page {
    QWidget window;
    QWidget* panel = new QWidget(&window);
    QLineEdit* edit = new QLineEdit(panel);
    QuickListHost host;

    explicit Page(int editTop)
    {
        window.resize(600, 400);
        panel->setGeometry(10, editTop, 400, 40);
        edit->setGeometry(20, 5, 200, 22);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(QuickList, PlacementBelowOrAboveTheEdit)
{
    struct Case { int panelTop; int rowCount; int expectedTop; };
    // Edit at y = panelTop + 5 in the window, 22 high. 15 rows make 16 * 15 + 5 = 245 pixels.
    const Case cases[] = {
        {10, 15, 10 + 5 + 22 + 1},    // fits below
        {300, 15, 300 + 5 - 1 - 245}, // would pass the bottom: above
        {300, 3, 300 + 5 + 22 + 1},   // 53 pixels fit below
    };
    for (const Case& c : cases) {
        Page page(c.panelTop);
        page.host.open(page.edit, rows(c.rowCount));
        TQuickListView* list = page.host.list();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->parentWidget(), &page.window);
        EXPECT_EQ(list->height(), 16 * c.rowCount + 5);
        EXPECT_EQ(list->width(), 300);
        EXPECT_EQ(list->geometry().top(), c.expectedTop) << c.panelTop;
        EXPECT_EQ(list->geometry().left(), 30);
        EXPECT_TRUE(list->isVisible());
    }
}

TEST(QuickList, PreselectsTheExactId)
{
    const std::pair<const char*, int> cases[] = {{"5", 4}, {" 5", -1}, {"", -1}, {"05", -1}, {"15", 14}};
    for (const auto& [text, row] : cases) {
        Page page(10);
        page.edit->setText(QString::fromUtf8(text));
        page.host.open(page.edit, rows(15));
        EXPECT_EQ(page.host.list()->selectedRow(), row) << text;
    }
}

TEST(QuickList, ClickTakesTheIdOfTheTrackedRow)
{
    Page page(10);
    page.edit->setText(QStringLiteral("2"));
    page.host.open(page.edit, rows(5));
    TQuickListView* list = page.host.list();
    const QPoint row4 = list->visualRect(list->model()->index(3, 1)).center();
    QTest::mouseMove(list->viewport(), row4);
    EXPECT_EQ(list->selectedRow(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row4);
    EXPECT_EQ(page.edit->text(), QStringLiteral("4"));
    EXPECT_TRUE(page.host.isOpen());   // closed through the event queue, not inside the click
    page.settle();
    EXPECT_FALSE(page.host.isOpen());
    EXPECT_FALSE(page.window.findChild<TQuickListView*>());
}

TEST(QuickList, EscapeAndLeavingCloseWithoutChangingTheEdit)
{
    {
        Page page(10);
        page.edit->setText(QStringLiteral("3"));
        page.host.open(page.edit, rows(5));
        QTest::keyClick(page.host.list(), Qt::Key_Down);
        QTest::keyClick(page.host.list(), Qt::Key_Escape);
        page.settle();
        EXPECT_FALSE(page.host.isOpen());
        EXPECT_EQ(page.edit->text(), QStringLiteral("3"));
    }
    {
        Page page(10);
        page.edit->setText(QStringLiteral("3"));
        page.host.open(page.edit, rows(5));
        TQuickListView* list = page.host.list();
        QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(0, 1)).center());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(list, &leave);
        page.settle();
        EXPECT_FALSE(page.host.isOpen());
        EXPECT_EQ(page.edit->text(), QStringLiteral("3"));
        EXPECT_TRUE(page.edit->hasFocus());
    }
}

TEST(QuickList, CloseRequestsAreDeferredAndHarmlessWhenRepeated)
{
    Page page(10);
    page.host.open(page.edit, rows(4));
    page.host.requestClose();
    page.host.requestClose();
    EXPECT_TRUE(page.host.isOpen());
    page.settle();
    EXPECT_FALSE(page.host.isOpen());

    // A request left over from a closed list does not close the next one.
    page.host.open(page.edit, rows(4));
    page.host.requestClose();
    page.host.closeNow();
    page.host.open(page.edit, rows(6));
    page.settle();
    ASSERT_TRUE(page.host.isOpen());
    EXPECT_EQ(page.host.list()->rowCount(), 6);
}
