#pragma once
// TWorldCheckForm: the window of the world checker (Tools > Check World). Like the quest
// checker's window it stays on top without blocking the main window, runs the check on a thread
// of its own with a connection of its own, shows its progress and stops it at once; its result
// is a list of findings (severity, rule, table, row, column, the server's message), and a
// double-click on one opens its record in its editor.
#include "checks/WorldCheck.h"
#include "db/Connection.h"
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace orv::checks {

class TWorldCheckForm : public QWidget {
    Q_OBJECT
public:
    explicit TWorldCheckForm(QWidget* parent = nullptr);
    // Stops a running check first.
    ~TWorldCheckForm() override;

    // Opens a finding's record: the editor kind ("creature", "item", ...) and its key.
    using OpenRecord = std::function<void(const QString& kind, qint64 key)>;
    void setOpenRecord(OpenRecord open) { m_open = std::move(open); }

    // Checks the kinds chosen in the window (all by default) on a connection of its own opened
    // with `params`; the client data folder is read once for the run.
    void startCheck(const db::ConnectParams& params, const QString& dbcDir);
    // Ends a running check; its findings so far stay listed. Returns at once after the worker
    // has ended.
    void stopCheck();
    bool isChecking() const { return m_worker.joinable() && !m_finished.load(); }
    // The result of the last run (after it ended).
    const CheckResult& result() const { return m_result; }
    // Opens the record of the finding in `row` of the list (what a double-click does).
    void openFinding(int row);

Q_SIGNALS:
    void checkEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void finish();
    void showProgress(int percent, const QString& stage);

    QComboBox* m_kind;
    QTreeWidget* m_list;
    QLabel* m_label;
    QProgressBar* m_progress;
    QPushButton* m_check;
    QPushButton* m_stop;
    QPushButton* m_close;
    OpenRecord m_open;
    db::ConnectParams m_params;
    QString m_dbcDir;
    std::thread m_worker;
    std::atomic<bool> m_stopFlag{false};
    std::atomic<bool> m_finished{true};
    std::shared_ptr<CheckResult> m_pending;
    QString m_failure;
    CheckResult m_result;
};

} // namespace orv::checks
