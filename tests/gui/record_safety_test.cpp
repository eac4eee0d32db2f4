// Two safeties of a record in the real main window, offscreen, against a copy of the generated
// world: a quest changed by someone else after it was loaded is not overwritten without the
// user seeing what differs (and nothing at all is written on Cancel); and edits that were not
// executed are marked on the tab and the caption, and loading another quest, New, Reconnect
// and Exit ask before they are lost.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "binding/BindingTexts.h"
#include "binding/FieldBinding.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/StoredChangesDialog.h"
#include "db/Query.h"
#include "db/ui/MeConnectForm.h"
#include "editors/quest/ui/QuestEditor.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/gui/DialogAnswer.h"
#include "support/gui/EditorTest.h"
#include "support/QtPrinting.h"
#include "support/TestDb.h"
#include "translate/Messages.h"
#include "translate/Translate.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace orv;
using orv::quest::QuestEditor;
using test::scalar;

namespace {

// Every table a quest's script can write, as one exact checksum each.
QStringList checksums(db::Connection& c)
{
    QStringList out;
    for (const char* table :
         {"quest_template", "creature_questrelation", "gameobject_questrelation", "item_template",
          "creature_involvedrelation", "gameobject_involvedrelation", "areatrigger_involvedrelation",
          "creature_template", "locales_quest", "quest_start_scripts", "quest_end_scripts"}) {
        db::Query q(c, QStringLiteral("CHECKSUM TABLE `%1` EXTENDED").arg(QString::fromLatin1(table)));
        out << (q.next() ? QString::fromLatin1(table) + QLatin1Char('=') + q.text(1) : QString::fromLatin1(table));
    }
    return out;
}

class RecordSafetyTest : public test::EditorTest<QuestEditor> {
protected:
    // The search tab's way: find the quest, Edit Quest.
    void load(int entry)
    {
        click(QStringLiteral("btClear"));
        type(QStringLiteral("edQuestID"), QString::number(entry));
        click(QStringLiteral("btSearch"));
        ASSERT_EQ(editor->questList()->rows().rowCount(), 1);
        click(QStringLiteral("btEditQuest"));
    }
    QString questTab()
    {
        QTabWidget* pages = main().pageControl1();
        return pages->tabText(pages->indexOf(main().page(QStringLiteral("tsQuest"))));
    }
    // The marks as the window shows them once the change was handled.
    bool marked()
    {
        QApplication::processEvents();
        const bool tab = questTab().startsWith(QLatin1Char('*'));
        const bool caption = main().windowTitle().startsWith(QLatin1Char('*'));
        EXPECT_EQ(tab, caption) << questTab().toStdString() << " / " << main().windowTitle().toStdString();
        return tab && caption;
    }
    // Execute on the Script tab (shown anew, so it holds the script of the editors now),
    // answering message 9 with Yes.
    void execute()
    {
        showTab("tsQuestPart1");
        showTab("tsScriptTab");
        ui.answers = {Answer::Yes};
        click(QStringLiteral("btExecuteScript"));
    }
};

} // namespace

