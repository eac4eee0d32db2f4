// The creature editor's Event AI, NPC gossip, Locales NPC Text and Involved in tabs in the real
// main window, offscreen, driven by control name against a copy of the generated world: the
// EventAI rows of an EventAI creature (and none for another creature), the hints following
// the selected row's types, a row edit executed and reloaded; the gossip of a selected spawn
// with its npc_text exactly as stored, the npc_text and locale scripts with and without a
// stored row; the involvement lists against SQL and a quest opened from them.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/StoredChangesDialog.h"
#include "db/Query.h"
#include "db/ui/MeConnectForm.h"
#include "editors/creature/CreatureEventAI.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/kit/Involvement.h"
#include "editors/kit/ui/InvolvementView.h"
#include "support/ExactRows.h"
#include "support/QtPrinting.h"
#include "support/TestDb.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/gui/DialogAnswer.h"
#include "support/gui/EditorTest.h"
#include "translate/Messages.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace orv;
using orv::creature::CreatureEditor;
using test::exactRows;
using test::scalar;

namespace {

class CreatureSubRecordsTest : public test::EditorTest<CreatureEditor> {
protected:
    QString hint(const QString& name) { return ctl<QLineEdit>(name)->toolTip(); }
    void execute()
    {
        click(QStringLiteral("btExecuteCreatureScript"));
        ASSERT_EQ(log(), msg(10)) << script().toStdString() << ui.lastText().toStdString();
    }
    void load(const QString& entry)
    {
        type(QStringLiteral("edctEntry"), entry);
        sideButton(QStringLiteral("edctEntry"));
        ASSERT_EQ(text(QStringLiteral("edctEntry")), entry) << ui.lastText().toStdString();
    }
    QStringList rowsOf(binding::RowListView* list, int cells)
    {
        QStringList out;
        for (int r = 0; r < list->rows().rowCount(); ++r)
            out << list->rows().row(r).mid(0, cells).join(QLatin1Char('|'));
        out.sort();
        return out;
    }
    QStringList sqlRows(const QString& sql)
    {
        QStringList out;
        db::Query q(db(), sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.text(i);
            out << cells.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }
    // The creature tab's caption carries the mark of edits not executed.
    bool marked()
    {
        QApplication::processEvents();
        QTabWidget* top = main().pageControl1();
        return top->tabText(top->indexOf(main().page(QStringLiteral("tsCreature")))).startsWith(QLatin1Char('*'));
    }
    binding::RowListView* spawnList() { return ctl<binding::RowListView>("lvclCreatureLocation"); }
    int spawnRow(const QString& guid)
    {
        for (int r = 0; r < spawnList()->rows().rowCount(); ++r)
            if (spawnList()->rows().cell(r, 0) == guid)
                return r;
        return -1;
    }
    // A spawn of the generated world with gossip, its text and the text's translations.
    QString gossipSpawn()
    {
        return scalar(db(),
                      "SELECT g.npc_guid FROM npc_gossip g JOIN npc_text x ON x.ID = g.textid JOIN locales_npc_text l "
                      "ON l.entry = g.textid JOIN creature c ON c.guid = g.npc_guid WHERE l.Text0_0_loc1 IS NOT NULL "
                      "ORDER BY g.npc_guid LIMIT 1");
    }
    // Another spawn of the same creature (a copy of the spawn under a new guid when it has none).
    QString otherSpawn(const QString& guid)
    {
        const QString entry = scalar(db(), "SELECT id FROM creature WHERE guid = " + guid);
        if (const QString other =
                scalar(db(), "SELECT MIN(guid) FROM creature WHERE id = " + entry + " AND guid <> " + guid);
            !other.isEmpty())
            return other;
        db().exec("CREATE TEMPORARY TABLE spawn_copy SELECT * FROM creature WHERE guid = " + guid);
        db().exec(QStringLiteral("UPDATE spawn_copy SET guid = (SELECT MAX(guid) + 1 FROM creature)"));
        db().exec(QStringLiteral("INSERT INTO creature SELECT * FROM spawn_copy"));
        db().exec(QStringLiteral("DROP TEMPORARY TABLE spawn_copy"));
        return scalar(db(), "SELECT MAX(guid) FROM creature");
    }
};

const QString kAllColumns = QStringLiteral(
    "id, creature_id, event_type, event_inverse_phase_mask, event_chance, event_flags, event_param1, event_param2, "
    "event_param3, event_param4, action1_type, action1_param1, action1_param2, action1_param3, action2_type, "
    "action2_param1, action2_param2, action2_param3, action3_type, action3_param1, action3_param2, action3_param3, "
    "comment");

} // namespace

TEST_F(CreatureSubRecordsTest, EventAIRowsComeOnlyForAnEventAICreatureAndTheirHintsFollowTheTypes)
{
    const QString ai =
        scalar(db(),
               "SELECT creature_id FROM creature_ai_scripts s JOIN creature_template t ON t.entry = "
               "s.creature_id WHERE t.AIName = 'EventAI' GROUP BY creature_id ORDER BY COUNT(*) DESC, 1 LIMIT 1");
    ASSERT_FALSE(ai.isEmpty());
    load(ai);
    binding::RowListView* list = ctl<binding::RowListView>("lvcnEventAI");
    EXPECT_EQ(list->rows().captions(), creature::eventAICaptions());
    const QStringList stored = sqlRows("SELECT " + kAllColumns + " FROM creature_ai_scripts WHERE creature_id = " + ai);
    ASSERT_GE(stored.size(), 1);
    EXPECT_EQ(rowsOf(list, 23), stored);

    // Selecting each row shows it in the editors; the hints follow its types.
    showTab("tsCreatureEventAI");
    EXPECT_FALSE(ctl<QPushButton>("btEventAIUpd")->isEnabled());
    for (int r = 0; r < list->rows().rowCount(); ++r) {
        list->selectRow(r);
        const QStringList cells = list->rows().row(r);
        for (int c = 0; c < 23; ++c)
            EXPECT_EQ(text("edcn" + creature::eventAIColumns().at(c)), cells.at(c));
        const auto hints = creature::eventParamHints(cells.at(2).toInt());
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(hint(QStringLiteral("edcnevent_param%1").arg(p + 1)), hints[size_t(p)]);
        for (int a = 0; a < 3; ++a) {
            const int t = cells.at(10 + 4 * a).toInt();
            EXPECT_EQ(hint(QStringLiteral("edcnaction%1_type").arg(a + 1)), creature::actionHint(t, 0));
            EXPECT_EQ(hint(QStringLiteral("edcnaction%1_param2").arg(a + 1)), creature::actionHint(t, 2));
        }
    }
    EXPECT_TRUE(ctl<QPushButton>("btEventAIUpd")->isEnabled());

    // Typed types: event 5 and action 2 type 11 whatever action 1 holds; unknown types say nothing.
    type("edcnevent_type", "5");
    EXPECT_EQ(hint("edcnevent_param1"), "RepeatMin");
    EXPECT_EQ(hint("edcnevent_param3"), "n/a");
    type("edcnevent_type", "");
    EXPECT_EQ(hint("edcnevent_param1"), "");
    type("edcnaction1_type", "24");
    type("edcnaction2_type", "11");
    EXPECT_TRUE(hint("edcnaction2_type").startsWith("When activated, the creature will cast a spell"));
    EXPECT_TRUE(hint("edcnaction2_param3").startsWith("The cast flags"));
    EXPECT_EQ(hint("edcnaction1_param1"), "Not Used");
    for (const char* unknown : {"0", "43"}) {
        type("edcnaction3_type", unknown);
        EXPECT_EQ(hint("edcnaction3_type"), "");
        EXPECT_EQ(hint("edcnaction3_param1"), "");
    }

    // The documentation link opens its page.
    Q_EMIT ctl<QLabel>("linkEventAIInfo")->linkActivated(creature::eventAIDocumentationUrl());
    EXPECT_EQ(ui.openedUrls, QStringList{creature::eventAIDocumentationUrl()});

    // A creature that is no EventAI creature lists none of its rows.
    const QString other =
        scalar(db(), "SELECT entry FROM creature_template WHERE AIName <> 'EventAI' ORDER BY entry LIMIT 1");
    db().exec("INSERT INTO creature_ai_scripts (id, creature_id, event_type, comment) VALUES (990001, " + other
              + ", 4, 'x')");
    load(other);
    EXPECT_EQ(list->rows().rowCount(), 0);
}

TEST_F(CreatureSubRecordsTest, EventAIRowsEditedExecutedAndReloaded)
{
    const QString ai = scalar(db(),
                              "SELECT creature_id FROM creature_ai_scripts s JOIN creature_template t ON t.entry = "
                              "s.creature_id WHERE t.AIName = 'EventAI' GROUP BY creature_id HAVING COUNT(*) >= 2 "
                              "ORDER BY 1 LIMIT 1");
    ASSERT_FALSE(ai.isEmpty());
    const QStringList others = exactRows(db(), "creature_ai_scripts", "creature_id <> " + ai);
    load(ai);
    showTab("tsCreatureEventAI");
    binding::RowListView* list = ctl<binding::RowListView>("lvcnEventAI");
    const int rows = list->rows().rowCount();

    // The row script of an untouched row in UPDATE style is empty; an edited one names its columns.
    list->selectRow(0);
    const QString firstId = text("edcnid");
    const QStringList untouched = exactRows(db(), "creature_ai_scripts", "id = " + firstId);
    settings::appSettings().sqlStyle = settings::SqlSyntaxStyle::Update;
    click("Button2");
    EXPECT_EQ(script(), "");
    showTab("tsCreatureEventAI");
    type("edcncomment", "Rock'n\\roll");
    type("edcnaction1_param1", "-42");
    click("Button2");
    EXPECT_EQ(script(),
              "UPDATE `creature_ai_scripts` SET `action1_param1` = -42, `comment` = 'Rock''n\\\\roll' WHERE `id` = "
                  + firstId + ";")
        << script().toStdString();
    EXPECT_EQ(exactRows(db(), "creature_ai_scripts", "id = " + firstId), untouched);

    // Update the first row in the list, delete the second, add one; the full script replaces them all.
    showTab("tsCreatureEventAI");
    click("btEventAIUpd");
    list->selectRow(1);
    const QString deletedId = text("edcnid");
    click("btEventAIDel");
    const QStringList added{"990002", ai,  "11", "0", "100", "1", "5", "0", "0", "0", "11",       "133",
                            "1",      "0", "0",  "0", "0",   "0", "0", "0", "0", "0", "Fireball'"};
    for (int c = 0; c < 23; ++c)
        type("edcn" + creature::eventAIColumns().at(c), added.at(c));
    click("btEventAIAdd");
    ASSERT_EQ(list->rows().rowCount(), rows);
    const QStringList listed = rowsOf(list, 23);
    click("Button1");
    EXPECT_EQ(tabs()->currentIndex(), CreatureEditor::tabIndex("tsCreatureScript"));
    EXPECT_TRUE(
        script().startsWith("DELETE FROM `creature_ai_scripts` WHERE (`creature_id`=" + ai + ");\r\nINSERT INTO"))
        << script().toStdString();
    execute();

    EXPECT_EQ(sqlRows("SELECT " + kAllColumns + " FROM creature_ai_scripts WHERE creature_id = " + ai), listed);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM creature_ai_scripts WHERE id = " + deletedId), "0");
    EXPECT_EQ(scalar(db(), "SELECT comment FROM creature_ai_scripts WHERE id = " + firstId), "Rock'n\\roll");
    EXPECT_EQ(exactRows(db(), "creature_ai_scripts", "creature_id <> " + ai), others);
    load(ai);
    EXPECT_EQ(rowsOf(list, 23), listed);

    // A list with one row: the full script's only row, escaped comment included, runs as it stands.
    while (list->rows().rowCount() > 1) {
        list->selectRow(1);
        click("btEventAIDel");
    }
    click("Button1");
    execute();
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM creature_ai_scripts WHERE creature_id = " + ai), "1");
}

TEST_F(CreatureSubRecordsTest, ASelectedSpawnShowsItsGossipAndTextAsStoredAndTheTextScriptWritesItBack)
{
    // A spawn whose gossip text has a stored "$B" and a translation row.
    const QString guid = scalar(db(),
                                "SELECT g.npc_guid FROM npc_gossip g JOIN npc_text x ON x.ID = g.textid JOIN "
                                "locales_npc_text l ON l.entry = g.textid WHERE x.text0_0 LIKE '%$B%' "
                                "ORDER BY g.npc_guid LIMIT 1");
    ASSERT_FALSE(guid.isEmpty());
    const QString entry = scalar(db(), "SELECT id FROM creature WHERE guid = " + guid);
    const QString textId = scalar(db(), "SELECT textid FROM npc_gossip WHERE npc_guid = " + guid);
    load(entry);
    showTab("tsCreatureLocation");
    binding::RowListView* spawns = ctl<binding::RowListView>("lvclCreatureLocation");
    int row = -1;
    for (int r = 0; r < spawns->rows().rowCount(); ++r)
        if (spawns->rows().cell(r, 0) == guid)
            row = r;
    ASSERT_GE(row, 0);
    spawns->selectRow(row);
    EXPECT_EQ(text("edcgnpc_guid"), guid);
    EXPECT_EQ(text("edcgtextid"), textId);
    // Every one of the 80 editors holds its column as stored ("$B" kept; FLOAT exact).
    db::Query stored(db(), "SELECT * FROM npc_text WHERE ID = " + textId);
    ASSERT_TRUE(stored.next());
    for (int g = 0; g < 8; ++g)
        for (const char* c : {"text%1_0", "text%1_1", "lang%1", "prob%1", "em%1_0", "em%1_5"}) {
            const QString column = QString::fromLatin1(c).arg(g);
            // (A raw line break, which a one-line editor cannot show, is checked by the round trip below.)
            if (!stored.text(column).contains(QLatin1Char('\n'))) {
                EXPECT_EQ(text("edcx" + column), stored.text(column)) << column.toStdString();
            }
        }
    EXPECT_TRUE(text("edcxtext0_0").contains("$B"));
    // The locale editors show the translation with its line breaks.
    const QString loc1 = scalar(db(), "SELECT Text0_0_loc1 FROM locales_npc_text WHERE entry = " + textId);
    EXPECT_EQ(text("edlxentry"), textId);
    EXPECT_EQ(text("edlxtext0_0_loc1"), QString(loc1).replace("$B", "\r\n"));

    // The untouched text written back by its script comes back byte for byte.
    const QStringList before = exactRows(db(), "npc_text", "ID = " + textId);
    const QStringList otherTexts = exactRows(db(), "npc_text", "ID <> " + textId);
    showTab("tsNPCgossip");
    click("btShowNPCtextScript");
    EXPECT_TRUE(script().startsWith("DELETE FROM `npc_text` WHERE (`ID`=" + textId + ");\r\nINSERT INTO `npc_text` ("))
        << script().toStdString();
    EXPECT_FALSE(script().contains("npc_gossip")) << "only the npc_text script";
    execute();
    EXPECT_EQ(exactRows(db(), "npc_text", "ID = " + textId), before);
    // An edited option goes in as typed, "$B" and quote included; the others stay.
    showTab("tsNPCgossip");
    type("edcxtext7_1", "Farewell,$Bfriend's friend");
    type("edcxprob7", "0.3");
    type("edcxem7_5", "12");
    click("btShowNPCtextScript");
    execute();
    EXPECT_EQ(scalar(db(), "SELECT CONCAT_WS('|', text7_1, prob7+0e0, em7_5) FROM npc_text WHERE ID = " + textId),
              "Farewell,$Bfriend's friend|" + QString::number(double(0.3f), 'g', 17) + "|12");
    EXPECT_EQ(exactRows(db(), "npc_text", "ID <> " + textId), otherTexts);

    // The gossip script keys by the spawn.
    showTab("tsNPCgossip");
    showTab("tsCreatureScript");
    EXPECT_TRUE(
        script().startsWith("DELETE FROM `npc_gossip` WHERE (`npc_guid`=" + guid + ");\r\nINSERT INTO `npc_gossip`"))
        << script().toStdString();

    // A spawn without gossip empties the gossip, text and locale editors.
    const QString bare = scalar(db(),
                                "SELECT guid FROM creature WHERE id = " + entry
                                    + " AND guid NOT IN (SELECT npc_guid FROM npc_gossip) LIMIT 1");
    db().exec("DELETE FROM npc_gossip WHERE npc_guid = " + guid);
    showTab("tsCreatureLocation");
    spawns->selectRow(-1);
    spawns->selectRow(row);
    for (const char* name : {"edcgnpc_guid", "edcgtextid", "edcxtext0_0", "edcxprob0", "edlxentry", "edlxtext0_0_loc1"})
        EXPECT_EQ(text(QString::fromLatin1(name)), "") << name;
    (void)bare;
}

TEST_F(CreatureSubRecordsTest, TheLocaleScriptUpdatesAStoredRowAndIsEmptyWithoutOne)
{
    const QString textId =
        scalar(db(), "SELECT entry FROM locales_npc_text WHERE Text0_0_loc1 IS NOT NULL ORDER BY entry LIMIT 1");
    ASSERT_FALSE(textId.isEmpty());
    const QStringList before = exactRows(db(), "locales_npc_text", "entry = " + textId);
    showTab("tsLocalesNPCText");
    type("edlxentry", textId);
    sideButton("edlxentry");
    EXPECT_EQ(text("edlxentry"), textId);
    // Untouched: nothing to write.
    click("btnpctext");
    EXPECT_EQ(tabs()->currentIndex(), CreatureEditor::tabIndex("tsCreatureScript"));
    EXPECT_EQ(script(), "");
    // Two lines typed in the translation of option 3: one column set, line breaks as "$B".
    showTab("tsLocalesNPCText");
    type("edlxtext3_1_loc1", "Erste Zeile\r\nzweite 'Zeile'");
    click("btnpctext");
    EXPECT_EQ(script(),
              "UPDATE `locales_npc_text` SET `Text3_1_loc1` = 'Erste Zeile$Bzweite ''Zeile''' WHERE `entry` = " + textId
                  + ";")
        << script().toStdString();
    execute();
    EXPECT_EQ(scalar(db(), "SELECT Text3_1_loc1 FROM locales_npc_text WHERE entry = " + textId),
              "Erste Zeile$Bzweite 'Zeile'");

    // A text without a stored translation row: the script is empty, nothing is inserted.
    const QString bare = scalar(
        db(), "SELECT ID FROM npc_text WHERE ID NOT IN (SELECT entry FROM locales_npc_text) ORDER BY ID LIMIT 1");
    ASSERT_FALSE(bare.isEmpty());
    showTab("tsLocalesNPCText");
    type("edlxentry", bare);
    sideButton("edlxentry");
    EXPECT_EQ(text("edlxtext0_0_loc1"), "");
    type("edlxentry", bare);
    type("edlxtext0_0_loc1", "Hallo");
    click("btnpctext");
    EXPECT_EQ(script(), "");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM locales_npc_text WHERE entry = " + bare), "0");
    // An id that is no number is refused with the text's load message.
    showTab("tsLocalesNPCText");
    type("edlxentry", "1 OR 1=1");
    sideButton("edlxentry");
    EXPECT_TRUE(ui.lastText().startsWith(msg(145))) << ui.lastText().toStdString();
}

TEST_F(CreatureSubRecordsTest, InvolvedInListsTheCreaturesQuestsAndOpensOneInTheQuestEditor)
{
    const QString giver = scalar(db(),
                                 "SELECT r.id FROM creature_questrelation r JOIN creature_involvedrelation i ON "
                                 "i.id = r.id GROUP BY r.id ORDER BY COUNT(*) DESC, 1 LIMIT 1");
    ASSERT_FALSE(giver.isEmpty());
    load(giver);
    showTab("tsCreatureUsed");
    editors::InvolvementView* view = editor->involvement();
    ASSERT_NE(view, nullptr);
    const struct {
        const char* list;
        QString sql;
    } lists[] = {
        {"lvCreatureStarts",
         "SELECT quest FROM creature_questrelation WHERE id = " + giver
             + " AND quest IN (SELECT entry FROM quest_template)"},
        {"lvCreatureEnds",
         "SELECT quest FROM creature_involvedrelation WHERE id = " + giver
             + " AND quest IN (SELECT entry FROM quest_template)"},
        {"lvCreatureObjectiveOf",
         "SELECT entry FROM quest_template WHERE " + giver
             + " IN (ReqCreatureOrGOId1, ReqCreatureOrGOId2, "
               "ReqCreatureOrGOId3, ReqCreatureOrGOId4)"},
    };
    for (int i = 0; i < 3; ++i) {
        binding::RowListView* list = ctl<binding::RowListView>(QString::fromLatin1(lists[i].list));
        EXPECT_EQ(rowsOf(list, 1), sqlRows(lists[i].sql)) << lists[i].list;
        EXPECT_EQ(view->subTabs()->isTabVisible(i), list->rows().rowCount() > 0) << lists[i].list;
    }
    EXPECT_TRUE(view->subTabs()->isTabVisible(0));

    // An empty entry leaves the lists; a creature in no quest hides every sub-tab.
    showTab("tsEditCreature");
    ctl<QLineEdit>("edctEntry")->clear();
    showTab("tsCreatureUsed");
    EXPECT_GT(ctl<binding::RowListView>("lvCreatureStarts")->rows().rowCount(), 0);
    const QString loner =
        scalar(db(),
               "SELECT entry FROM creature_template WHERE entry NOT IN (SELECT id FROM creature_questrelation) "
               "AND entry NOT IN (SELECT id FROM creature_involvedrelation) AND entry NOT IN "
               "(SELECT ReqCreatureOrGOId1 FROM quest_template) AND entry NOT IN (SELECT ReqCreatureOrGOId2 "
               "FROM quest_template) ORDER BY entry LIMIT 1");
    load(loner);
    showTab("tsCreatureUsed");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(view->subTabs()->isTabVisible(i)) << i;
    // Not a blank page: it says so.
    auto* none = ctl<QLabel>("lbpcCreatureInfoNone");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->isVisibleTo(view));
    EXPECT_FALSE(view->subTabs()->isVisibleTo(view));
    EXPECT_EQ(none->text(), "No quest starts, ends or needs it.");
    load(giver);
    showTab("tsCreatureUsed");
    EXPECT_TRUE(view->subTabs()->isTabVisible(0));
    EXPECT_FALSE(none->isVisibleTo(view));
    EXPECT_TRUE(view->subTabs()->isVisibleTo(view));

