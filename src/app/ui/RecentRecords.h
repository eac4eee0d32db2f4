#pragma once
// File > "Recent" (`nRecent`): the last ten records opened in each editor, newest first, each
// opened again with one click. A record counts as opened when its editor holds it as stored
// (EditTracker::cleaned: a load, an execution) with a key. The lists are kept in the settings
// store under "Recent", one value per kind of record ("quest": "key<TAB>name" lines).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QWidget;

namespace orv::binding {
class EditTracker;
}

namespace orv::app {

class RecentRecords : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPerEditor = 10;
    struct Entry {
        QString key;
        QString name;
    };
    using Open = std::function<void(const QString& kind, const QString& key)>;

    // `window` holds the editors' controls; `open` loads a record as the editor's Edit does.
    RecentRecords(QWidget* window, QMenu* menu, Open open);

    // Watches the record of an editor's top page (tsQuest, tsCreature, tsGameObject, tsItem).
    void track(binding::EditTracker* edits, const QString& page);
    // Puts a record first in its kind's list (once; the oldest beyond ten goes).
    void add(const QString& kind, const QString& key, const QString& name);
    QList<Entry> entries(const QString& kind) const;
    // The kinds with a list, in the order of the editors.
    static QStringList kinds();
    QMenu* menu() const { return m_menu; }
    void rebuildMenu();

private:
    QWidget* m_window;
    QMenu* m_menu;
    Open m_open;
};

} // namespace orv::app