TEST_F(RecordSafetyTest, SomeoneElsesChangeIsShownBeforeItIsOverwritten)
{
    for (settings::SqlSyntaxStyle style : {settings::SqlSyntaxStyle::DeleteInsert, settings::SqlSyntaxStyle::Update}) {
        SCOPED_TRACE(int(style));
        settings::appSettings().sqlStyle = style;
        load(34);
        const QString loadedTitle = text(QStringLiteral("edqtTitle"));
        const QString loadedMethod = scalar(db(), "SELECT Method FROM quest_template WHERE entry = 34");
        type(QStringLiteral("edqtTitle"), QStringLiteral("Mine"));
        // Someone else, on a connection of their own, after the load: the title, and a column
        // this user did not touch.
        auto other = test::connect(scratch.name());
        other->exec(QStringLiteral("UPDATE quest_template SET Title = 'Theirs', Method = Method + 1 WHERE entry = 34"));
        const QStringList before = checksums(db());

        // Cancel: nothing at all is written, and the dialog listed the column.
        QStringList listed;
        {
            test::AnswerDialog<binding::StoredChangesDialog> answer([&, style](binding::StoredChangesDialog* d) {
                QTreeWidget* lv = d->findChild<QTreeWidget*>(QStringLiteral("lvStoredChanges"));
                for (int i = 0; i < lv->topLevelItemCount(); ++i) {
                    QStringList cells;
                    for (int c = 0; c < lv->columnCount(); ++c)
                        cells << lv->topLevelItem(i)->text(c);
                    listed << cells.join(QLatin1Char('|'));
                }
                // What the user sees, kept when ORVANE_SCREENSHOT_DIR names a folder.
                const QString shots = qEnvironmentVariable("ORVANE_SCREENSHOT_DIR");
                if (!shots.isEmpty())
                    d->grab().save(QStringLiteral("%1/stored-changes-%2.png").arg(shots).arg(int(style)));
                d->findChild<QPushButton*>(QStringLiteral("btCancelOverwrite"))->click();
            });
            execute();
        }
        EXPECT_EQ(checksums(db()), before);
        EXPECT_EQ(editor->scriptPage()->log(), binding::texts::storedChangesNothingRan());
        EXPECT_TRUE(listed.contains(QStringLiteral("`quest_template`|entry=34|Title|%1|Theirs|Mine").arg(loadedTitle)))
            << listed.join(QLatin1Char('\n')).toStdString();
        // Method, not touched here: both styles write the loaded value back over theirs.
        const QString method =
            QStringLiteral("`quest_template`|entry=34|Method|%1|%2|%1").arg(loadedMethod).arg(loadedMethod.toInt() + 1);
        EXPECT_TRUE(listed.contains(method)) << listed.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(marked()) << "the edit is still there";

        // Overwrite anyway: the script runs.
        {
            test::AnswerDialog<binding::StoredChangesDialog> answer([](binding::StoredChangesDialog* d) {
                d->findChild<QPushButton*>(QStringLiteral("btOverwrite"))->click();
            });
            execute();
        }
        EXPECT_EQ(editor->scriptPage()->log(), msg(10));
        EXPECT_EQ(scalar(db(), "SELECT Title FROM quest_template WHERE entry = 34"), "Mine");
        EXPECT_FALSE(marked());

        // What was executed is the record as loaded now: no question the next time.
        {
            test::AnswerDialog<binding::StoredChangesDialog> answer(
                [](binding::StoredChangesDialog* d) { d->reject(); });
            answer.setExpectShown(false);
            type(QStringLiteral("edqtTitle"), QStringLiteral("Mine again"));
            execute();
            EXPECT_EQ(answer.count(), 0);
        }
        EXPECT_EQ(scalar(db(), "SELECT Title FROM quest_template WHERE entry = 34"), "Mine again");
    }
}

