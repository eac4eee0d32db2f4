// The program's settings between memory and the store: start-up reads, LoadSettings,
// SaveSettings, the values written at program end, and the demo's connection seeding.
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SeedSettings.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::settings;

namespace {

// Key under which the main values live (Server, Language, DBCDir, SQLSyntaxStyle, Locales and the
// rest); the seeding test reads the same values back under QString().
const QString kMain;
// Key that holds the quest list layout: one N<i> name and W<i> width per column plus ColumnCount.
const QString kQuestList = QStringLiteral("QuestList");

// Each test gets its own temporary folder, a program folder whose LANG folder holds two empty
// language files, a recording interaction for the length of the test, and a store that is made on
// first use.
class SettingsValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every path below comes from tmp, so the test stops here if the folder could not be made.
        ASSERT_TRUE(tmp.isValid());
        // Messages raised by the settings code go to ui instead of a real user; TearDown removes
        // it again so no later test sees a stale pointer.
        orv::setInteraction(&ui);
        // The trailing slash matters: the expectations build paths by plain concatenation, such as
        // programDir + "LANG/German.lng" and programDir + "DBC".
        programDir = tmp.filePath(QStringLiteral("prog/"));
        QDir().mkpath(programDir + QStringLiteral("LANG"));
        // Only the presence of these files matters, so they stay empty; the language tests depend
        // on "German.lng" existing and on "Klingon" having no file.
        for (const char* name : {"Default.lng", "German.lng"}) {
            QFile f(programDir + QStringLiteral("LANG/") + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    void TearDown() override { orv::setInteraction(nullptr); }

    // The store is created lazily at cfg/settings.json inside tmp; tests that simulate a restart
    // open a second SettingsStore on the same filePath() to see only what was persisted.
    SettingsStore& store()
    {
        if (!m_store)
            m_store = std::make_unique<SettingsStore>(tmp.filePath(QStringLiteral("cfg/settings.json")));
        return *m_store;
    }
    // Settings as a fresh program start would have them: defaults plus programDir, from which the
    // reads derive the DBC folder and the language file.
    AppSettings fresh() const
    {
        AppSettings s;
        s.programDir = programDir;
        return s;
    }

    QTemporaryDir tmp;
    QString programDir;
    orv::RecordingInteraction ui;
    // Held by pointer so that store() can build it on demand once tmp's path is known.
    std::unique_ptr<SettingsStore> m_store;
};

} // namespace

TEST_F(SettingsValuesTest, StartupReadDefaultsAndFailures)
{
    AppSettings s = fresh();
    // The store is still empty here, so every value below is a default.
    readStartupSettings(store(), s);
    EXPECT_EQ(s.dbcDir, QString()); // a missing string reads empty and stays empty
    EXPECT_EQ(s.dbcLocale, DbcLocaleAutoDetect);
    EXPECT_EQ(s.language, QStringLiteral("Default"));
    EXPECT_EQ(s.languageFile, programDir + QStringLiteral("LANG/Default.lng"));
    EXPECT_TRUE(s.autoUpdates);

    store().writeInt(kMain, QStringLiteral("DBCDir"), 5); // wrong type: the default folder
    // 8 lies inside the DBC locale list and is kept as it is; 255 below is not.
    store().writeInt(kMain, QStringLiteral("DBCLocale"), 8);
    store().writeString(kMain, QStringLiteral("Language"), QStringLiteral("german"));
    store().writeBool(kMain, QStringLiteral("IsAutoUpdates"), false);
    store().writeString(kMain, QStringLiteral("ProxyServer"), QStringLiteral("proxy"));
    store().writeInt(kMain, QStringLiteral("ProxyPort"), 8080);                    // wrong type ...
    store().writeString(kMain, QStringLiteral("ProxyUser"), QStringLiteral("pu")); // ... empties the rest
    store().writeString(kMain, QStringLiteral("ProxyPass"), QStringLiteral("pp"));
    // A new AppSettings for each read, so no value from the earlier read can hide a missing one.
    s = fresh();
    readStartupSettings(store(), s);
    EXPECT_EQ(s.dbcDir, programDir + QStringLiteral("DBC"));
    EXPECT_EQ(s.dbcLocale, 8);
    EXPECT_EQ(s.language, QStringLiteral("german"));
    EXPECT_EQ(s.languageFile, programDir + QStringLiteral("LANG/German.lng")); // found ignoring case
    EXPECT_FALSE(s.autoUpdates);
    EXPECT_EQ(s.proxyServer, QStringLiteral("proxy"));
    // The three strings are concatenated so one comparison shows that all of them are empty.
    EXPECT_EQ(s.proxyPort + s.proxyUser + s.proxyPass, QString());

    // A language without a file falls back to Default; so does a position outside the DBC list.
    store().writeString(kMain, QStringLiteral("Language"), QStringLiteral("Klingon"));
    // Out of range, unlike the 8 above, so the read falls back to auto-detect.
    store().writeInt(kMain, QStringLiteral("DBCLocale"), 255);
    s = fresh();
    readStartupSettings(store(), s);
    EXPECT_EQ(s.language, QStringLiteral("Default"));
    EXPECT_EQ(s.dbcLocale, DbcLocaleAutoDetect);
}

TEST_F(SettingsValuesTest, LoadSettingsSqlStyleTable)
{
    // Without a main key nothing is read: DELETE/INSERT stays.
    AppSettings s = fresh();
    // With no main key at all the load reads nothing, which leaves DELETE/INSERT, the in-memory
    // default.
    loadSettings(store(), s);
    EXPECT_EQ(s.sqlStyle, SqlSyntaxStyle::DeleteInsert);
    // The load also writes nothing in this case, so no key is created as a side effect.
    EXPECT_FALSE(store().keyExists());

    // A label for SCOPED_TRACE, a function that puts the stored SQLSyntaxStyle in place (or
    // removes it), and the style expected after loading.
    struct Case {
        const char* what;
        std::function<void(SettingsStore&)> stored;
        SqlSyntaxStyle expected;
    };
    const QString name = QStringLiteral("SQLSyntaxStyle");
    // Once the main key exists, a missing value gives Replace rather than the DELETE/INSERT of the
    // empty store; an unknown number such as 7 gives DELETE/INSERT, and the string "1" has the
    // wrong type and reads like a missing value.
    const Case cases[] = {
        {"missing", [&](SettingsStore& st) { st.deleteValue(kMain, name); }, SqlSyntaxStyle::Replace},
        {"0", [&](SettingsStore& st) { st.writeInt(kMain, name, 0); }, SqlSyntaxStyle::Replace},
        {"1", [&](SettingsStore& st) { st.writeInt(kMain, name, 1); }, SqlSyntaxStyle::DeleteInsert},
        {"2", [&](SettingsStore& st) { st.writeInt(kMain, name, 2); }, SqlSyntaxStyle::Update},
        {"7", [&](SettingsStore& st) { st.writeInt(kMain, name, 7); }, SqlSyntaxStyle::DeleteInsert},
        {"string 1", [&](SettingsStore& st) { st.writeString(kMain, name, QStringLiteral("1")); },
         SqlSyntaxStyle::Replace},
    };
    // Written once before the loop so that the main key exists; each case then changes only
    // SQLSyntaxStyle.
    store().writeString(kMain, QStringLiteral("Server"), QStringLiteral("localhost")); // the connect dialog ran
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.stored(store());
        // Reset before every case so that the style seen comes from the store alone.
        s = fresh();
        loadSettings(store(), s);
        EXPECT_EQ(s.sqlStyle, c.expected);
    }
}

