// Rebuilding the used-spells file from the world database: every referring column is
// collected once, the file is written with CR LF lines and read back as the used-spells set;
// a failing query leaves the old file and shows no message.
#include "support/TestDb.h"
#include "base/UserInteraction.h"
#include "db/DbError.h"
#include "lookup/LookupSettings.h"
#include "lookup/SpellListRebuild.h"
#include "lookup/UsedSpells.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::lookup;

namespace {

// Each test gets a fresh temporary directory as the CSV directory and a recording interaction, so
// no leftover useSpells.csv or message from another test can be seen.
class RebuildSpells : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops SetUp before any global is set if the temporary directory could not be created, so
        // no test runs against a directory that does not exist.
        ASSERT_TRUE(csv.isValid());
        setCsvDirectory(csv.path());
        setInteraction(&ui);
    }
    void TearDown() override
    {
        // Resetting the interaction before `ui` is destroyed keeps the global from pointing at a
        // dead object after the test.
        setInteraction(nullptr);
        setCsvDirectory(QString());
    }
    QByteArray fileBytes() const
    {
        QFile f(QDir(csv.path()).filePath(QStringLiteral("useSpells.csv")));
        // An unreadable or absent file yields "<missing>" rather than empty bytes, so an empty
        // file and no file compare differently.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir csv;
    RecordingInteraction ui;
};

} // namespace

TEST_F(RebuildSpells, CollectsEveryReferringColumnOnce)
{
    test::ScratchDatabase db(test::worldDb());
    db.conn().exec(QStringLiteral("SET SESSION sql_mode=''"));
    db.conn().exec(QStringLiteral(
        "INSERT INTO quest_template (entry, SrcSpell, ReqSpellCast1, ReqSpellCast4, RewSpell, RewSpellCast) "
        "VALUES (1, 100, 200, 250, 300, 100), (2, 0, 0, 0, 0, 0)"));
    db.conn().exec(QStringLiteral(
        "INSERT INTO creature_template (entry, spell1, spell4, trainer_spell) VALUES (1, 400, 450, 500)"));
    db.conn().exec(QStringLiteral("INSERT INTO npc_trainer (entry, spell) VALUES (1, 600), (2, 400)"));
    db.conn().exec(QStringLiteral(
        "INSERT INTO item_template (entry, requiredspell, spellid_1, spellid_5) VALUES (1, 700, 800, 850)"));

    // Emptying the set first means the check below passes only if the rebuild itself reloaded the
    // set.
    setUsedSpells({});
    RebuildSpellList(db.conn());
    EXPECT_EQ(ui.lastText(QStringLiteral("information")), QStringLiteral("Spell List Rebuilded Successfully"));
    EXPECT_TRUE(IsUsedSpell(850)) << "the rebuild reads the new file into the set";

    const QByteArray bytes = fileBytes();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Dropping the final CR LF and splitting on LF leaves a CR on every line but the last, e.g.
    // "100\r\n200\r\n" gives "100\r" and "200".
    const QList<QByteArray> lines = bytes.chopped(2).split('\n');
    QSet<QByteArray> ids;
    for (const QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r') || &line == &lines.back()) << line.toStdString();
        ids.insert(line.trimmed());
    }
    // Thirteen non-zero values are inserted; 100 appears twice in quest 1 and 400 in both
    // creature_template and npc_trainer, leaving 11, and quest 2's zeros add none.
    EXPECT_EQ(lines.size(), 11); // 100 and 400 only once
    EXPECT_EQ(ids, (QSet<QByteArray>{"100", "200", "250", "300", "400", "450", "500", "600", "700", "800", "850"}));

    LoadUsedSpells();
    EXPECT_TRUE(IsUsedSpell(850));
    EXPECT_FALSE(IsUsedSpell(0));
    EXPECT_EQ(usedSpellCount(), 11);
}

TEST_F(RebuildSpells, AFailingQueryLeavesTheFileAlone)
{
    QFile old(QDir(csv.path()).filePath(QStringLiteral("useSpells.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("42\r\n");
    old.close();

    test::ScratchDatabase db(test::worldDb());
    // Dropping a referring table makes one of the rebuild's queries fail partway through.
    db.conn().exec(QStringLiteral("DROP TABLE npc_trainer"));
    EXPECT_THROW(RebuildSpellList(db.conn()), db::DbError);
    EXPECT_EQ(fileBytes(), QByteArray("42\r\n"));
    // Neither a success nor an error message is shown; the DbError reaches the caller instead.
    EXPECT_TRUE(ui.shown.isEmpty());
}
