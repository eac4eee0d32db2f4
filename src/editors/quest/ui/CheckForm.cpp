/*
 * Runs the quest check window. It reads quest ids from list captions and starts one
 * TCheckQuestThread per check. The worker reports back through the CheckQuestView methods below.
 * Updates between beginUpdates and endUpdates are gathered and written once, and only the last
 * progress state of a group is shown. Only one worker exists at a time: starting, stopping,
 * closing and destruction each end the previous one. QuestCheckService finds the window among
 * top-level widgets and forwards the main window's connection parameters.
 */
#include "editors/quest/ui/CheckForm.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "translate/Messages.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

namespace orv::quest {

namespace {

// The bar runs from 0 to this value. Checkpoints past it wrap back to 0.
constexpr int kProgressSteps = 14;

// A row caption read as a quest id: 0 when it is no number.
int questIdOf(const QString& caption)
{
    bool ok = false;
    // " 42 " reads as 42, while a caption that is no integer yields 0, so quest 0 is checked.
    const int id = caption.trimmed().toInt(&ok);
    return ok ? id : 0;
}

} // namespace

// Qt::Window keeps it a separate top-level window even when given a parent.
TCheckForm::TCheckForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CheckForm"));
    setWindowTitle(QStringLiteral("Check Quest"));
    resize(560, 420);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_label = new QLabel(QStringLiteral("Check quest progress"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbCheckQuest"));
    m_progress->setRange(0, kProgressSteps);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    m_stop = new QPushButton(QStringLiteral("STOP"), this);
    m_stop->setObjectName(QStringLiteral("btStop"));
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("btSave"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("btClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_stop);
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo, 1);
    layout->addWidget(m_label);
    layout->addLayout(buttons);

    // After a finished check the worker still exists but is done, so STOP then leaves the label
    // unchanged.
    connect(m_stop, &QPushButton::clicked, this, [this] {
        if (isChecking())
            stopCheck();
    });
    // saveLog throws OrvError on failure, so it is run through guardAction.
    connect(m_save, &QPushButton::clicked, this, [this] { guardAction([this] { saveLog(); }); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Close is also the window's Cancel button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

TCheckForm::~TCheckForm()
{
    // The worker writes to this window's controls: it ends while they still exist.
    m_worker.reset();
}

bool TCheckForm::isChecking() const
{
    // A finished worker is kept until the next start or stop, so a non-null worker alone does not
    // mean a check runs.
    return m_worker && !m_worker->isDone();
}

QString TCheckForm::logText() const
{
    return m_memo->toPlainText();
}

void TCheckForm::prepareCheck()
{
    // One worker at a time: a running check ends (as STOP ends it) before a new one starts.
    if (m_worker)
        stopCheck();
    m_memo->clear();
    m_stop->show();
}

void TCheckForm::checkQuest(const db::ConnectParams& params, const std::optional<QString>& selectedCaption)
{
    prepareCheck();
    // The log was already cleared above, so no selection leaves an empty log and no worker.
    if (!selectedCaption) {
        interaction().information(msg(20));
        return;
    }
    startCheck(params, {questIdOf(*selectedCaption)});
}

void TCheckForm::checkAllQuests(const db::ConnectParams& params, const QStringList& captions)
{
    prepareCheck();
    // An empty list shows msg(21) and starts nothing.
    if (captions.isEmpty()) {
        interaction().information(msg(21));
        return;
    }
    QList<int> ids;
    ids.reserve(captions.size());
    for (const QString& c : captions)
        ids << questIdOf(c);
    startCheck(params, ids);
}

void TCheckForm::startCheck(const db::ConnectParams& params, const QList<int>& ids)
{
    if (m_worker)
        stopCheck();
    // The window is recentred only when hidden, so a position the user chose stays. A destroyed
    // owner reads as null through the QPointer.
    if (!isVisible() && m_owner) {
        // Centred on the main window, on its screen.
        QRect frame = frameGeometry();
        frame.moveCenter(m_owner->frameGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    m_position = 0;
    m_progress->setValue(0);
    m_stop->setFocus();
    // m_updatesAhead is read here, which is why a later setUpdatesAhead only affects checks
    // started afterwards.
    m_worker = std::make_unique<TCheckQuestThread>(params, ids, settings::appSettings().dbcDir, this, m_updatesAhead);
    m_worker->start();
}

void TCheckForm::stopCheck()
{
    // repaint paints the label at once, before stop() is called.
    m_label->setText(msg(22));
    m_label->repaint();
    if (m_worker) {
        m_worker->stop();
        // Destroying the worker here makes isChecking false from now on.
        m_worker.reset();
    }
    m_label->setText(msg(23));
}

void TCheckForm::closeEvent(QCloseEvent* event)
{
    stopCheck();
    event->accept();
}

void TCheckForm::saveLog()
{
    QString path = interaction().saveFileName(QString(), QStringLiteral("Check.txt"),
                                              QStringLiteral("Text Document|*.txt|All Documents|*.*"));
    if (path.isEmpty())
        return;
    // "Check" becomes "Check.txt", while a name with any suffix is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw OrvError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    QByteArray text = m_memo->toPlainText().toUtf8();
    // A trailing newline is added only when the log has text.
    if (!text.isEmpty())
        text += '\n';
    if (file.write(text) != text.size() || !file.commit())
        throw OrvError(QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
}

void TCheckForm::appendLines(const QStringList& lines, bool caretToEnd)
{
    if (lines.isEmpty())
        return;
    // Within a group, the caret mode of the last call decides for all lines written at endUpdates.
    m_pendingLines += lines;
    m_caretToEnd = caretToEnd;
    if (!m_grouping)
        writePendingLines();
}

void TCheckForm::writePendingLines()
{
    if (m_pendingLines.isEmpty())
        return;
    // All pending lines go in as one append, a single document change per group.
    m_memo->appendPlainText(m_pendingLines.join(QLatin1Char('\n')));
    m_pendingLines.clear();
    if (m_caretToEnd) {
        m_memo->moveCursor(QTextCursor::End);
        m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
    } else {
        // The caret to the start of the last line, in view.
        m_memo->setTextCursor(QTextCursor(m_memo->document()->lastBlock()));
        m_memo->ensureCursorVisible();
    }
}

void TCheckForm::showProgress(int position, const QString& text)
{
    // Within a group of updates only the last state is shown (the bar repaints itself at once
    // on every change).
    m_position = position;
    m_progressText = text;
    // While grouping, the state is only stored; endUpdates shows it.
    if (m_grouping)
        return;
    m_progress->setValue(position);
    m_label->setText(text);
}

void TCheckForm::beginUpdates()
{
    m_grouping = true;
    // Clearing the text lets endUpdates tell whether any progress arrived during the group.
    m_progressText.clear();
}

void TCheckForm::endUpdates()
{
    m_grouping = false;
    writePendingLines();
    if (!m_progressText.isEmpty())
        showProgress(m_position, m_progressText);
}

void TCheckForm::checkpointUpdate(int quest, const QStringList& lines)
{
    // A full bar starts again from the beginning.
    const int position = m_position + 1 > kProgressSteps ? 0 : m_position + 1;
    showProgress(position, format(msg(74), {quest, qRound(position * 100.0 / kProgressSteps)}));
    appendLines(lines, false);
}

void TCheckForm::endOfQuestUpdate(const QStringList& lines)
{
    appendLines(lines, false);
    // Resetting to 0 makes the next quest's first checkpoint show step 1.
    showProgress(0, msg(75));
}

void TCheckForm::errorUpdate(const QStringList& lines, const QString& error)
{
    // The error line is followed by a blank line, and the caret goes to the end.
    appendLines(QStringList(lines) << error << QString(), true);
}

// ---------------------------------------------------------------------------------------------

TCheckForm* QuestCheckService::window()
{
    // The first TCheckForm among the top-level widgets is returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TCheckForm*>(w))
            return form;
    return nullptr;
}

void QuestCheckService::checkQuest(const std::optional<QString>& selectedCaption)
{
    if (TCheckForm* form = window()) {
        // The owner is set on every call, so the window centres on the current main window.
        form->setOwnerWindow(host().hostWindow());
        form->checkQuest(host().connection().params(), selectedCaption);
    }
}

void QuestCheckService::checkAllQuests(const QStringList& captions)
{
    if (TCheckForm* form = window()) {
        form->setOwnerWindow(host().hostWindow());
        form->checkAllQuests(host().connection().params(), captions);
    }
}

void QuestCheckService::closing()
{
    // Every check window with a running check is stopped, not only the one window() returns.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TCheckForm*>(w))
            if (form->isChecking())
                form->stopCheck();
}

} // namespace orv::quest