TEST_F(SettingsValuesTest, FirstStartAfterConnect)
{
    store().writeString(kMain, QStringLiteral("Server"), QStringLiteral("localhost"));
    AppSettings s = fresh();
    // Preset to 5 to show that the load replaces the in-memory value with the one from the store,
    // here 0.
    s.locales = 5;
    loadSettings(store(), s);
    EXPECT_EQ(s.sqlStyle, SqlSyntaxStyle::Replace);
    EXPECT_EQ(s.locales, 0);
    EXPECT_EQ(store().readInt(kMain, QStringLiteral("Locales")), 0); // written back at once
    EXPECT_EQ(s.questColumns, designedQuestColumns());
    EXPECT_EQ(s.site, Site::Wowhead);
    // localeSuffix turns the position into a suffix counted from one: 0 gives "_loc1" and 7 gives
    // "_loc8".
    EXPECT_EQ(localeSuffix(s.locales), QStringLiteral("_loc1"));
    EXPECT_EQ(localeSuffix(7), QStringLiteral("_loc8"));

    // A position outside "_loc1".."_loc8" is read as 0 and written back.
    store().writeInt(kMain, QStringLiteral("Locales"), 12);
    // s is reused without fresh(), so the 0 below can only have come from correcting the stored
    // 12.
    loadSettings(store(), s);
    EXPECT_EQ(s.locales, 0);
    EXPECT_EQ(store().readInt(kMain, QStringLiteral("Locales")), 0);
}

