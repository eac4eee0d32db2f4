#include "app/ui/SqlTab.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "app/ui/QueryTableModel.h"
#include "binding/ScriptExecution.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "translate/Messages.h"
#include "translate/Translate.h"
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace orv::app {

namespace {

constexpr int kMsgExecuteScript = 9; // "Are you sure to execute this script?"

QString resultText(const char* key, const char* english, qint64 rows, qint64 ms)
{
    return format(translate::sectionText(translate::SectionMain, QString::fromLatin1(key), QString::fromLatin1(english)),
                  {rows, ms});
}

} // namespace

SqlTab::SqlTab(QWidget* page, db::Connection& conn, const QString& programDir)
    : QObject(page), m_conn(conn), m_programDir(programDir)
{
    setObjectName(QStringLiteral("SqlTab"));
    m_edit = new QPlainTextEdit(page);
    m_edit->setObjectName(QStringLiteral("SQLEdit"));
    m_edit->setPlainText(QStringLiteral("SELECT * \nFROM `quest_template` \nWHERE `entry`<500\nLIMIT 100"));
    m_edit->setMaximumHeight(120);
    QFont mono = m_edit->font();
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("monospace"));
    m_edit->setFont(mono);

    m_open = new QPushButton(QStringLiteral("Execute"), page);
    m_open->setObjectName(QStringLiteral("btSQLOpen"));
    m_confirm = new QCheckBox(QStringLiteral("Ask before changing data"), page);
    m_confirm->setObjectName(QStringLiteral("cbSQLConfirmChanges"));
    m_confirm->setChecked(settings::appSettings().sqlTabConfirm);
    m_result = new QLabel(page);
    m_result->setObjectName(QStringLiteral("lbSQLResult"));

    m_model = new QueryTableModel(this);
    m_grid = new QTableView(page);
    m_grid->setObjectName(QStringLiteral("dbgSQL"));
    m_grid->setProperty("orvTextIsData", true);   // the captions are the result's field names
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);

    auto* side = new QVBoxLayout;
    side->addWidget(m_open);
    side->addWidget(m_confirm);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_edit, 1);
    top->addLayout(side);
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(top);
    lay->addWidget(m_result);
    lay->addWidget(m_grid, 1);

    connect(m_open, &QPushButton::clicked, this, [this] { guardAction([this] { execute(); }); });
    // Ctrl+Enter (either Enter key) and F5 run the query from anywhere on the page.
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
                                    QKeySequence(Qt::Key_F5)}) {
        auto* run = new QShortcut(key, page, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(run, &QShortcut::activated, m_open, &QPushButton::click);
    }
    m_open->setToolTip(QStringLiteral("Ctrl+Enter, F5"));
    connect(m_confirm, &QCheckBox::toggled, this, [](bool on) { settings::appSettings().sqlTabConfirm = on; });
}

void SqlTab::settingsLoaded()
{
    m_confirm->setChecked(settings::appSettings().sqlTabConfirm);
}

void SqlTab::execute()
{
    const QString sql = m_edit->toPlainText();
    const bool changes = db::statementChangesData(sql);
    if (changes && settings::appSettings().sqlTabConfirm && interaction().confirm(msg(kMsgExecuteScript)) != Answer::Yes)
        return;
    m_model->clear();
    m_result->clear();
    QElapsedTimer timer;
    timer.start();
    db::Query q(m_conn, sql);
    const qint64 ms = timer.elapsed();
    const qint64 affected = q.fieldCount() == 0 ? qint64(m_conn.affectedRows()) : 0;
    if (changes) {
        const binding::ScriptLog::Result logged = binding::ScriptLog(m_programDir).append(sql);
        if (!logged.ok)
            interaction().warning(logged.error);
    }
    if (q.fieldCount() == 0) {
        // No result set: the statement changed something (or set something up).
        m_result->setText(resultText("SQLRowsAffected", "%d row(s) affected in %d ms", affected, ms));
        return;
    }
    m_model->setResult(q);
    m_result->setText(resultText("SQLRowsReturned", "%d row(s) in %d ms", m_model->rowCount(), timer.elapsed()));
    // Wide enough for each field name; measuring the cells would cost too much on big results.
    const QFontMetrics fm = m_grid->horizontalHeader()->fontMetrics();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int need = fm.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 24;
        m_grid->setColumnWidth(c, qMax(need, m_grid->horizontalHeader()->defaultSectionSize()));
    }
}

} // namespace orv::app
