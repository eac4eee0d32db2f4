// The quest editor on a small host of its own, without the main window: the host gives the
// connection, the editor's declared pages, the SQL style, the script log and the site links,
// nothing else. The editor opens a quest of a copy of the generated world as Edit does, and
// the script its Script page builds, executed into that copy, leaves the quest as it was.
#include "base/UserInteraction.h"
#include "binding/ScriptExecution.h"
#include "binding/ui/ScriptPage.h"
#include "editors/kit/ui/EditorTabs.h"
#include "editors/quest/QuestTabs.h"
#include "editors/quest/ui/QuestEditor.h"
#include "host/WebLinks.h"
#include "host/ui/EditorHost.h"
#include "host/ui/MainFormModule.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "support/ExactRows.h"
#include "support/TestDb.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace orv;

namespace {

// A window with one editor's tabs and the host's services, the way a test needs them.
class TestHost : public QWidget, public host::EditorHost {
public:
    // The connection is held by reference, so it must outlive the host. The tab widget gets the
    // quest editor's declared tabs before any module is added, because page() and pageControl()
    // find pages only among this window's children by object name.
    TestHost(db::Connection& conn, const QString& programDir) : m_conn(conn), m_programDir(programDir)
    {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(QStringLiteral("PageControl1"));
        editors::addEditorTabs(m_pages, quest::questTabs());
    }

    db::Connection& connection() override { return m_conn; }
    // The characters database comes from the test support's generated world, not from the
    // settings.
    QString charactersDatabase() const override { return test::genCharactersDb(); }
    // The style is read from the current application settings on every call, so a test that
    // changes the setting is seen by the next script.
    settings::SqlSyntaxStyle sqlSyntaxStyle() const override { return settings::appSettings().sqlStyle; }
    QWidget* hostWindow() override { return this; }
    QTabWidget* pageControl1() const override { return m_pages; }
    // findChild searches all descendants and gives the first widget with that object name, or null
    // when none has it.
    QWidget* page(const QString& objectName) const override { return findChild<QWidget*>(objectName); }
    QTabWidget* pageControl(const QString& objectName) const override { return findChild<QTabWidget*>(objectName); }
    // A new ScriptLog bound to the program folder is made on each call.
    binding::ScriptLog scriptLog() const override { return binding::ScriptLog(m_programDir); }
    // The site comes from the settings at the time of the call, and the work goes to openSiteOn.
    void openSite(EntityKind kind, qint64 id) override { openSiteOn(settings::appSettings().site, kind, id); }
    void openSiteOn(settings::Site site, EntityKind kind, qint64 id) override
    {
        // The URL goes to the installed user interaction, which in these tests records it in
        // openedUrls instead of starting a browser.
        interaction().openUrl(host::siteUrl(site, kind, id));
    }
    void showBrowseSiteMenu(QAbstractButton*) override { }
    void trackEdits(binding::EditTracker*, const QString&) override { }
    const std::vector<std::unique_ptr<host::MainFormModule>>& modules() const override { return m_modules; }

    // Builds the module with this window as its host and keeps ownership in m_modules, so the
    // module lives as long as the host. The static_cast is sound because the element was just
    // created as a T.
    template<class T> T* add()
    {
        m_modules.push_back(std::make_unique<T>(*this));
        return static_cast<T*>(m_modules.back().get());
    }

private:
    db::Connection& m_conn;
    QString m_programDir;
    // Parented to this window, so Qt deletes it along with the host.
    QTabWidget* m_pages = nullptr;
    std::vector<std::unique_ptr<host::MainFormModule>> m_modules;
};

class QuestEditorOnAHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is a path inside the temporary folder, so script logs stay inside it.
        programDir = dir.path() + QStringLiteral("/program/");
        // Settings are read from and written to a file in the temporary folder. The store is
        // installed before the settings are reset to defaults, so no earlier test's values carry
        // over.
        store = std::make_unique<settings::SettingsStore>(dir.path() + QStringLiteral("/settings.json"));
        settings::installStore(store.get());
        settings::appSettings() = settings::AppSettings();
        setInteraction(&ui);
    }
    void TearDown() override
    {
        // Both hooks are cleared because the recorder and the store are destroyed with the
        // fixture.
        setInteraction(nullptr);
        settings::installStore(nullptr);
    }

    test::ScratchDatabase scratch{test::genWorldDb(), true};
    QTemporaryDir dir;
    QString programDir;
    std::unique_ptr<settings::SettingsStore> store;
    RecordingInteraction ui;
};

