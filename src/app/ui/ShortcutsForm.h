#pragma once
// Help > "Keyboard Shortcuts": every shortcut of the main window in one list (`lvShortcuts`:
// keys, what they do, where), read from the window itself, so it never misses one: the menu
// items' shortcuts, the window's own keys (QShortcut with the property "orvShortcutHelp"), the
// keys of its pages, and the keys lists and pickers take everywhere.
#include <QDialog>
#include <QList>
#include <QString>

class QTreeWidget;

namespace orv::app {

struct ShortcutEntry {
    QString keys;   // "Ctrl+R"
    QString action; // "Reconnect"
    QString where;  // "File menu"
};

// The shortcuts of `window` in the order of the list.
QList<ShortcutEntry> shortcutsOf(QWidget* window);

class TShortcutsForm : public QDialog {
    Q_OBJECT
public:
    explicit TShortcutsForm(QWidget* window, QWidget* parent = nullptr);
    QTreeWidget* list() const { return m_list; }

private:
    QTreeWidget* m_list;
};

} // namespace orv::app
