/*
 * Runs the SQL page: the editor's text is split into statements, run one after another on m_conn,
 * and reported in a result label, a message log and a result grid. execute asks first when a
 * statement would change data and the confirm box is on, stops at the first statement that throws,
 * and appends the statements that changed data to the script log in the program directory. The
 * checkbox writes appSettings().sqlTabConfirm at once, and settingsLoaded copies the value back
 * after settings are read.
 */
#include "app/ui/SqlTab.h"
#include "base/ActionErrors.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "app/ui/QueryTableModel.h"
#include "app/ui/ResultGrid.h"
#include "binding/ScriptSplitter.h"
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

// format fills the translated template's placeholders in order, rows first: "%d row(s) in %d ms"
// with 42 and 7 gives "42 row(s) in 7 ms".
QString resultText(const char* key, const char* english, qint64 rows, qint64 ms)
{
    return format(
        translate::sectionText(translate::SectionMain, QString::fromLatin1(key), QString::fromLatin1(english)),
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
    m_result->setProperty("orvTextIsData", true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_messages = new QPlainTextEdit(page);
    m_messages->setObjectName(QStringLiteral("meSQLMessages"));
    m_messages->setProperty("orvTextIsData", true);
    m_messages->setReadOnly(true);
    m_messages->setMaximumBlockCount(1000);
    // Four text lines high plus 10 pixels; only the newest 1000 lines are kept.
    m_messages->setFixedHeight(m_messages->fontMetrics().lineSpacing() * 4 + 10);

    m_model = new QueryTableModel(this);
    m_grid = new ResultGrid(m_model, page);
    m_grid->setObjectName(QStringLiteral("dbgSQL"));
    m_grid->setProperty("orvTextIsData", true); // the captions are the result's field names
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
    lay->addWidget(m_messages);
    lay->addWidget(m_grid, 1);

    connect(m_open, &QPushButton::clicked, this, [this] { execute(); });
    // Ctrl+Enter (either Enter key) and F5 run the query from anywhere on the page.
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::Key_F5)}) {
        // WidgetWithChildrenShortcut makes the keys work wherever focus is inside the page. All
        // three keys share the object name scSQLRun, so each gets its own row in the shortcuts
        // list under one translation key. Triggering a key clicks the button, so keys and button
        // take the same path.
        auto* run = new QShortcut(key, page, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        run->setObjectName(QStringLiteral("scSQLRun"));
        run->setProperty("orvShortcutHelp", QStringLiteral("Run the query"));
        connect(run, &QShortcut::activated, m_open, &QPushButton::click);
    }
    m_open->setToolTip(QStringLiteral("Ctrl+Enter, F5"));
    connect(m_confirm, &QCheckBox::toggled, this, [](bool on) { settings::appSettings().sqlTabConfirm = on; });
}

void SqlTab::settingsLoaded()
{
    m_confirm->setChecked(settings::appSettings().sqlTabConfirm);
}

QString SqlTab::messages() const
{
    return m_messages->toPlainText();
}

bool SqlTab::execute()
{
    const QString sql = m_edit->toPlainText();
    QStringList statements = binding::splitStatements(sql);
    // Text that the splitter yields no statements from, but which is not blank, is still run as
    // one statement; blank text runs nothing.
    if (statements.isEmpty() && !sql.trimmed().isEmpty())
        statements << sql;
    bool changes = false;
    for (const QString& s : statements)
        changes = changes || db::statementChangesData(s);
    // Declining returns true without clearing, so the previous result stays on screen.
    if (changes && settings::appSettings().sqlTabConfirm
        && interaction().confirm(msg(kMsgExecuteScript)) != Answer::Yes)
        return true;
    m_model->clear();
    m_result->clear();
    m_result->setStyleSheet(QString());
    m_messages->clear();

    const bool several = statements.size() > 1;
    // With two or more statements, each log line is prefixed "Statement n: ".
    auto line = [several](int n, const QString& text) {
        return several ? translate::sectionText(translate::SectionMain, QStringLiteral("SQLStatementLine"),
                                                QStringLiteral("Statement %d: %s"))
                             .replace(QLatin1String("%d"), QString::number(n))
                             .replace(QLatin1String("%s"), text)
                       : text;
    };
    QStringList ran; // statements that ran and changed data, for the script log
    qint64 totalAffected = 0, totalMs = 0;
    bool anyChange = false;
    QString failure;
    for (int n = 0; n < statements.size(); ++n) {
        const QString& statement = statements.at(n);
        const bool writes = db::statementChangesData(statement);
        QElapsedTimer timer;
        timer.start();
        try {
            db::Query q(m_conn, statement);
            if (q.fieldCount() == 0) {
                // No result set: the statement changed something (or set something up).
                const qint64 affected = qint64(m_conn.affectedRows());
                const qint64 ms = timer.elapsed();
                totalAffected += qMax<qint64>(0, affected);
                totalMs += ms;
                m_result->setText(resultText("SQLRowsAffected", "%d row(s) affected in %d ms", affected, ms));
            } else {
                m_model->setResult(q);
                const qint64 ms = timer.elapsed();
                totalMs += ms;
                m_result->setText(resultText("SQLRowsReturned", "%d row(s) in %d ms", m_model->rowCount(), ms));
            }
            if (writes) {
                ran << statement;
                anyChange = true;
            }
            m_messages->appendPlainText(line(n + 1, m_result->text()));
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
            m_model->clear();
            // The window learns of a lost connection (and says so once).
            filterActionError(e);
            m_messages->appendPlainText(line(
                n + 1,
                translate::sectionText(translate::SectionMain, QStringLiteral("SQLError"), QStringLiteral("Error: %s"))
                    .replace(QLatin1String("%s"), failure)));
            m_result->setText(failure);
            m_result->setStyleSheet(QStringLiteral("color: #b00000;"));
            // The first failure ends the script: later statements are not run, but earlier writes
            // are still logged below.
            break;
        }
    }
    // For a finished script the summary replaces the last statement's text, e.g. "3 statements, 5
    // row(s) affected in 12 ms".
    if (several && failure.isEmpty())
        m_result->setText(format(translate::sectionText(translate::SectionMain, QStringLiteral("SQLStatementsDone"),
                                                        QStringLiteral("%d statements, %d row(s) affected in %d ms")),
                                 {qint64(statements.size()), totalAffected, totalMs}));
    if (anyChange) {
        // When every statement changed data, the text is logged exactly as typed; otherwise only
        // the writing statements are joined, so INSERT, SELECT, UPDATE logs
        // "INSERT...;\r\nUPDATE...;".
        const QString logged =
            ran.size() == statements.size() ? sql : ran.join(QLatin1String(";\r\n")) + QLatin1Char(';');
        const binding::ScriptLog::Result result = binding::ScriptLog(m_programDir).append(logged);
        // A failed log write is reported only in the message log.
        if (!result.ok)
            m_messages->appendPlainText(result.error);
    }
    // Wide enough for each field name; measuring the cells would cost too much on big results.
    const QFontMetrics fm = m_grid->horizontalHeader()->fontMetrics();
    // After a failure the model is empty, so no widths are set.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int need = fm.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 24;
        m_grid->setColumnWidth(c, qMax(need, m_grid->horizontalHeader()->defaultSectionSize()));
    }
    // Also true when nothing ran or the user declined; false only when a statement threw.
    return failure.isEmpty();
}

} // namespace orv::app