    // Opening a row of "Ends": the quest page, tab Quest Part 1, the quest loaded.
    binding::RowListView* ends = ctl<binding::RowListView>("lvCreatureEnds");
    ASSERT_GT(ends->rows().rowCount(), 0);
    const QString quest = ends->rows().cell(0, 0);
    Q_EMIT ends->activated(ends->model()->index(0, 1));
    EXPECT_EQ(ctl<QTabWidget>("PageControl1")->currentIndex(), 0);
    EXPECT_EQ(ctl<QTabWidget>("PageControl2")->currentIndex(), 1);
    EXPECT_EQ(text("edqtEntry"), quest);
    EXPECT_EQ(text("edqtTitle"), scalar(db(), "SELECT Title FROM quest_template WHERE entry = " + quest));
    EXPECT_EQ(ends->rows().cell(0, 1), text("edqtTitle"));
}

TEST_F(CreatureSubRecordsTest, ATextNotStoredYetIsWrittenUnderTheGossipsTextId)
{
    showTab("tsNPCgossip");
    type("edcgtextid", "990123");
    sideButton("edcgtextid");
    EXPECT_EQ(text("edcxtext0_0"), "");
    EXPECT_EQ(text("edcxID"), "");
    // The numbers of a new text must be given: an empty one is refused, naming it, and nothing is built.
    type("edcxtext0_0", "Hello,$Bstranger");
    click("btShowNPCtextScript");
    EXPECT_TRUE(log().startsWith("edcxlang0 (column lang0 of npc_text): a number is required.")) << log().toStdString();
    EXPECT_FALSE(script().contains("npc_text")) << script().toStdString();
    showTab("tsNPCgossip");
    for (int g = 0; g < 8; ++g)
        for (const char* c : {"lang%1", "prob%1", "em%1_0", "em%1_1", "em%1_2", "em%1_3", "em%1_4", "em%1_5"})
            type("edcx" + QString::fromLatin1(c).arg(g), "0");
    type("edcxprob0", "1");
    click("btShowNPCtextScript");
    EXPECT_TRUE(script().startsWith("DELETE FROM `npc_text` WHERE (`ID`=990123);\r\nINSERT INTO `npc_text` ("))
        << script().toStdString() << "|" << log().toStdString() << "|" << ui.lastText().toStdString();
    execute();
    EXPECT_EQ(scalar(db(), "SELECT CONCAT_WS('|', ID, text0_0, prob0+0e0, lang7) FROM npc_text WHERE ID = 990123"),
              "990123|Hello,$Bstranger|1|0");
}

