#include "binding/ui/ScriptPage.h"
#include "app/OrvError.h"
#include "app/UserInteraction.h"
#include "binding/BindingTexts.h"
#include "binding/ui/WidgetEditorSet.h"
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <memory>

namespace orv::binding {

ScriptPageNames ScriptPage::namesOf(Editor editor)
{
    switch (editor) {
    case Editor::Quest:
        return {QStringLiteral("tsScriptTab"), QStringLiteral("meqtScript"), QStringLiteral("meqtLog"),
                QStringLiteral("btCopyToClipboard"), QStringLiteral("btExecuteScript")};
    case Editor::Creature:
        return {QStringLiteral("tsCreatureScript"), QStringLiteral("mectScript"), QStringLiteral("mectLog"),
                QStringLiteral("btCopyToClipboardCreature"), QStringLiteral("btExecuteCreatureScript")};
    case Editor::GameObject:
        return {QStringLiteral("tsGOScript"), QStringLiteral("megoScript"), QStringLiteral("megoLog"),
                QStringLiteral("btCopyToClipboardGO"), QStringLiteral("btExecuteGOScript")};
    case Editor::Item:
        return {QStringLiteral("tsItemScript"), QStringLiteral("meitScript"), QStringLiteral("meitLog"),
                QStringLiteral("btCopyToClipboardItem"), QStringLiteral("btExecuteItemScript")};
    case Editor::Other:
        return {QStringLiteral("tsOtherScript"), QStringLiteral("meotScript"), QStringLiteral("meotLog"),
                QStringLiteral("btCopyToClipboardOther"), QStringLiteral("btExecuteOtherScript")};
    case Editor::Character:
        return {QStringLiteral("tsCharacterScript"), QStringLiteral("mehtScript"), QStringLiteral("mehtLog"),
                QStringLiteral("btCopyToClipboardChar"), QStringLiteral("btExecuteScriptChar")};
    }
    return {};
}

ScriptPage::ScriptPage(Editor editor, QWidget* parent) : QWidget(parent)
{
    build(namesOf(editor));
}

ScriptPage::ScriptPage(const ScriptPageNames& names, QWidget* parent) : QWidget(parent)
{
    build(names);
}

void ScriptPage::build(const ScriptPageNames& names)
{
    setObjectName(names.page);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    m_script = new QPlainTextEdit(this);
    m_script->setObjectName(names.scriptMemo);
    m_script->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_script->setFont(fixed);

    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(names.logMemo);
    m_log->setReadOnly(true);
    m_log->setFont(fixed);

    m_copy = new QPushButton(QStringLiteral("Copy script to clipboard"), this);
    m_copy->setObjectName(names.copyButton);
    m_execute = new QPushButton(QStringLiteral("Execute script"), this);
    m_execute->setObjectName(names.executeButton);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_execute);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_script, 4);
    layout->addWidget(m_log, 1);
    layout->addLayout(buttons);

    connect(m_copy, &QPushButton::clicked, this, [this] { guardAction([this] { copyScript(); }); });
    connect(m_execute, &QPushButton::clicked, this, [this] { executeScript(); });
}

QString ScriptPage::script() const
{
    return WidgetEditorSet::memoText(m_script);
}

void ScriptPage::setScript(const QString& text)
{
    WidgetEditorSet::setMemoText(m_script, text);
}

QString ScriptPage::log() const
{
    return WidgetEditorSet::memoText(m_log);
}

void ScriptPage::setLog(const QString& text)
{
    WidgetEditorSet::setMemoText(m_log, text);
}

void ScriptPage::appendLog(const QString& line)
{
    m_log->appendPlainText(line);
}

void ScriptPage::showBuilt(const BuiltScript& built)
{
    setLog(built.warnings.join(QLatin1String("\r\n")));
    if (built.built)
        setScript(built.script);
}

void ScriptPage::followTabs(QTabWidget* tabs, std::function<void(QWidget* cameFrom)> onShow)
{
    auto previous = std::make_shared<QPointer<QWidget>>(tabs->currentWidget());
    connect(tabs, &QTabWidget::currentChanged, this, [this, tabs, previous, onShow](int index) {
        QWidget* now = tabs->widget(index);
        QWidget* cameFrom = previous->data();
        *previous = now;
        if (now && (now == this || now->isAncestorOf(this)) && onShow)
            guardAction([&] { onShow(cameFrom); });
    });
}

void ScriptPage::copyScript()
{
    interaction().setClipboardText(script());
    QTextCursor c = m_script->textCursor();
    c.movePosition(QTextCursor::Start);
    m_script->setTextCursor(c);
}

bool ScriptPage::executeScript()
{
    bool ok = false;
    bool ran = false;
    guardAction([&] {
        if (interaction().confirm(texts::confirmExecute()) != Answer::Yes)
            return;
        if (!m_conn)
            throw OrvError(QStringLiteral("Not connected to a database server."));
        const ExecuteResult r = binding::executeScript(*m_conn, script(), m_scriptLog);
        ran = true;
        ok = r.ok;
        setLog(r.logText);
        if (!r.ok)
            return;
        if (r.scriptLog.ok && r.scriptLog.fallback)
            appendLog(texts::scriptLogElsewhere(r.scriptLog.path));
        if (!r.scriptLog.ok)
            throw OrvError(r.scriptLog.error);
    });
    if (ran)
        Q_EMIT scriptExecuted(ok);
    return ok;
}

} // namespace orv::binding
