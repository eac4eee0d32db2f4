// The quest editor's frame, its record tabs, the load, New/Delete and the SQL-Script tab.
#include "editors/quest/ui/QuestEditor.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "binding/FieldBinding.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/kit/FlagHint.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/ScriptRowEditor.h"
#include "editors/kit/ui/SearchPage.h"
#include "editors/quest/QuestRecord.h"
#include "editors/quest/QuestScript.h"
#include "editors/quest/QuestTabs.h"
#include "editors/quest/ui/QuestPages.h"
#include "lookup/ui/PickerService.h"
#include <QGuiApplication>
#include <utility>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::quest {

// The base editor is given its settings key "quest", the quest entity kind, the tab declaration
// from questTabs(), the first record page tsQuestPart1, the object names of the SQL-Script tab's
// panel, memos and two buttons, that tab's own name, and names::entry as the entry editor.
QuestEditor::QuestEditor(host::EditorHost& host)
    : RecordEditor(host,
                   {QStringLiteral("quest"),
                    EntityKind::Quest,
                    &questTabs(),
                    QStringLiteral("tsQuestPart1"),
                    {QStringLiteral("pnqtScript"), QStringLiteral("meqtScript"), QStringLiteral("meqtLog"),
                     QStringLiteral("btCopyToClipboard"), QStringLiteral("btExecuteScript")},
                    QStringLiteral("tsScriptTab"),
                    names::entry})
{ }

// Builds each of the host's empty quest pages in turn; the two quester calls build one tab per
// role and fill m_givers, m_takers and their location lists, which questerList and the quester
// actions read later.
void QuestEditor::buildControls()
{
    buildSearchTab();
    buildRecordTabs();
    buildQuesterTab(QuesterRole::Giver);
    buildQuesterTab(QuesterRole::Taker);
    buildScriptRowTabs();
    buildLocalesTab();
}

// The quest's stored rows are compared before its script runs; its editors and lists (not the
// Script tab's memos) are watched for edits not executed yet.
QList<binding::RecordPart> QuestEditor::recordParts()
{
    return questRecordParts(record());
}

// Besides the quest kind's editor prefixes, "edlq" brings in the locale editors declared in
// questLocalesPage; the giver, taker and both script-row lists are watched too, while the script
// and log memos are named as excluded.
binding::EditorState::Scope QuestEditor::editScope() const
{
    binding::EditorState::Scope scope;
    scope.editorPrefixes = binding::clearEditorPrefixes(EntityKind::Quest) << QStringLiteral("edlq");
    scope.lists = {names::giverList, names::takerList, names::startScriptList, names::endScriptList};
    scope.excluded = {m_script->scriptMemo()->objectName(), m_script->logMemo()->objectName()};
    return scope;
}

void QuestEditor::buildRecordTabs()
{
    // Both record tabs come from their data declarations, so the edits looked up below by name
    // exist only after these two calls.
    editors::buildPage(host().page(QStringLiteral("tsQuestPart1")), questPart1Page());
    editors::buildPage(host().page(QStringLiteral("tsQuestPart2")), questPart2Page());

    // The keys' side buttons load a quest (with Shift: its web page).
    for (const char* name : {"edqtEntry", "edqtPrevQuestId", "edqtNextQuestId", "edqtNextQuestInChain"}) {
        QLineEdit* e = lineEdit(QString::fromLatin1(name));
        // The modifiers are read when the button is clicked, not when it is built, so holding
        // Shift at click time opens the web page.
        editors::addSideButton(e, [this, e] { entryButton(e, QGuiApplication::keyboardModifiers()); });
    }

    // The sign rules: a negative ZoneOrSort is a quest sort, a negative SkillOrClass a class.
    const struct {
        const char* edit;
        const char* negative;
        const char* positive;
    } signRules[] = {
        {"edqtZoneOrSort", "rbqtQuestSort", "rbqtZoneID"},
        {"edqtSkillOrClass", "rbqtClass", "rbqtSkill"},
    };
    for (const auto& rule : signRules) {
        QLineEdit* e = lineEdit(QString::fromLatin1(rule.edit));
        auto* negative = m_root->findChild<QRadioButton*>(QString::fromLatin1(rule.negative));
        auto* positive = m_root->findChild<QRadioButton*>(QString::fromLatin1(rule.positive));
        // Unparsable or empty text leaves ok false and checks the positive button: "-12" checks
        // the negative one, while "5", "" or "abc" check the positive one.
        QObject::connect(e, &QLineEdit::textChanged, e, [negative, positive](const QString& text) {
            bool ok = false;
            const int v = text.trimmed().toInt(&ok);
            (ok && v < 0 ? negative : positive)->setChecked(true);
        });
    }

    // The flag hint shows SpecialFlags in hexadecimal.
    QLineEdit* special = lineEdit(QStringLiteral("edqtSpecialFlags"));
    // The tooltip is recomputed from the current text on every change.
    QObject::connect(special, &QLineEdit::textChanged, special,
                     [special](const QString& text) { special->setToolTip(editors::flagHint(text)); });
}

