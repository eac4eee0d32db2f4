// A new editor is a declaration: an editor of `spell_proc_event` (a table no editor of the
// program covers) declared here in a few dozen lines on the record editor base, added to the
// running program's window, is searched, opened, edited and scripted in every SQL style; each
// script executed gives the table the edited row and nothing else, and an untouched row comes
// back byte for byte.
#include "binding/ScriptExecution.h"
#include "binding/LoadBatch.h"
#include "binding/TableAliases.h"
#include "binding/FieldBinding.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "base/OrvError.h"
#include "editors/kit/ui/EditorTabs.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/RecordEditor.h"
#include "editors/kit/ui/SearchPage.h"
#include "settings/AppSettings.h"
#include "support/ExactRows.h"
#include "support/gui/ConnectedProgram.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTabWidget>

using namespace orv;

namespace {

// --- The editor: everything it takes ------------------------------------------------------

const QStringList kColumns{
    "entry",     "SchoolMask", "SpellFamilyName", "SpellFamilyMask0", "SpellFamilyMask1", "SpellFamilyMask2",
    "procFlags", "procEx",     "ppmRate",         "CustomChance",     "Cooldown"};

// The declaration is a function-local static, so `addEditorTabs` in the test and the editor's
// constructor are handed the same object. The page names listed in it are the ones later looked up
// by name through `host().page`.
const editors::EditorPagesDecl& spellProcPages()
{
    static const editors::EditorPagesDecl d{
        "tsSpellProc",
        "Spell Proc",
        "PageControlSpellProc",
        {{"tsSpellProcSearch", "Search"}, {"tsSpellProcEvent", "Proc Event"}, {"tsSpellProcScript", "Script"}},
        "edSearchSpellProc"};
    return d;
}

class SpellProcEditor : public editors::RecordEditor {
public:
    // The settings name `edspentry` as the key edit and list the script page's control names. The
    // constructor also registers the alias `sp` for `spell_proc_event`, keyed on `entry`, for all
    // three record styles. Both `recordScriptIn` and `loadRecordIntoEditors` pass that alias.
    explicit SpellProcEditor(host::EditorHost& host)
        : RecordEditor(host,
                       {QStringLiteral("spellproc"),
                        std::nullopt,
                        &spellProcPages(),
                        QStringLiteral("tsSpellProcEvent"),
                        {"pnspScript", "mespScript", "mespLog", "btCopySpellProc", "btExecuteSpellProc"},
                        QStringLiteral("tsSpellProcScript"),
                        QStringLiteral("edspentry")})
    {
        binding::registerTableAlias({binding::AliasName{QStringLiteral("sp")},
                                     binding::UnqualifiedTable{QStringLiteral("spell_proc_event")},
                                     binding::RecordStyles::AllThree,
                                     {QStringLiteral("entry")}});
    }

private:
    void buildControls() override
    {
        using namespace editors;
        SearchPageDef s;
        s.filters = {{edit("edSearchSpellProc", "entry"), 0, 0}};
        s.list = QStringLiteral("lvSearchSpellProc");
        s.columns = [] { return QList<ResultColumn>{{"entry", 80}, {"procFlags", 100}, {"ppmRate", 80}}; };
        s.openAction = QStringLiteral("btEditSpellProc");
        s.buttons = {{"btEditSpellProc", "Edit", [this] { editSelected(); }}};
        // With an empty search box the clause is empty and no WHERE is added. Otherwise the text
        // goes through `toLongLong`, so " 42 " gives `entry` = 42, and text that is not a number,
        // such as "abc", gives `entry` = 0.
        s.clause = [](SearchPage& p) {
            const QString entry = p.text(QStringLiteral("edSearchSpellProc")).trimmed();
            return std::optional<QString>(entry.isEmpty() ? QString()
                                                          : QStringLiteral("`entry` = %1").arg(entry.toLongLong()));
        };
        // For the clause "`entry` = 42" the statement reads "SELECT `entry`, `procFlags`,
        // `ppmRate` FROM `spell_proc_event` WHERE `entry` = 42 ORDER BY `entry`". An empty clause
        // leaves out the WHERE part.
        s.statement = [](const QString& clause) {
            return QStringLiteral("SELECT `entry`, `procFlags`, `ppmRate` FROM `spell_proc_event`%1 ORDER BY `entry`")
                .arg(clause.isEmpty() ? QString() : QStringLiteral(" WHERE ") + clause);
        };
        m_search = new SearchPage(std::move(s), conn(), host().page(QStringLiteral("tsSpellProcSearch")));
        // Each column gets one edit named "edsp" plus the column name, for example `edspentry` and
        // `edspCooldown`. The key edit, `editScope` and the test's lookups all depend on this
        // naming.
        QList<FieldDef> fields;
        for (const QString& c : kColumns)
            fields << edit(QStringLiteral("edsp") + c);
        buildPage(host().page(QStringLiteral("tsSpellProcEvent")),
                  {{{{group("gbSpellProc", "Proc event", 2, fields)}}}});
    }
    binding::BuiltScript recordScriptIn(settings::SqlSyntaxStyle style) override
    {
        // The script comes from the current record through the `sp` alias, in whichever of the
        // three styles is asked for.
        return binding::buildRecordScript(conn(), record(), QStringLiteral("sp"), style);
    }
    QList<binding::RecordPart> recordParts() override
    {
        // The key is read back from the `entry` edit and converted with `toLongLong`, so an empty
        // or non-numeric key yields `entry` = 0.
        const QString entry = record().text(QStringLiteral("edspentry"));
        return {
            {{QString(), QStringLiteral("spell_proc_event")}, QStringLiteral("`entry` = %1").arg(entry.toLongLong())}};
    }
    // The single prefix `edsp` covers every field edit, because all of them were built with it.
    binding::EditorState::Scope editScope() const override { return {{QStringLiteral("edsp")}, {}, {}}; }
    // Every column's edit is blanked, so if a load fails no value from a previously opened row
    // stays behind.
    void clearRecord() override
    {
        for (const QString& c : kColumns)
            record().setText(QStringLiteral("edsp") + c, QString());
    }
    void openKey(qint64 key, const QString& typedKey) override
    {
        // If the user declines to discard pending edits, the method returns before anything is
        // cleared or loaded.
        if (!confirmDiscard(typedKey))
            return;
        clearRecord();
        // The batch is set up for this one table. `select` returns a row index, and that index is
        // used to fetch the query once `run` has finished.
        binding::LoadBatch batch(conn(), {{QString(), QStringLiteral("spell_proc_event")}});
        const int row =
            batch.select({QString(), QStringLiteral("spell_proc_event")}, QStringLiteral("WHERE `entry`=%1").arg(key));
        batch.run();
        db::Query* q = batch.result(row);
        // A null result and an empty result are treated the same way: the record stays cleared and
        // an `OrvError` naming the key is thrown.
        if (!q || !q->next())
            throw OrvError(QStringLiteral("Spell proc event (%1) not found").arg(key));
        binding::loadRecordIntoEditors(*q, record(), QStringLiteral("sp"));
        // `loaded` is called only after every field has been filled from the query.
        loaded();
    }
};

// --- The test -------------------------------------------------------------------------------

class DeclaredEditorTest : public test::ConnectedProgramTest {
protected:
    SpellProcEditor* addEditor()
    {
        // The tabs are added to the main page control before the editor is constructed, so the
        // pages named in the declaration exist when the controls are built.
        editors::addEditorTabs(main().pageControl1(), spellProcPages());
        editor = std::make_unique<SpellProcEditor>(main());
        editor->createControls();
        editor->setLabels();
        return editor.get();
    }
    // The edit is found by object name under the editor's root. The result is null if no edit has
    // that name.
    QLineEdit* edit(const QString& name) const { return editor->root()->findChild<QLineEdit*>(name); }
    QString exactRow(const QString& entry)
    {
        return test::exactRows(db(), "spell_proc_event", "entry = " + entry).join(" / ");
    }
    // Every column but Cooldown, exactly.
    QString othersOf(const QString& entry)
    {
        // Adding 0e0 turns the two rate columns into doubles, so the text compares the same way
        // across styles. CONCAT_WS skips NULL columns.
        return test::scalar(db(),
                            "SELECT CONCAT_WS(',', SchoolMask, SpellFamilyName, SpellFamilyMask0, SpellFamilyMask1, "
                            "SpellFamilyMask2, procFlags, procEx, ppmRate+0e0, CustomChance+0e0) "
                            "FROM spell_proc_event WHERE entry = "
                                + entry);
    }

