#pragma once
// Help > "Manual": the short manual shipped with the program (manual/manual.md beside the
// executable, Markdown), shown in `tbManual`. A missing or unreadable file says where it was
// looked for instead.
#include <QDialog>

class QTextBrowser;

namespace orv::app {

class TManualForm : public QDialog {
    Q_OBJECT
public:
    TManualForm(const QString& programDir, QWidget* parent = nullptr);

    // "<programDir>manual/manual.md"
    static QString manualPath(const QString& programDir);
    QTextBrowser* browser() const { return m_browser; }
    bool loaded() const { return m_loaded; }

private:
    QTextBrowser* m_browser;
    bool m_loaded = false;
};

} // namespace orv::app