TEST_F(SettingsValuesTest, QuestColumnLayouts)
{
    // Needed so that loadSettings reads the main and quest list values at all.
    store().writeString(kMain, QStringLiteral("Server"), QStringLiteral("localhost"));
    struct Case {
        const char* what;
        QList<std::pair<QString, std::optional<int>>> stored; // N%d and W%d (nullopt: no width)
        std::optional<int> count;
        QList<QuestColumn> expected;
    };
    const QList<QuestColumn> designed = designedQuestColumns();
    // Without a ColumnCount, or with 0, the designed layout is used whatever the N/W values say.
    // In both "count 3" and "count 9" the first column with no stored width is kept with width 50
    // (and an empty name when N is missing too), and no column after it appears.
    const Case cases[] = {
        {"no count", {{QStringLiteral("Entry"), 10}}, std::nullopt, designed},
        {"complete",
         {{QStringLiteral("Entry"), 10}, {QStringLiteral("Title"), 20}},
         2,
         {{QStringLiteral("Entry"), 10}, {QStringLiteral("Title"), 20}}},
        {"count 3, only N0 W0 N1",
         {{QStringLiteral("Entry"), 70}, {QStringLiteral("Title"), std::nullopt}},
         3,
         {{QStringLiteral("Entry"), 70}, {QStringLiteral("Title"), 50}}},
        {"count larger than the stored columns",
         {{QStringLiteral("Entry"), 70}},
         9,
         {{QStringLiteral("Entry"), 70}, {QString(), 50}}},
        {"count 0", {{QStringLiteral("Entry"), 70}}, 0, designed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's N/W values so the cases cannot mix.
        store().deleteKey(kQuestList);
        for (int i = 0; i < c.stored.size(); ++i) {
            store().writeString(kQuestList, QStringLiteral("N%1").arg(i), c.stored[i].first);
            // A width is written only when the case has one, so a nullopt models a missing W<i>.
            if (c.stored[i].second)
                store().writeInt(kQuestList, QStringLiteral("W%1").arg(i), *c.stored[i].second);
        }
        if (c.count)
            store().writeInt(kQuestList, QStringLiteral("ColumnCount"), *c.count);
        AppSettings s = fresh();
        loadSettings(store(), s);
        EXPECT_EQ(s.questColumns, c.expected);
    }
}

TEST_F(SettingsValuesTest, SaveSettingsRoundTripAndShorterLayout)
{
    AppSettings s = fresh();
    // German has a LANG file, so the language survives the startup read after the restart below.
    setLanguage(s, QStringLiteral("German"));
    s.dbcDir = QStringLiteral("/games/wow/DBC");
    s.dbcLocale = 3;
    s.locales = 2;
    s.sqlStyle = SqlSyntaxStyle::Update;
    s.site = Site::Wowdb;
    s.questColumns.clear();
    // Five columns, C0..C4, with widths 100..104, saved first so the shorter save after them
    // leaves leftovers.
    for (int i = 0; i < 5; ++i)
        s.questColumns.append({QStringLiteral("C%1").arg(i), 100 + i});
    saveSettings(store(), s);
    s.questColumns = {{QStringLiteral("entry"), 40}, {QStringLiteral("Title"), 200}};
    saveSettings(store(), s);

    // Columns 2.. of the longer layout stay in the store and are ignored.
    EXPECT_EQ(store().readString(kQuestList, QStringLiteral("N2")), QStringLiteral("C2"));
    // W4 is 100 + 4 from the first layout: the second save does not remove the entries past its
    // own two columns.
    EXPECT_EQ(store().readInt(kQuestList, QStringLiteral("W4")), 104);
    // The count is what bounds the read, so only N0/W0 and N1/W1 of the second layout are loaded.
    EXPECT_EQ(store().readInt(kQuestList, QStringLiteral("ColumnCount")), 2);

    // A second store on the same file reads what was written to disk, not the in-memory state of
    // store().
    SettingsStore restarted(store().filePath());
    AppSettings r = fresh();
    // Startup values (language, DBC folder and locale) are read first, then the rest, in the order
    // the program uses.
    readStartupSettings(restarted, r);
    loadSettings(restarted, r);
    EXPECT_EQ(r.language, QStringLiteral("German"));
    EXPECT_EQ(r.dbcDir, s.dbcDir);
    EXPECT_EQ(r.dbcLocale, 3);
    EXPECT_EQ(r.locales, 2);
    EXPECT_EQ(r.sqlStyle, SqlSyntaxStyle::Update);
    EXPECT_EQ(r.site, Site::Wowdb);
    // Only the two saved columns come back, which shows the stale N2..W4 are ignored.
    EXPECT_EQ(r.questColumns, s.questColumns);

    // The values of program end, the password protected.
    r.autoUpdates = false;
    r.proxyServer = QStringLiteral("proxy.example");
    r.proxyPort = QStringLiteral("3128");
    r.proxyUser = QStringLiteral("pu");
    r.proxyPass = QStringLiteral("proxy-secret");
    writeEndSettings(restarted, r);
    AppSettings again = fresh();
    // A third store opens the file again, so the values checked below went through the file.
    SettingsStore third(store().filePath());
    readStartupSettings(third, again);
    EXPECT_FALSE(again.autoUpdates);
    // Unlike the wrong-typed port in the startup test, all four proxy values round-trip, checked
    // in one comparison.
    EXPECT_EQ(again.proxyServer + again.proxyPort + again.proxyUser + again.proxyPass,
              QStringLiteral("proxy.example3128puproxy-secret"));
    QFile f(store().filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The password reads back correctly above, yet its plain text is not found in the raw file
    // bytes.
    EXPECT_FALSE(f.readAll().contains("proxy-secret"));
}

TEST_F(SettingsValuesTest, SaveSettingsFailureIsReported)
{
    // A plain file named "blocker" makes blocker/settings.json impossible to create, so every
    // write through this store fails.
    QFile blocker(tmp.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore blocked(tmp.filePath(QStringLiteral("blocker/settings.json")));
    // saveSettings reports the failed write by throwing OrvError.
    EXPECT_THROW(saveSettings(blocked, fresh()), orv::OrvError);
    // The end-of-program write on the same failing store must not throw, or the test would fail on
    // the uncaught exception.
    writeEndSettings(blocked, fresh()); // failures ignored
    // Neither call managed to store anything.
    EXPECT_FALSE(blocked.keyExists());
}

TEST_F(SettingsValuesTest, SeedingWritesOnlyIntoAnEmptyStore)
{
    SeedConnection v;
    v.host = QStringLiteral("127.0.0.1");
    v.port = QStringLiteral("33306");
    v.user = QStringLiteral("orvane");
    v.password = QStringLiteral("demo-pass");
    v.worldDatabase = QStringLiteral("mangos");
    v.charactersDatabase = QStringLiteral("characters");
    // An empty store takes the whole connection and reports Written.
    ASSERT_EQ(seedLastConnection(store(), v), SeedResult::Written);

    SettingsStore restarted(store().filePath());
    // The connection is stored twice: under the main key and under the profile key "servers\"
    // followed by the host, with a single backslash in the key.
    for (const QString& key : {QString(), QStringLiteral("servers\\127.0.0.1")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(restarted.readBool(key, QStringLiteral("SavePass")), true);
        EXPECT_EQ(restarted.readString(key, QStringLiteral("Username")), v.user);
        EXPECT_EQ(restarted.readString(key, QStringLiteral("Password")), v.password);
        EXPECT_EQ(restarted.readString(key, QStringLiteral("Port")), v.port);
        EXPECT_EQ(restarted.readString(key, QStringLiteral("mDatabase")), v.worldDatabase);
        EXPECT_EQ(restarted.readString(key, QStringLiteral("cDatabase")), v.charactersDatabase);
    }
    // The host itself is stored only as the main key's Server value.
    EXPECT_EQ(restarted.readString(kMain, QStringLiteral("Server")), v.host);

    // A second run (another port) leaves the stored connection alone.
    v.port = QStringLiteral("1");
    // The second seed, on a store that already holds a connection, reports AlreadyPresent.
    EXPECT_EQ(seedLastConnection(restarted, v), SeedResult::AlreadyPresent);
    // The port read here is the main key's value, which the loop above shows the seed had written;
    // it is still the first port, not "1".
    EXPECT_EQ(SettingsStore(store().filePath()).readString(kMain, QStringLiteral("Port")), QStringLiteral("33306"));
}
