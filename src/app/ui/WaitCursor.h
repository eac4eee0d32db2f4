#pragma once
// The wait cursor of long operations: shown at the start of an operation and taken away by
// itself at the next keyboard or mouse input, so callers never restore it.
#include <QObject>

namespace orv::app {

class WaitCursor : public QObject {
    Q_OBJECT
public:
    // The one instance; created on first use as a child of the application.
    static WaitCursor& instance();
    // Installs instance().show() as the handler of orv::base::showHourGlassCursor().
    static void installAsHourGlass();

    void show();
    bool isShown() const { return m_shown; }
    // Takes the cursor away at once (for example when the program ends).
    void revert();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WaitCursor(QObject* parent);
    bool m_shown = false;
};

} // namespace orv::app