TEST_F(RecordSafetyTest, EditsNotExecutedAreMarkedAndKeptUnlessTheUserDiscardsThem)
{
    load(34);
    const QString title = text(QStringLiteral("edqtTitle"));
    EXPECT_FALSE(marked());
    type(QStringLiteral("edqtTitle"), QStringLiteral("Edited"));
    EXPECT_TRUE(marked());
    type(QStringLiteral("edqtTitle"), title);
    EXPECT_FALSE(marked()) << "typed back to the stored value";
    type(QStringLiteral("edqtTitle"), QStringLiteral("Edited"));

    // Each way of discarding asks; No keeps the quest and the edit as they were.
    struct Way {
        const char* what;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"load another quest", [&] { load(35); }},
        {"New", [&] { click(QStringLiteral("btNewQuest")); }},
        {"Reconnect", [&] { main().action(QStringLiteral("nReconnect"))->trigger(); }},
        {"Exit", [&] { main().action(QStringLiteral("nExit"))->trigger(); }},
    };
    for (const Way& w : ways) {
        test::AnswerDialog<db::TMeConnectForm> noConnectDialog([](db::TMeConnectForm* d) { d->reject(); });
        noConnectDialog.setExpectShown(false);
        ui.clear();
        ui.answers = {Answer::No};
        w.act();
        EXPECT_EQ(noConnectDialog.count(), 0) << w.what;
        ASSERT_EQ(ui.shown.size(), 1) << w.what;
        EXPECT_EQ(ui.shown.first().kind, QStringLiteral("yesno")) << w.what;
        EXPECT_EQ(ui.shown.first().text, binding::texts::discardEditsQuestion()) << w.what;
        EXPECT_EQ(text(QStringLiteral("edqtEntry")), QStringLiteral("34")) << w.what;
        EXPECT_EQ(text(QStringLiteral("edqtTitle")), QStringLiteral("Edited")) << w.what;
        EXPECT_TRUE(main().isVisible()) << w.what;
        EXPECT_TRUE(marked()) << w.what;
    }

    // Executing the quest's script clears the mark; nothing is asked after it.
    execute();
    ASSERT_EQ(editor->scriptPage()->log(), msg(10));
    EXPECT_FALSE(marked());
    // The entry typed to say which quest to load is no edit: its side button loads at once.
    ui.clear();
    type(QStringLiteral("edqtEntry"), QStringLiteral("35"));
    for (QAction* a : ctl<QLineEdit>(QStringLiteral("edqtEntry"))->actions())
        if (a->isVisible())
            a->trigger();
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
    EXPECT_EQ(text(QStringLiteral("edqtEntry")), QStringLiteral("35"));
    EXPECT_NE(text(QStringLiteral("edqtTitle")), QStringLiteral("Edited"));

    // Yes discards: a changed giver list is dropped and the other quest loaded.
    editor->addQuesterRow(quest::QuesterRole::Giver, {QStringLiteral("creature"), QStringLiteral("100001")});
    EXPECT_TRUE(marked());
    ui.clear();
    ui.answers = {Answer::Yes};
    load(34);
    EXPECT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(text(QStringLiteral("edqtEntry")), QStringLiteral("34"));
    EXPECT_EQ(text(QStringLiteral("edqtTitle")), QStringLiteral("Edited"));
    EXPECT_FALSE(marked());

    // New with an edit: Yes gives the new record, unmarked.
    type(QStringLiteral("edqtTitle"), QStringLiteral("Edited twice"));
    ui.answers = {Answer::Yes};
    click(QStringLiteral("btNewQuest"));
    EXPECT_EQ(text(QStringLiteral("edqtEntry")), QString::number(binding::kNewRecordKey));
    EXPECT_FALSE(marked());
}

// The texts of the question and of the dialog come from [MAIN] of the language file; each
// shipped language has every one of them, different from the English where a word differs.
TEST(RecordSafetyTexts, EveryLanguageHasTheDialogAndTheQuestion)
{
    const char* const keys[] = {"StoredChangesCaption", "StoredChangesNote",       "StoredChangesTable",
                                "StoredChangesRow",     "StoredChangesColumn",     "StoredChangesLoaded",
                                "StoredChangesTheirs",  "StoredChangesYours",      "btOverwrite",
                                "btCancelOverwrite",    "StoredChangesNothingRan", "DiscardEdits"};
    translate::TTranslate english;
    const QString programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    ASSERT_TRUE(english.loadFile(translate::languageFilePath(programDir, QStringLiteral("Default"))));
    for (const char* language : {"German", "Russian"}) {
        translate::TTranslate tr;
        ASSERT_TRUE(tr.loadFile(translate::languageFilePath(programDir, QString::fromLatin1(language)))) << language;
        for (const char* key : keys) {
            const QString k = QString::fromLatin1(key);
            EXPECT_TRUE(english.contains(k, translate::SectionMain)) << key;
            ASSERT_TRUE(tr.contains(k, translate::SectionMain)) << language << " " << key;
            EXPECT_NE(tr.lookup(k, translate::SectionMain, QString()),
                      english.lookup(k, translate::SectionMain, QString()))
                << language << " " << key;
        }
    }
}
