/*
 * Implements the quick list: a frameless pop-up table of id and text rows, and the host that
 * opens, places and closes it for one edit. The view turns pointer and key input into signals. The
 * host connects them to handlers that copy the selected id into the edit and then post a close
 * request. Each open() increments a serial, and each request carries the serial current when it
 * was posted, so a late request never closes a list opened after it. Lists are destroyed only in
 * destroyList, called from the close event, closeNow, open and the destructor.
 */
#include "lookup/ui/QuickList.h"
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace orv::lookup {

namespace {

// The close-quick-list request; it closes only the list that was open when it was posted.
const QEvent::Type kCloseQuickList = QEvent::Type(QEvent::registerEventType());

class CloseQuickListEvent : public QEvent {
public:
    // The serial identifies which opened list the request is meant for.
    explicit CloseQuickListEvent(quint64 serial) : QEvent(kCloseQuickList), serial(serial) { }
    const quint64 serial;
};

} // namespace

// Starts with zero rows and two columns. The Popup flag makes it a top-level window that the
// window system closes on an outside click.
TQuickListView::TQuickListView(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setObjectName(QStringLiteral("lvQuickList"));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setColumnWidth(0, 30);
    setColumnWidth(1, 230);
    setFixedWidth(kWidth);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    QPalette pal = palette();
    // The inactive highlight is copied from the active one, so the pointer-tracked row keeps its
    // colour when the pop-up is not the active window.
    pal.setBrush(QPalette::Inactive, QPalette::Highlight, pal.brush(QPalette::Active, QPalette::Highlight));
    pal.setBrush(QPalette::Inactive, QPalette::HighlightedText, pal.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
    hide();
}

void TQuickListView::setRows(const LookupRows& rows)
{
    setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        setItem(i, 0, new QTableWidgetItem(rows.at(i).id));
        setItem(i, 1, new QTableWidgetItem(rows.at(i).text));
    }
}

QString TQuickListView::idAt(int row) const
{
    const QTableWidgetItem* it = item(row, 0);
    return it ? it->text() : QString();
}

int TQuickListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

bool TQuickListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        // Tracking: the row under the pointer becomes the selected row.
        const int row = rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        // Positions below the last row (rowAt gives -1) keep the old selection, and an already
        // selected row is not reselected.
        if (row >= 0 && row != selectedRow())
            selectRow(row);
        return true;
    }
    // Presses and double-clicks are swallowed to keep the table's own selection logic out. The row
    // is picked by tracking, and only a left-button release acts on it.
    case QEvent::MouseButtonPress: return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Q_EMIT rowClicked();
        return true;
    case QEvent::MouseButtonDblClick: return true;
    default: return QTableWidget::viewportEvent(event);
    }
}

void TQuickListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT escapePressed();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // When nothing is selected, for instance after keyboard navigation, the current row is
        // selected so the Enter handler has a row to read.
        if (selectedRow() < 0 && currentIndex().isValid())
            selectRow(currentIndex().row());
        Q_EMIT enterPressed();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TQuickListView::hideEvent(QHideEvent* event)
{
    QTableWidget::hideEvent(event);
    // Emitted on every hide, including the one in destroyList, which disconnects the host first.
    Q_EMIT dismissed();
}

void TQuickListView::leaveEvent(QEvent* event)
{
    QTableWidget::leaveEvent(event);
    Q_EMIT pointerLeft();
}

QuickListHost::QuickListHost(QObject* parent) : QObject(parent)
{ }

QuickListHost::~QuickListHost()
{
    destroyList();
}

void QuickListHost::open(QLineEdit* edit, const LookupRows& rows)
{
    destroyList();
    // The new serial makes close requests posted for any earlier list stale.
    ++m_serial;
    // Parented to the edit's window but shown as a pop-up window of its own.
    m_list = new TQuickListView(edit->window());
    m_list->setFont(edit->font());
    m_list->setRows(rows);
    m_edit = edit;
    PlaceQuickList();
    m_list->show();
    m_list->raise();
    m_list->activateWindow();
    m_list->setFocus(Qt::PopupFocusReason);
}