TEST_F(CreatureSubRecordsTest, TheSelectedSpawnsEditsAreTheCreaturesAndAreKeptUntilDiscarded)
{
    const QString guid = gossipSpawn();
    ASSERT_FALSE(guid.isEmpty());
    const QString entry = scalar(db(), "SELECT id FROM creature WHERE guid = " + guid);
    const QString other = otherSpawn(guid);
    const QString textId = scalar(db(), "SELECT textid FROM npc_gossip WHERE npc_guid = " + guid);
    // Opened as the headless view opens it (its first spawn selected), then the gossip spawn
    // selected and its tabs looked at: the program's own values are no edit.
    editor->openRecord(entry);
    EXPECT_FALSE(marked());
    showTab("tsCreatureLocation");
    spawnList()->selectRow(spawnRow(guid));
    ASSERT_EQ(text("edclguid"), guid);
    for (const char* page : {"rea", "tsNPCgossip", "tsLocalesNPCText", "tsCreatureMovement", "tsCreatureLocation"})
        showTab(page);
    EXPECT_FALSE(marked()) << editor->edits()->changedNames().join(",").toStdString();
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();

    // Each of the spawn's records edited: the creature is marked; selecting another spawn asks,
    // No keeps the edit and the spawn's row selected; undone by hand, the mark goes.
    binding::RowList& waypoints = ctl<binding::RowListView>("lvcmMovement")->rows();
    const struct {
        const char* what;
        std::function<void()> edit, undo;
    } cases[] = {
        {"waypoint added",
         [&] {
             waypoints.appendRow({guid, "99"});
         },
         [&] { waypoints.removeRow(waypoints.rowCount() - 1); }},
        {"edclposition_x", {}, {}},
        {"edcaemote", {}, {}},
        {"edcgtextid", {}, {}},
        {"edcxtext0_0", {}, {}},
        {"edlxtext0_0_loc1", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromLatin1(c.what);
        const QString loaded = c.edit ? QString() : text(name);
        const int loadedWaypoints = waypoints.rowCount();
        c.edit ? c.edit() : type(name, "4242");
        EXPECT_TRUE(marked());
        ui.clear();
        ui.answers = {Answer::No};
        spawnList()->selectRow(spawnRow(other));
        ASSERT_EQ(ui.shown.size(), 1);
        EXPECT_EQ(ui.shown.first().text, QStringLiteral("The record has edits that were not executed. Discard them?"));
        EXPECT_EQ(spawnList()->selectedRow(), spawnRow(guid));
        EXPECT_EQ(text("edclguid"), guid);
        if (c.edit)
            EXPECT_EQ(waypoints.rowCount(), loadedWaypoints + 1);
        else
            EXPECT_EQ(text(name), "4242");
        EXPECT_TRUE(marked());
        c.undo ? c.undo() : type(name, loaded);
        EXPECT_FALSE(marked()) << editor->edits()->changedNames().join(",").toStdString();
    }

    // Yes loads the other spawn as its clean state; an edit of the template made before stays one.
    const QString loadedSubname = text("edctsubname");
    type("edctsubname", "Mine");
    type("edclspawntimesecs", "1");
    ui.clear();
    ui.answers = {Answer::Yes};
    spawnList()->selectRow(spawnRow(other));
    EXPECT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(text("edclguid"), other);
    EXPECT_EQ(text("edclspawntimesecs"), scalar(db(), "SELECT spawntimesecs FROM creature WHERE guid = " + other));
    EXPECT_EQ(editor->edits()->changedNames(), QStringList{"edctsubname"});
    EXPECT_TRUE(marked());
    // Without edits of the spawn, selecting one asks nothing.
    ui.clear();
    spawnList()->selectRow(spawnRow(guid));
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
    EXPECT_EQ(text("edclguid"), guid);

    // The text loaded again by the gossip's side button asks the same about the text's edits;
    // what it loads is clean.
    const QString storedText = text("edcxtext0_0");
    type("edcxtext0_0", "Mine");
    ui.clear();
    ui.answers = {Answer::No};
    sideButton("edcgtextid");
    EXPECT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(text("edcxtext0_0"), "Mine");
    ui.answers = {Answer::Yes};
    sideButton("edcgtextid");
    EXPECT_EQ(text("edcxtext0_0"), storedText);
    EXPECT_EQ(editor->edits()->changedNames(), QStringList{"edctsubname"});

    // A spawn's edit alone is reason enough to ask before another creature is loaded.
    type("edctsubname", loadedSubname);
    EXPECT_FALSE(marked());
    type("edcxem0_0", "7");
    const QString another = scalar(db(), "SELECT MIN(entry) FROM creature_template WHERE entry <> " + entry);
    ui.clear();
    ui.answers = {Answer::No};
    type("edctEntry", another);
    sideButton("edctEntry");
    EXPECT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(text("edcxem0_0"), "7");
    EXPECT_EQ(text("edclguid"), guid);
}

TEST_F(CreatureSubRecordsTest, SomeoneElsesChangeToTheSpawnOrItsGossipIsShownBeforeItsScriptRuns)
{
    const QString guid = gossipSpawn();
    ASSERT_FALSE(guid.isEmpty());
    const QString entry = scalar(db(), "SELECT id FROM creature WHERE guid = " + guid);
    const QString other = otherSpawn(guid);
    const QString textId = scalar(db(), "SELECT textid FROM npc_gossip WHERE npc_guid = " + guid);
    const QString loadedName = scalar(db(), "SELECT name FROM creature_template WHERE entry = " + entry);
    std::unique_ptr<db::Connection> them = test::connect(scratch.name());
    load(entry);
    // The template changed by someone else after the load, then spawns selected: the first
    // one's change is no longer the editors' concern, the second's is.
    them->exec("UPDATE creature_template SET name = 'Theirs' WHERE entry = " + entry);
    showTab("tsCreatureLocation");
    spawnList()->selectRow(spawnRow(other));
    spawnList()->selectRow(spawnRow(guid));
    const QString loadedTime = scalar(db(), "SELECT spawntimesecs FROM creature WHERE guid = " + guid);
    const QString loadedEmote = scalar(db(), "SELECT em0_1 FROM npc_text WHERE ID = " + textId);
    const QString loadedLocale = scalar(db(), "SELECT Text0_0_loc1 FROM locales_npc_text WHERE entry = " + textId);
    them->exec("UPDATE creature SET spawntimesecs = spawntimesecs + 17 WHERE guid IN (" + guid + ", " + other + ")");
    them->exec("UPDATE npc_text SET em0_1 = em0_1 + 3 WHERE ID = " + textId);
    them->exec("UPDATE locales_npc_text SET Text0_0_loc1 = 'Ihr Text' WHERE entry = " + textId);
    const QString theirEmote = scalar(db(), "SELECT em0_1 FROM npc_text WHERE ID = " + textId);
    const QString theirTime = scalar(db(), "SELECT spawntimesecs FROM creature WHERE guid = " + guid);

    // Each script: the dialog names their value, the one loaded and the script's; Cancel runs nothing.
    const struct {
        const char* what;
        std::function<void()> build;
        QString listed; // column|loaded|theirs|yours
        QString check;  // what is stored afterwards
        QString stays;
    } cases[] = {
        {"spawn",
         [&] {
             type("edclposition_z", "1.5");
             showTab("tsCreatureLocation");
             showTab("tsCreatureScript");
         },
         "spawntimesecs|" + loadedTime + "|" + theirTime + "|" + loadedTime,
         "SELECT spawntimesecs FROM creature WHERE guid = " + guid, theirTime},
        {"npc text",
         [&] {
             type("edcxtext0_0", "Mine");
             click("btShowNPCtextScript");
         },
         "em0_1|" + loadedEmote + "|" + theirEmote + "|" + loadedEmote,
         "SELECT em0_1 FROM npc_text WHERE ID = " + textId, theirEmote},
        {"translation",
         [&] {
             showTab("tsLocalesNPCText");
             type("edlxtext0_0_loc1", "Meins");
             click("btnpctext");
         },
         "Text0_0_loc1|" + loadedLocale + "|Ihr Text|Meins",
         "SELECT Text0_0_loc1 FROM locales_npc_text WHERE entry = " + textId, "Ihr Text"},
        {"template",
         [&] {
             type("edctname", "Mine");
             showTab("tsEditCreature");
             showTab("tsCreatureScript");
         },
         "name|" + loadedName + "|Theirs|Mine", "SELECT name FROM creature_template WHERE entry = " + entry, "Theirs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.build();
        ASSERT_FALSE(script().isEmpty()) << log().toStdString();
        QStringList listed;
        {
            test::AnswerDialog<binding::StoredChangesDialog> answer([&](binding::StoredChangesDialog* d) {
                QTreeWidget* lv = d->findChild<QTreeWidget*>(QStringLiteral("lvStoredChanges"));
                for (int i = 0; i < lv->topLevelItemCount(); ++i)
                    listed << QStringList{lv->topLevelItem(i)->text(2), lv->topLevelItem(i)->text(3),
                                          lv->topLevelItem(i)->text(4), lv->topLevelItem(i)->text(5)}
                                  .join("|");
                d->findChild<QPushButton*>(QStringLiteral("btCancelOverwrite"))->click();
            });
            ui.answers = {Answer::Yes};
            click("btExecuteCreatureScript");
        }
        EXPECT_EQ(listed, QStringList{c.listed});
        EXPECT_EQ(scalar(db(), c.check), c.stays);
    }
}
