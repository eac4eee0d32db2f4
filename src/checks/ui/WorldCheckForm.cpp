/*
 * A top-level window that runs the world check on a worker thread with its own connection and
 * lists the findings. startCheck stops any earlier run, then starts a thread that fills a shared
 * CheckResult. The thread posts progress as queued calls and, at its end, posts finish().
 * stopCheck raises the stop flag, joins the thread and calls finish() itself. finish() moves the
 * result into m_result and fills the list, and a second call does nothing. A QPointer guards every
 * queued call, so calls posted after the window is destroyed are dropped.
 */
#include "checks/ui/WorldCheckForm.h"
#include "db/DbError.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::checks {

namespace {
enum Column { SeverityColumn, RuleColumn, TableColumn, KeyColumn, FieldColumn, MessageColumn };
}

// The window flags make this a separate window that stays above others even when it has a parent.
TWorldCheckForm::TWorldCheckForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("WorldCheckForm"));
    setWindowTitle(QStringLiteral("Check World"));
    resize(900, 480);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cbCheckKind"));
    m_kind->addItem(QStringLiteral("all"));
    for (CheckKind k : allCheckKinds())
        m_kind->addItem(checkKindName(k));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvFindings"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Rule"), QStringLiteral("Table"),
                             QStringLiteral("Row"), QStringLiteral("Column"), QStringLiteral("Message")});
    m_list->header()->setStretchLastSection(true);

    m_label = new QLabel(QStringLiteral("Check world progress"), this);
    m_label->setObjectName(QStringLiteral("lbWorldCheck"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbWorldCheck"));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_check = new QPushButton(QStringLiteral("Check"), this);
    m_check->setObjectName(QStringLiteral("btCheck"));
    m_stop = new QPushButton(QStringLiteral("STOP"), this);
    m_stop->setObjectName(QStringLiteral("btStop"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("btClose"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Kind:"), this));
    top->addWidget(m_kind);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_check);
    buttons->addWidget(m_stop);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_label);
    layout->addLayout(buttons);

    // Check reruns with the parameters of the last startCheck; before the first one they are
    // default-constructed.
    connect(m_check, &QPushButton::clicked, this, [this] { startCheck(m_params, m_dbcDir); });
    connect(m_stop, &QPushButton::clicked, this, [this] { stopCheck(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openFinding(m_list->indexOfTopLevelItem(item)); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

TWorldCheckForm::~TWorldCheckForm()
{
    // The worker uses `this` (the stop flag and the queued calls), so it must be joined before the
    // members go away.
    stopCheck();
}

void TWorldCheckForm::showProgress(int percent, const QString& stage)
{
    m_progress->setValue(percent);
    m_label->setText(stage);
}

void TWorldCheckForm::startCheck(const db::ConnectParams& params, const QString& dbcDir)
{
    // Only one worker may exist at a time, and std::thread must not be reassigned while it is
    // joinable.
    stopCheck();
    m_params = params;
    m_dbcDir = dbcDir;
    show();
    raise();
    m_list->clear();
    m_result = CheckResult();
    m_failure.clear();
    showProgress(0, QStringLiteral("Reading the tables"));
    QList<CheckKind> kinds;
    // When the combo's text maps to no kind, every kind is checked.
    if (const std::optional<CheckKind> k = checkKindOfName(m_kind->currentText()))
        kinds << *k;
    else
        kinds = allCheckKinds();
    m_stopFlag = false;
    m_finished = false;
    m_check->setEnabled(false);
    m_stop->setEnabled(true);
    // The worker writes into this object, and the GUI thread reads it only after joining. Both
    // hold a reference, so it outlives either side.
    auto pending = std::make_shared<CheckResult>();
    m_pending = pending;
    QPointer<TWorldCheckForm> self(this);
    // The captures are by value, so the worker never touches m_params or m_dbcDir while the GUI
    // changes them.
    m_worker = std::thread([this, self, params, dbcDir, kinds, pending] {
        QString failure;
        try {
            db::Connection conn;
            conn.open(params);
            *pending = checkWorld(
                conn, kinds, dbcDir,
                [this, self](int percent, const QString& stage) {
                    // The window shows the newest state; a progress step costs one queued call.
                    QMetaObject::invokeMethod(
                        this,
                        [self, percent, stage] {
                            // A progress call queued just before the window was destroyed finds
                            // `self` null and is skipped.
                            if (self)
                                self->showProgress(percent, stage);
                        },
                        Qt::QueuedConnection);
                },
                &m_stopFlag);
        } catch (const db::DbError& e) {
            // The failure text travels to the GUI thread by value in the queued call below. A
            // partial result in `pending` is still shown.
            failure = e.text();
        }
        // The flag is set before finish() is posted, so the queued finish() finds it true and
        // joins a thread that is about to return rather than bailing out.
        m_finished = true;
        QMetaObject::invokeMethod(
            this,
            [self, failure] {
                if (self) {
                    self->m_failure = failure;
                    self->finish();
                }
            },
            Qt::QueuedConnection);
    });
}

void TWorldCheckForm::stopCheck()
{
    if (!m_worker.joinable())
        return;
    // checkWorld reads the flag between steps. The join waits for it to notice, and finish() then
    // lists whatever findings were gathered.
    m_stopFlag = true;
    m_worker.join();
    finish();
}

void TWorldCheckForm::finish()
{
    // The thread is still joinable only on the queued path, or when stopCheck already ran. A call
    // made before the worker has set m_finished returns without blocking the GUI.
    if (m_worker.joinable()) {
        if (!m_finished)
            return;
        m_worker.join();
    }
    // After stopCheck has shown the result, the worker's queued finish() still arrives and stops
    // here, because m_pending is already reset.
    if (!m_pending)
        return;
    m_result = std::move(*m_pending);
    m_pending.reset();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(m_result.findings.size()));
    for (const Finding& f : m_result.findings)
        items << new QTreeWidgetItem(
            QStringList{severityName(f.severity), f.rule, f.table, f.key, f.column, f.message});
    m_list->addTopLevelItems(items);
    // For example, a stopped run with 3 errors and 5 warnings over 12000 rows reads "Terminated: 3
    // errors, 5 warnings in 12000 rows". A database failure replaces the whole count text.
    QString text = m_failure.isEmpty() ? QStringLiteral("%1%2 errors, %3 warnings in %4 rows")
                                             .arg(m_result.stopped ? QStringLiteral("Terminated: ") : QString())
                                             .arg(m_result.errors())
                                             .arg(m_result.warnings())
                                             .arg(m_result.rowsRead)
                                       : m_failure;
    const QString skipped = m_result.skippedLine(m_dbcDir);
    if (!skipped.isEmpty())
        text += QStringLiteral(". ") + skipped;
    m_label->setText(text);
    m_label->setToolTip(skipped);
    // A stopped run leaves the bar where progress last put it instead of filling it.
    m_progress->setValue(m_result.stopped ? m_progress->value() : 100);
    m_check->setEnabled(true);
    m_stop->setEnabled(false);
    Q_EMIT checkEnded();
}

void TWorldCheckForm::openFinding(int row)
{
    // List rows match findings indexes, because items are added in findings order and the list is
    // not sorted.
    if (row < 0 || row >= int(m_result.findings.size()) || !m_open)
        return;
    const Finding& f = m_result.findings[size_t(row)];
    // A finding without a record kind has nothing to open and is ignored.
    if (!f.record.isEmpty())
        m_open(f.record, f.recordKey);
}

void TWorldCheckForm::closeEvent(QCloseEvent* event)
{
    // Closing blocks until the worker has stopped, so no thread outlives the visible window.
    stopCheck();
    event->accept();
}

} // namespace orv::checks