void QuestEditor::buildLocalesTab()
{
    QWidget* page = host().page(QStringLiteral("tsLocalesQuest"));
    editors::buildPage(page, questLocalesPage());
    auto* bt = page->findChild<QPushButton*>(QStringLiteral("btlqShowFullLocalesScript"));
    // The click runs inside guardAction, as every other control action does.
    QObject::connect(bt, &QPushButton::clicked, bt, [this] { guardAction([this] { showFullLocalesScript(); }); });
}

void QuestEditor::loadQuest(int entry, const QString& typedKey)
{
    if (!confirmDiscard(typedKey))
        return;
    // The load fills `stored` through its pointer; it is handed to loaded() only for an entry of 1
    // or more, and an entry of 0 or below calls loaded() with no snapshot.
    binding::RecordSnapshot stored;
    try {
        quest::loadQuest(conn(), record(), entry, settings::loadLocales(), &stored);
    } catch (...) {
        // Any failure first resets the editor through loadFailed, then is rethrown so the caller
        // still sees it.
        loadFailed();
        throw;
    }
    // The stored rows came with the load.
    if (entry < 1)
        loaded();
    else
        loaded(std::move(stored));
}

void QuestEditor::entryButton(QLineEdit* edit, Qt::KeyboardModifiers modifiers)
{
    // A value of 0 from entryButtonValue means there is nothing to load, and the click is ignored.
    const int entry = entryButtonValue(edit->text());
    if (entry == 0)
        return;
    // Only the entry editor passes names::entry as the typed key; a changed previous or next quest
    // edit is not exempt, so it still counts as an unexecuted edit before the load.
    if (modifiers & Qt::ShiftModifier)
        host().openSite(EntityKind::Quest, entry);
    else
        loadQuest(entry, edit->objectName() == names::entry ? names::entry : QString());
}

QString QuestEditor::deleteScript(const QString& caption) const
{
    return questDeleteScript(caption);
}

binding::BuiltScript QuestEditor::recordScriptIn(settings::SqlSyntaxStyle style)
{
    // Assembles the whole quest script in the chosen style, then copies its built result, script
    // and log into the base's BuiltScript.
    const QuestScript s = assembleQuestScript(conn(), record(), style);
    return {s.built, s.script, s.log};
}

void QuestEditor::showFullLocalesScript()
{
    // Both memos are cleared before the entry check, so an empty entry leaves the Script tab blank
    // rather than showing an earlier script.
    showScriptTab();
    m_script->setScript(QString());
    m_script->setLog(QString());
    binding::WidgetEditorSet& editors = record();
    const QString entry = editors.text(names::entry);
    if (entry.isEmpty())
        return;
    // The UPDATE is built for table locales_quest from the "lq" editors, keyed on column entry
    // with the entry editor's text and the locales from settings.
    m_script->runBuild([&] {
        m_script->setScript(binding::buildLocaleUpdateScript(
            conn(), editors, {QString(), QStringLiteral("locales_quest")}, QStringLiteral("lq"),
            QStringLiteral("entry"), entry, settings::loadLocales()));
    });
}

void QuestEditor::buildScriptRowTabs()
{
    // The start-script rows use prefix "ss" and the start list; their hint says the id must match
    // the StartScript field on Quest Part 2.
    m_start = new editors::ScriptRowEditor(
        QStringLiteral("ss"), names::startScriptList,
        {QStringLiteral("lbqtStartScriptHint"), QStringLiteral("id must be equal to Quest Part 2 -> StartScript")},
        host().page(QStringLiteral("tsStartScript")));
    // The complete-script rows use "es" and the end list, hinting at Quest Part 2's CompleteScript
    // field.
    m_end = new editors::ScriptRowEditor(QStringLiteral("es"), names::endScriptList,
                                         {QStringLiteral("lbqtCompleteScriptHint"),
                                          QStringLiteral("id must be equal to Quest Part 2 -> CompleteScript")},
                                         host().page(QStringLiteral("tsCompleteScript")));
}

} // namespace orv::quest