void QuickListHost::PlaceQuickList()
{
    if (!m_list || !m_edit)
        return;
    TQuickListView* list = m_list;
    QLineEdit* edit = m_edit;
    const int n = list->rowCount();
    // A blank edit leaves no row selected. Otherwise the first row whose id equals the text
    // exactly is selected and scrolled into view.
    if (!edit->text().trimmed().isEmpty()) {
        for (int row = 0; row < n; ++row) {
            if (list->idAt(row) == edit->text()) {
                list->selectRow(row);
                list->scrollTo(list->model()->index(row, 0), QAbstractItemView::EnsureVisible);
                break;
            }
        }
    }
    attachHandlers();

    const QScreen* screen = edit->screen() ? edit->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    // For example, 15 rows need 16×15+5 = 245 pixels. On an available area only 200 high, the list
    // is cut to 200 and the scroll bar is forced on.
    const int height = std::min(TQuickListView::kRowHeight * n + 5, area.height());
    list->setVerticalScrollBarPolicy(height < TQuickListView::kRowHeight * n + 5 ? Qt::ScrollBarAlwaysOn
                                                                                 : Qt::ScrollBarAsNeeded);
    list->setFixedHeight(height);
    const QPoint editTop = edit->mapToGlobal(QPoint(0, 0));
    int top = editTop.y() + edit->height() + 1;
    // For example, with the edit's top at 1000, height 20 and area bottom 1079, the list would run
    // from 1021 to 1266, past 1080. It therefore goes to 1000-1-245 = 754, above the edit.
    if (top + height > area.bottom() + 1)
        top = editTop.y() - 1 - height;
    // The max keeps the clamp range valid when the list is taller than the area, pinning the list
    // to the top.
    top = std::clamp(top, area.top(), std::max(area.top(), area.bottom() + 1 - height));
    const int left = std::clamp(editTop.x(), area.left(), std::max(area.left(), area.right() + 1 - list->width()));
    list->move(left, top);
}

void QuickListHost::attachHandlers()
{
    // Removes earlier connections to this host, so placing the same list again does not connect
    // each handler twice.
    m_list->disconnect(this);
    connect(m_list, &TQuickListView::rowClicked, this, [this] {
        if (m_list && m_edit) {
            const int row = m_list->selectedRow();
            if (row >= 0)
                m_edit->setText(m_list->idAt(row));
        }
        requestClose();
    });
    connect(m_list, &TQuickListView::enterPressed, this, [this] {
        if (m_list && m_edit) {
            const int row = m_list->selectedRow();
            if (row >= 0)
                m_edit->setText(m_list->idAt(row));
            // Enter, unlike a click, gives the focus back to the edit.
            m_edit->setFocus(Qt::OtherFocusReason);
        }
        requestClose();
    });
    connect(m_list, &TQuickListView::escapePressed, this, &QuickListHost::requestClose);
    connect(m_list, &TQuickListView::dismissed, this, &QuickListHost::requestClose);
    connect(m_list, &TQuickListView::pointerLeft, this, [this] {
        if (m_edit)
            m_edit->setFocus(Qt::OtherFocusReason);
        requestClose();
    });
}

void QuickListHost::requestClose()
{
    // The close is deferred to the event loop because these calls come from the list's own signal
    // handlers, where deleting the list would destroy the sender mid-call.
    QCoreApplication::postEvent(this, new CloseQuickListEvent(m_serial));
}

void QuickListHost::closeNow()
{
    destroyList();
}

bool QuickListHost::event(QEvent* event)
{
    if (event->type() == kCloseQuickList) {
        // For example, a request posted with serial 3 that arrives after open() raised the serial
        // to 4 is consumed without closing the new list. Several requests with the same serial
        // close the list once, since later ones find no list.
        if (static_cast<CloseQuickListEvent*>(event)->serial == m_serial)
            destroyList();
        return true;
    }
    return QObject::event(event);
}

void QuickListHost::destroyList()
{
    if (m_list) {
        TQuickListView* list = m_list;
        // Disconnected before hiding, so the dismissed signal that the hide triggers does not post
        // another request.
        list->disconnect(this);
        list->hide();
        delete list;
    }
    m_list = nullptr;
    m_edit = nullptr;
}

} // namespace orv::lookup
