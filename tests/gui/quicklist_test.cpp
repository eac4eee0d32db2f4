// The quick list driven offscreen: placement below or above its edit, preselection by exact
// id, pointer tracking, click, Escape, the pointer leaving, and the deferred close.
#include "lookup/ui/QuickList.h"
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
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

// A window holding a panel holding the edit, as editor pages do. The window's top-left corner
// lies at `windowPos` on the screen.
struct Page {
    // The window is declared first, so the panel and edit can take it as their parent. The host is
    // declared last, so it is destroyed first, before the widgets it was opened on.
    QWidget window;
    QWidget* panel = new QWidget(&window);
    QLineEdit* edit = new QLineEdit(panel);
    QuickListHost host;

    explicit Page(int editTop, QPoint windowPos = {})
    {
        // With no frame, the window's client area starts at `windowPos`, so the edit's screen
        // position follows from `windowPos`, the panel offset and the edit offset.
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.resize(600, 400);
        window.move(windowPos);
        panel->setGeometry(10, editTop, 400, 40);
        edit->setGeometry(20, 5, 200, 22);
        window.show();
        window.activateWindow();
        // The placement checks read screen coordinates, so the window must be exposed before any
        // list opens.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void settle()
    {
        // Two passes, so that events posted while the first pass runs are handled as well.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

QRect screenArea()
{
    // This is the available area, not the full screen, so the list must stay clear of whatever the
    // platform reserves.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST(QuickList, PopupBelowOrAboveTheEditInsideTheScreen)
{
    const QRect area = screenArea();
    // Worked example for the second case: the window's bottom is on the screen's bottom. The edit
    // spans window rows 305 to 326, which leaves 400 - 327 - 2 = 71 pixels below it. That is too
    // few for 245, so the list goes above. With 3 rows (53 pixels) it spans 328 to 380 and fits
    // below.
    struct Case {
        const char* what;
        QPoint windowPos;
        int editTop;
        int rowCount;
        bool below;
    };
    // 15 rows make 16 * 15 + 5 = 245 pixels. The edit sits at editTop + 5 in the window; its
    // panel is 40 pixels high, so a list inside the panel would be clipped.
    const Case cases[] = {
        {"room below", area.topLeft(), 10, 15, true},
        {"screen ends below: above", QPoint(area.left(), area.bottom() + 1 - 400), 300, 15, false},
        {"a short list fits below", QPoint(area.left(), area.bottom() + 1 - 400), 300, 3, true},
        {"right screen edge: shifted left", QPoint(area.right() + 1 - 250, area.top()), 10, 15, true},
    };
    for (const Case& c : cases) {
        Page page(c.editTop, c.windowPos);
        page.host.open(page.edit, rows(c.rowCount));
        TQuickListView* list = page.host.list();
        ASSERT_TRUE(list) << c.what;
        EXPECT_TRUE(list->isWindow()) << c.what;
        // The list is a top-level window parented to the page window, not the panel, so the
        // 40-pixel panel cannot clip it.
        EXPECT_EQ(list->parentWidget(), &page.window) << c.what;
        EXPECT_EQ(list->height(), 16 * c.rowCount + 5) << c.what;
        EXPECT_EQ(list->width(), 300) << c.what;
        const QRect edit(page.edit->mapToGlobal(QPoint(0, 0)), page.edit->size());
        const QRect placed = list->geometry();
        if (c.below)
            EXPECT_EQ(placed.top(), edit.bottom() + 2) << c.what;
        else
            EXPECT_EQ(placed.bottom(), edit.top() - 2) << c.what;
        EXPECT_TRUE(area.contains(placed)) << c.what;
        EXPECT_FALSE(placed.intersects(edit)) << c.what;
        // In the last case the edit starts 230 pixels left of the screen's right edge. A 300-pixel
        // list would overflow there, so its left side is pulled in to area.right() + 1 - 300.
        EXPECT_EQ(placed.left(), std::min(edit.left(), area.right() + 1 - 300)) << c.what;
        EXPECT_TRUE(list->isVisible()) << c.what;
    }
}

TEST(QuickList, ListLongerThanTheScreenScrolls)
{
    Page page(10, screenArea().topLeft());
    // Ten rows more than the screen holds, so 16 * n + 5 exceeds the available height. The list is
    // clamped to that height and gets a scroll bar that stays on.
    const int n = screenArea().height() / 16 + 10;
    page.host.open(page.edit, rows(n));
    TQuickListView* list = page.host.list();
    ASSERT_TRUE(list);
    EXPECT_TRUE(screenArea().contains(list->geometry()));
    EXPECT_EQ(list->height(), screenArea().height());
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(QuickList, PreselectsTheExactId)
{
    // Only the exact id text preselects. A leading space, a leading zero or empty text give -1,
    // and "15" picks the last row, 14.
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
    // Column 1 is the name column. Row index 3 holds id "4", which is not the preselected "2".
    const QPoint row4 = list->visualRect(list->model()->index(3, 1)).center();
    QTest::mouseMove(list->viewport(), row4);
    EXPECT_EQ(list->selectedRow(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row4);
    EXPECT_EQ(page.edit->text(), QStringLiteral("4"));
    EXPECT_TRUE(page.host.isOpen()); // closed through the event queue, not inside the click
    page.settle();
    EXPECT_FALSE(page.host.isOpen());
    EXPECT_FALSE(page.window.findChild<TQuickListView*>());
}

TEST(QuickList, ClosedByTheWindowSystemItIsReleased)
{
    // A click outside a pop-up hides it; the host then releases it like any close request.
    Page page(10);
    page.edit->setText(QStringLiteral("3"));
    page.host.open(page.edit, rows(5));
    // Hiding the list stands for the window system closing the pop-up; the edit keeps "3".
    page.host.list()->hide();
    page.settle();
    EXPECT_FALSE(page.host.isOpen());
    EXPECT_EQ(page.edit->text(), QStringLiteral("3"));
}

TEST(QuickList, EscapeAndLeavingCloseWithoutChangingTheEdit)
{
    {
        Page page(10);
        page.edit->setText(QStringLiteral("3"));
        page.host.open(page.edit, rows(5));
        // Down moves the selection, and Escape then drops it, so the edit still reads "3".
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
        // The Leave event is sent after the pointer tracked row 0. Closing must neither write that
        // row's id nor keep focus away from the edit.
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
    // Two requests made before the queue runs give a single close. The list stays open until
    // settle.
    page.host.requestClose();
    page.host.requestClose();
    EXPECT_TRUE(page.host.isOpen());
    page.settle();
    EXPECT_FALSE(page.host.isOpen());

    // A request left over from a closed list does not close the next one.
    page.host.open(page.edit, rows(4));
    // This request is still queued when closeNow and the next open run. The 6 rows show that the
    // list still open afterwards is the new one.
    page.host.requestClose();
    page.host.closeNow();
    page.host.open(page.edit, rows(6));
    page.settle();
    ASSERT_TRUE(page.host.isOpen());
    EXPECT_EQ(page.host.list()->rowCount(), 6);
}
