/*
 * Saves the main window's rectangle and maximized flag under a settings subkey. It restores them
 * only when they still fit an attached screen, and otherwise falls back to a centred default size.
 * screenAreaOf picks the screen holding most of the stored rectangle, and that screen's available
 * area both validates and caps the restored size.
 */
#include "app/ui/WindowGeometry.h"
#include "settings/SettingsStore.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace orv::app {

namespace {

// Room for the frame and title bar the window system adds around the inner area.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;
constexpr int kMinWidth = 640;
constexpr int kMinHeight = 480;

QRect availableArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1000);
}

// The screen whose available area holds most of `r`; an empty rectangle when none does.
QRect screenAreaOf(const QRect& r)
{
    QRect best;
    int bestArea = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect common = s->availableGeometry().intersected(r);
        const int area = common.width() * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = s->availableGeometry();
        }
    }
    return best;
}

} // namespace

QSize defaultMainWindowSize(const QRect& available)
{
    // Example: an available area of 1920 x 1040 gives 1904 x 992; one of 600 x 400 gives the
    // minimum 640 x 480, which restoreWindowGeometry then caps to 600 x 400.
    return QSize(std::max(kMinWidth, available.width() - kFrameWidth),
                 std::max(kMinHeight, available.height() - kFrameHeight));
}

void saveWindowGeometry(const QWidget& window, settings::SettingsStore& store, const QString& subKey)
{
    // A maximized or full-screen window saves its normal geometry, so restoring gives the size it
    // had before being maximized.
    const QRect g = window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry();
    settings::SettingsStore::WriteBatch batch(store);
    store.writeInt(subKey, QStringLiteral("Left"), g.x());
    store.writeInt(subKey, QStringLiteral("Top"), g.y());
    store.writeInt(subKey, QStringLiteral("Width"), g.width());
    store.writeInt(subKey, QStringLiteral("Height"), g.height());
    store.writeBool(subKey, QStringLiteral("Maximized"), window.isMaximized());
    batch.commit();
}

void restoreWindowGeometry(QWidget& window, const settings::SettingsStore& store, const QString& subKey)
{
    const auto left = store.readInt(subKey, QStringLiteral("Left"));
    const auto top = store.readInt(subKey, QStringLiteral("Top"));
    const auto width = store.readInt(subKey, QStringLiteral("Width"));
    const auto height = store.readInt(subKey, QStringLiteral("Height"));
    // Each value must be present; a stored 0 still counts, since only presence is tested. Any
    // missing value gives an invalid rectangle and so the default size.
    const QRect stored = left && top && width && height ? QRect(*left, *top, *width, *height) : QRect();
    // Stored values count only when the window is usable there: large enough and mostly on a
    // screen that is still attached.
    const QRect area = stored.isValid() ? screenAreaOf(stored) : QRect();
    // Example: a 1000 x 800 window stored at x 1500 on a single screen spanning x 0 to 1920
    // overlaps it by 420 pixels, less than half its width, so the default is used.
    if (stored.width() >= kMinWidth / 2 && stored.height() >= kMinHeight / 2 && area.isValid()
        && area.intersected(stored).width() >= stored.width() / 2
        && area.intersected(stored).height() >= stored.height() / 2) {
        // The top-left corner is kept; only the size is cut to the screen's area.
        window.setGeometry(QRect(stored.topLeft(), stored.size().boundedTo(area.size())));
    } else {
        const QRect avail = availableArea(window);
        const QSize size = defaultMainWindowSize(avail).boundedTo(avail.size());
        window.resize(size);
        window.move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    if (store.readBool(subKey, QStringLiteral("Maximized")).value_or(false))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace orv::app