    // The fixture owns the editor, so it stays alive for the whole test.
    std::unique_ptr<SpellProcEditor> editor;
};

TEST_F(DeclaredEditorTest, IsSearchedOpenedEditedAndScriptedInEveryStyle)
{
    SpellProcEditor* e = addEditor();
    ASSERT_NE(e->scriptPage(), nullptr);
    // This takes the lowest entry with a non-zero rate. If the table has none, `MIN` gives NULL,
    // the scalar comes back empty and the test stops at the assertion.
    const QString entry = test::scalar(db(), "SELECT MIN(entry) FROM spell_proc_event WHERE ppmRate <> 0");
    ASSERT_FALSE(entry.isEmpty()) << "the generated world has proc events with a rate";
    // These other columns are captured once, before any script runs, and every pass compares
    // against this snapshot.
    const QString others = othersOf(entry);

    // Searched and opened as the user does it.
    edit("edSearchSpellProc")->setText(entry);
    e->search();
    // The filter is `entry` = N on the key column, so exactly one row is expected.
    ASSERT_EQ(e->resultList()->rows().rowCount(), 1);
    e->resultList()->selectRow(0);
    e->editSelected();
    EXPECT_EQ(e->tabs()->currentWidget()->objectName(), "tsSpellProcEvent");
    EXPECT_EQ(edit("edspentry")->text(), entry);
    EXPECT_EQ(edit("edspentry")->text(), e->record().text("edspentry")) << "one editor set for the editor's life";

    // The Script tab builds what the headless view writes, in the window's style.
    e->tabs()->setCurrentWidget(main().findChild<QWidget*>("tsSpellProcScript"));
    // The Script page follows the window's configured style, so its text has to match
    // `recordScript` for that style.
    EXPECT_EQ(e->scriptPage()->script(), e->recordScript(settings::appSettings().sqlStyle));

    // Each style writes its own distinct Cooldown value, so a row left unchanged by a failed
    // script cannot pass as the result of the previous pass.
    const struct {
        settings::SqlSyntaxStyle style;
        const char* starts;
        const char* cooldown;
    } cases[] = {
        {settings::SqlSyntaxStyle::DeleteInsert, "DELETE FROM `spell_proc_event` WHERE (`entry`=", "1111"},
        {settings::SqlSyntaxStyle::Replace, "REPLACE INTO `spell_proc_event`", "2222"},
        {settings::SqlSyntaxStyle::Update, "UPDATE `spell_proc_event` SET `Cooldown` = 3333 WHERE `entry` = ", "3333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.starts);
        // Reopening the entry on each pass reloads the row as the previous pass left it, with that
        // pass's Cooldown, so every script starts from the stored state.
        e->openRecord(entry);
        // Untouched: the script gives the stored row back byte for byte (UPDATE has nothing to say).
        const QString before = exactRow(entry);
        const QString untouched = e->recordScript(c.style);
        if (c.style != settings::SqlSyntaxStyle::Update) {
            ASSERT_TRUE(binding::executeScript(db(), untouched, binding::ScriptLog(programDir)).ok)
                << untouched.toStdString();
            EXPECT_EQ(exactRow(entry), before);
        }
        // Edited: the row changes in that column only.
        edit("edspCooldown")->setText(c.cooldown);
        // The script is built after the edit, so it carries the new Cooldown for this style.
        const QString script = e->recordScript(c.style);
        EXPECT_TRUE(script.startsWith(c.starts)) << script.toStdString();
        EXPECT_EQ(e->scriptPage()->script(), script) << "the Script page shows what was built";
        ASSERT_TRUE(binding::executeScript(db(), script, binding::ScriptLog(programDir)).ok) << script.toStdString();
        EXPECT_EQ(test::scalar(db(), "SELECT Cooldown FROM spell_proc_event WHERE entry = " + entry), c.cooldown);
        EXPECT_EQ(test::scalar(db(), "SELECT COUNT(*) FROM spell_proc_event WHERE entry = " + entry), "1");
        // Only Cooldown may differ. Comparing against the snapshot taken before the loop proves
        // that all three styles left every other column unchanged.
        EXPECT_EQ(othersOf(entry), others) << "the other columns as stored";
    }
}

} // namespace