TEST_F(QuestEditorOnAHostTest, OpensAQuestAndItsScriptGivesTheQuestBack)
{
    TestHost window(scratch.conn(), programDir);
    auto* editor = window.add<quest::QuestEditor>();
    // The calls follow the host's order: controls first, then labels, then the loaded settings.
    editor->createControls();
    editor->setLabels();
    editor->settingsLoaded();
    ASSERT_EQ(window.module<quest::QuestEditor>(), editor);
    ASSERT_NE(editor->scriptPage(), nullptr) << "the editor built its pages on the host's";
    auto* entry = window.findChild<QLineEdit*>(QStringLiteral("edqtEntry"));
    auto* title = window.findChild<QLineEdit*>(QStringLiteral("edqtTitle"));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(title, nullptr);

    const QString quest = QStringLiteral("34");
    // Script rows are found through the quest's own StartScript or CompleteScript value, so the
    // snapshot follows whatever ids the quest points at.
    auto scriptIds = [&](const char* column) {
        return QStringLiteral("id = (SELECT %1 FROM quest_template WHERE entry = %2)").arg(column, quest);
    };
    const QList<QPair<QString, QString>> tables = {
        {"quest_template", "entry = " + quest},
        {"locales_quest", "entry = " + quest},
        {"quest_start_scripts", scriptIds("StartScript")},
        {"quest_end_scripts", scriptIds("CompleteScript")},
        {"creature_questrelation", "quest = " + quest},
        {"creature_involvedrelation", "quest = " + quest},
    };
    // One line per table with all matching rows joined, so a comparison sees every added, lost or
    // changed row.
    auto snapshot = [&] {
        QStringList out;
        for (const auto& [table, cond] : tables)
            out << table + QStringLiteral(": ")
                    + test::exactRows(scratch.conn(), table, cond).join(QStringLiteral(" / "));
        return out;
    };
    const QStringList before = snapshot();
    // Guards against a vacuous pass: if quest 34 were missing, an empty snapshot would equal
    // itself.
    ASSERT_NE(test::exactRows(scratch.conn(), "quest_template", "entry = " + quest), QStringList());

    const struct {
        settings::SqlSyntaxStyle style;
        const char* statement;
    } styles[] = {
        {settings::SqlSyntaxStyle::Replace, "REPLACE INTO"},
        {settings::SqlSyntaxStyle::DeleteInsert, "DELETE FROM"},
        {settings::SqlSyntaxStyle::Update, "UPDATE"},
    };
    for (const auto& s : styles) {
        // Emptying the fields after the first load counts as an edit. This is why the second and
        // third openRecord ask before discarding, as checked at the end.
        entry->clear();
        title->clear();
        editor->openRecord(quest);
        EXPECT_EQ(entry->text(), quest) << s.statement;
        EXPECT_EQ(title->text(),
                  test::scalar(scratch.conn(), "SELECT Title FROM quest_template WHERE entry = " + quest));
        // The script built for an explicit style must be the same text the Script page shows.
        const QString script = editor->recordScript(s.style);
        EXPECT_EQ(script, editor->scriptPage()->script());
        EXPECT_TRUE(script.contains(QLatin1String(s.statement))) << script.toStdString();
        const binding::ExecuteResult run = binding::executeScript(scratch.conn(), script, window.scriptLog());
        ASSERT_TRUE(run.ok) << s.statement << ": " << run.logText.toStdString() << "\n" << script.toStdString();
        // Executing each style's script into the copy must leave every related row exactly as it
        // was before the first load.
        EXPECT_EQ(snapshot(), before) << s.statement << ": the untouched quest comes back as it was";
    }

    // Shift on the entry's side button opens the quest's page through the host's site links.
    editor->entryButton(entry, Qt::ShiftModifier);
    EXPECT_EQ(ui.openedUrls, QStringList{host::siteUrl(settings::appSettings().site, EntityKind::Quest, 34)});
    // Emptying the loaded quest's fields is an edit: the second and third open ask before
    // discarding it (answered Yes); nothing else is shown.
    QStringList shown;
    // Each shown message becomes "kind: text", so both its type and its wording are compared.
    for (const RecordingInteraction::Shown& m : ui.shown)
        shown << m.kind + QStringLiteral(": ") + m.text;
    const QString discard = QStringLiteral("yesno: The record has edits that were not executed. Discard them?");
    EXPECT_EQ(shown, (QStringList{discard, discard}));
}

} // namespace
