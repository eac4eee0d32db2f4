#pragma once
// The quick list: a small borderless pop-up list dropped under (or above) an edit for lookup
// lists of 1 to 15 rows. It is a window of its own, so no group box or page clips it, and it
// stays on the edit's screen. The host keeps the one open list and the edit it serves; a list is never
// destroyed inside one of its own handlers: closing posts a request to the host's event queue,
// and the host destroys the list when it processes it. Several requests close it once.
#include "lookup/LookupList.h"
#include <QObject>
#include <QPointer>
#include <QTableWidget>

class QLineEdit;

namespace orv::lookup {

// The list control (lvQuickList): two columns of 30 and 230 pixels, 300 wide, 16-pixel rows,
// no headers; it follows the mouse pointer and reports clicks, Escape and the pointer leaving.
class TQuickListView : public QTableWidget {
    Q_OBJECT
public:
    explicit TQuickListView(QWidget* parent);
    void setRows(const LookupRows& rows);
    QString idAt(int row) const;
    int selectedRow() const;

    static constexpr int kRowHeight = 16;
    static constexpr int kWidth = 300;

Q_SIGNALS:
    void rowClicked();
    // Enter or Return: the selected row (the current one when none is) is picked.
    void enterPressed();
    void escapePressed();
    void pointerLeft();
    // The window system closed the pop-up (a click outside it).
    void dismissed();

protected:
    void hideEvent(QHideEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

class QuickListHost : public QObject {
    Q_OBJECT
public:
    explicit QuickListHost(QObject* parent = nullptr);
    ~QuickListHost() override;

    // The open list and its edit (nullptr when none).
    TQuickListView* list() const { return m_list; }
    QLineEdit* edit() const { return m_edit; }
    bool isOpen() const { return m_list != nullptr; }

    // Creates the list for `edit` as a pop-up of the edit's window, fills it, places it
    // (PlaceQuickList), shows it and gives it the focus. An open list is destroyed first.
    void open(QLineEdit* edit, const LookupRows& rows);
    // Selection of the edit's row, height and position of the list: one pixel below the edit,
    // or above it when the screen ends before the list would; always inside the screen's
    // available area (shifted left at its right edge, shortened with a scroll bar when the
    // screen is lower than the list).
    void PlaceQuickList();
    // Posts the close request (the only way the list is closed from its own handlers).
    void requestClose();
    // Destroys the open list at once (for callers outside the list's own handlers).
    void closeNow();

protected:
    bool event(QEvent* event) override;

private:
    void attachHandlers();
    void destroyList();

    QPointer<TQuickListView> m_list;
    QPointer<QLineEdit> m_edit;
    quint64 m_serial = 0; // number of the list opened last
};

} // namespace orv::lookup
