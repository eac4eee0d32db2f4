// The settings store: reading rules, names ignoring case, key paths, persistence, atomic
// writes, damaged files and changes made by another process.
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>
#include <sys/resource.h>

using orv::settings::SettingsStore;

namespace {

// Gives an empty array when the file cannot be opened, so later comparisons fail instead of
// throwing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates missing parent folders first because path() lies one folder deep. The ASSERT in this
// void helper returns only from the helper.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Lists the copies a store sets aside when it finds the settings file damaged.
QStringList damagedCopies(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("settings.json.damaged-*")}, QDir::Files);
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        orv::setInteraction(&ui);
    }
    void TearDown() override { orv::setInteraction(nullptr); }
    // One folder below the temporary folder, so the store has to create the folder on its first
    // write.
    QString path() const { return tmp.filePath(QStringLiteral("orvane/settings.json")); }

    QTemporaryDir tmp;
    orv::RecordingInteraction ui;
};

} // namespace

// Each read accepts only its own kind. A missing string reads as an empty QString, while a missing
// integer or boolean reads as nullopt.
TEST_F(SettingsStoreTest, ReadingRules)
{
    SettingsStore s(path());
    ASSERT_TRUE(s.writeString({}, QStringLiteral("Text"), QStringLiteral("abc")));
    ASSERT_TRUE(s.writeString({}, QStringLiteral("Digits"), QStringLiteral("1")));
    ASSERT_TRUE(s.writeInt({}, QStringLiteral("Number"), -7));
    ASSERT_TRUE(s.writeBool({}, QStringLiteral("Flag"), true));

    struct Case {
        const char* name;
        std::optional<QString> asString;
        std::optional<qint32> asInt;
        std::optional<bool> asBool;
    };
    // For "Number", readBool on the integer -7 gives true, and a stored boolean reads back as the
    // integer 1.
    const Case cases[] = {
        {"Text", QStringLiteral("abc"), std::nullopt, std::nullopt},
        {"Digits", QStringLiteral("1"), std::nullopt, std::nullopt}, // a string is no integer
        {"Number", std::nullopt, -7, true},                          // an integer is no string
        {"Flag", std::nullopt, 1, true},                             // booleans are integers 0/1
        {"Missing", QString(), std::nullopt, std::nullopt},          // missing string: empty text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.name);
        EXPECT_EQ(s.readString({}, name), c.asString);
        EXPECT_EQ(s.readInt({}, name), c.asInt);
        EXPECT_EQ(s.readBool({}, name), c.asBool);
    }
    // A key that does not exist reads like missing values and is not created by reading.
    EXPECT_EQ(s.readString(QStringLiteral("Nowhere"), QStringLiteral("Text")), QString());
    EXPECT_EQ(s.readInt(QStringLiteral("Nowhere"), QStringLiteral("Number")), std::nullopt);
    EXPECT_FALSE(s.keyExists(QStringLiteral("Nowhere")));
}

TEST_F(SettingsStoreTest, NamesIgnoreCaseAndSubKeyPaths)
{
    SettingsStore s(path());
    // With no argument, keyExists asks about the main key, which is false before the first write
    // creates the file.
    EXPECT_FALSE(s.keyExists());
    ASSERT_TRUE(s.writeString(QStringLiteral("servers\\localhost"), QStringLiteral("Username"), QStringLiteral("u1")));
    EXPECT_TRUE(s.keyExists());
    EXPECT_TRUE(s.keyExists(QStringLiteral("servers"))); // parents are created

    struct Case {
        const char* subKey;
        const char* name;
        const char* expected;
    };
    // Sub-keys and names match ignoring case, and blanks around the whole sub-key are trimmed. A
    // blank right after the backslash stays part of the name, so " localhost" is another, empty
    // key.
    const Case cases[] = {
        {"SERVERS\\LocalHost", "USERNAME", "u1"},
        {"  servers\\localhost  ", "username", "u1"}, // blanks around the sub-key are removed
        {"servers\\localhost ", "Username", "u1"},
        {"servers\\ localhost", "Username", ""}, // a leading blank of the name stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subKey);
        EXPECT_EQ(s.readString(QLatin1String(c.subKey), QLatin1String(c.name)), QString::fromLatin1(c.expected));
    }

    // Writing under another spelling replaces the value, it does not add a second one.
    ASSERT_TRUE(s.writeString(QStringLiteral("Servers\\LOCALHOST"), QStringLiteral("USERNAME"), QStringLiteral("u2")));
    // Only one value remains, and both it and the sub-key keep the spelling of their first write.
    EXPECT_EQ(s.valueNames(QStringLiteral("servers\\localhost")), QStringList{QStringLiteral("Username")});
    EXPECT_EQ(s.subKeys(QStringLiteral("servers")), QStringList{QStringLiteral("localhost")});
    EXPECT_EQ(s.readString(QStringLiteral("servers\\localhost"), QStringLiteral("Username")), QStringLiteral("u2"));

    ASSERT_TRUE(s.writeString(QStringLiteral("servers\\Beta"), QStringLiteral("Username"), QStringLiteral("b")));
    ASSERT_TRUE(s.writeString(QStringLiteral("servers\\alpha"), QStringLiteral("Username"), QStringLiteral("a")));
    // Sub-keys are listed sorted ignoring case: alpha, Beta, localhost.
    EXPECT_EQ(s.subKeys(QStringLiteral("servers")),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("localhost")}));

    // The path given to deleteKey also matches ignoring case.
    ASSERT_TRUE(s.deleteKey(QStringLiteral("SERVERS\\beta")));
    EXPECT_EQ(s.subKeys(QStringLiteral("servers")),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("localhost")}));
}

TEST_F(SettingsStoreTest, ValuesSurviveANewStoreAndBatchesWriteOnce)
{
    {
        SettingsStore s(path());
        // Writes inside the batch stay in memory until commit, so their return values are not
        // checked here.
        SettingsStore::WriteBatch batch(s);
        s.writeInt(QStringLiteral("QuestList"), QStringLiteral("ColumnCount"), 2);
        s.writeString(QStringLiteral("QuestList"), QStringLiteral("N0"), QStringLiteral("Entry"));
        EXPECT_FALSE(QFile::exists(path())); // nothing on disk before the batch ends
        batch.commit();
        EXPECT_TRUE(QFile::exists(path()));
    }
    SettingsStore again(path());
    EXPECT_EQ(again.readInt(QStringLiteral("questlist"), QStringLiteral("columncount")), 2);
    EXPECT_EQ(again.readString(QStringLiteral("QuestList"), QStringLiteral("N0")), QStringLiteral("Entry"));
    EXPECT_TRUE(ui.shown.isEmpty());

    // Removing the main key removes the file.
    ASSERT_TRUE(again.deleteKey(QString()));
    // Deleting the main key with an empty path removes the settings file itself.
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_FALSE(again.keyExists());
}

// Two stores on the same file: each read and write works from the file as it is on disk, so one
// store's values appear in the other and survive its next write.
TEST_F(SettingsStoreTest, SeesWritesOfAnotherProcess)
{
    SettingsStore mine(path());
    SettingsStore other(path());
    ASSERT_TRUE(mine.writeString({}, QStringLiteral("Server"), QStringLiteral("one")));
    EXPECT_EQ(other.readString({}, QStringLiteral("Server")), QStringLiteral("one"));
    ASSERT_TRUE(other.writeString({}, QStringLiteral("Port"), QStringLiteral("3306")));
    // Writing in `mine` keeps the value `other` wrote meanwhile.
    ASSERT_TRUE(mine.writeString({}, QStringLiteral("Username"), QStringLiteral("me")));
    SettingsStore fresh(path());
    EXPECT_EQ(fresh.readString({}, QStringLiteral("Port")), QStringLiteral("3306"));
    EXPECT_EQ(fresh.readString({}, QStringLiteral("Username")), QStringLiteral("me"));
}

namespace {

// The writer run in a child process: ORVANE_SETTINGS_WRITER="<file>|<prefix>|<count>" makes
// this test program write <count> integer values <prefix>0.. one write at a time and exit
// before any test runs.
[[maybe_unused]] const bool g_writerChild = [] {
    // The initializer runs during static initialization, before any test starts. A spawned copy
    // therefore writes and exits, while a normal run, where the variable is unset, gets false and
    // goes on to the tests.
    const char* spec = std::getenv("ORVANE_SETTINGS_WRITER");
    if (!spec)
        return false;
    const QStringList parts = QString::fromLocal8Bit(spec).split(QLatin1Char('|'));
    // Exit status 3 marks a spec that does not have exactly three parts.
    if (parts.size() != 3)
        std::_Exit(3);
    int failures = 0;
    {
        // The store lives in its own scope so it is destroyed before _Exit, which runs no
        // destructors or exit handlers.
        SettingsStore s(parts[0]);
        const int count = parts[2].toInt();
        for (int i = 0; i < count; ++i)
            failures += !s.writeInt(QStringLiteral("Writers"), parts[1] + QString::number(i), i);
    }
    // Exits with 0 only if every write reported success, and 1 otherwise.
    std::_Exit(failures == 0 ? 0 : 1);
}();

pid_t spawnWriter(const QString& file, const char* prefix, int count)
{
    // Re-runs this very test program, located through /proc/self/exe.
    const QByteArray self = QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    // envp points into env, which therefore has to live until posix_spawn returns. The child gets
    // the current environment plus the writer spec.
    const QByteArray env =
        "ORVANE_SETTINGS_WRITER=" + QFile::encodeName(file) + "|" + prefix + "|" + QByteArray::number(count);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(const_cast<char*>(env.constData()));
    envp.push_back(nullptr);
    // The only argument is the program path.
    char* argv[] = {const_cast<char*>(self.constData()), nullptr};
    pid_t pid = -1;
    // Returns -1 when spawning fails, which the caller's ASSERT_GT catches.
    if (posix_spawn(&pid, self.constData(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    return pid;
}

} // namespace

// Two children write 300 values each at the same time. Afterwards all 600 must be present with
// their numbers, the value written before them must survive, and no damaged copy or message may
// appear, so interleaved writes neither lose updates nor corrupt the file.
TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int kCount = 300;
    ASSERT_TRUE(SettingsStore(path()).writeString({}, QStringLiteral("Language"), QStringLiteral("German")));
    const pid_t a = spawnWriter(path(), "A", kCount);
    const pid_t b = spawnWriter(path(), "B", kCount);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    for (pid_t pid : {a, b}) {
        int status = 0;
        // Waits for each child and requires a normal exit with status 0, meaning none of its
        // writes failed.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << pid << " status " << status;
    }
    SettingsStore s(path());
    EXPECT_EQ(s.valueNames(QStringLiteral("Writers")).size(), 2 * kCount);
    for (const char* prefix : {"A", "B"})
        for (int i = 0; i < kCount; ++i)
            ASSERT_EQ(s.readInt(QStringLiteral("Writers"), QLatin1String(prefix) + QString::number(i)), i)
                << prefix << i;
    EXPECT_EQ(s.readString({}, QStringLiteral("Language")), QStringLiteral("German"))
        << "a value neither writer touched";
    EXPECT_TRUE(damagedCopies(QFileInfo(path()).absolutePath()).isEmpty());
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(SettingsStoreTest, WritingBackWhatItReadKeepsAnotherProgramsChange)
{
    ASSERT_TRUE(SettingsStore(path()).writeString({}, QStringLiteral("Language"), QStringLiteral("Default")));
    SettingsStore mine(path());
    SettingsStore other(path());
    // This program reads its settings at start (a secret too) ...
    ASSERT_EQ(mine.readString({}, QStringLiteral("Language")), QStringLiteral("Default"));
    ASSERT_EQ(mine.readInt({}, QStringLiteral("Locales")), std::nullopt);
    // ... another one changes them ...
    ASSERT_TRUE(other.writeString({}, QStringLiteral("Language"), QStringLiteral("German")));
    ASSERT_TRUE(other.writeString({}, QStringLiteral("ProxyPass"), QStringLiteral("secret")));
    // ... and this one saves all of its own: only what it changed itself reaches the file.
    {
        // Writing back the Language it read does not overwrite the other program's German, because
        // only values that differ from what mine read reach the file. Locales, new to mine, is
        // written, and ProxyPass is kept.
        SettingsStore::WriteBatch batch(mine);
        mine.writeString({}, QStringLiteral("Language"), QStringLiteral("Default"));
        mine.writeInt({}, QStringLiteral("Locales"), 3);
        batch.commit();
    }
    SettingsStore fresh(path());
    EXPECT_EQ(fresh.readString({}, QStringLiteral("Language")), QStringLiteral("German"));
    EXPECT_EQ(fresh.readInt({}, QStringLiteral("Locales")), 3);
    EXPECT_EQ(fresh.readString({}, QStringLiteral("ProxyPass")), QStringLiteral("secret"));
    // A value it really changes is written.
    ASSERT_TRUE(mine.writeString({}, QStringLiteral("Language"), QStringLiteral("Russian")));
    EXPECT_EQ(SettingsStore(path()).readString({}, QStringLiteral("Language")), QStringLiteral("Russian"));
}

TEST_F(SettingsStoreTest, DamagedFileGivesDefaultsIsKeptAsideAndToldOnce)
{
    // Cut-off JSON, binary bytes, a top-level array, a wrong structure, an empty file, and 200
    // nested braces too deep to accept.
    const QByteArray cases[] = {
        QByteArray("{\"values\": {\"Language\": \"Ger"), // cut off in the middle
        QByteArray("\x00\x01\x02 not json at all", 20),
        QByteArray("[1, 2, 3]"),                     // not an object
        QByteArray("{\"values\": [\"Language\"]}"),  // wrong structure
        QByteArray(),                                // empty file
        QByteArray(200, '{') + QByteArray(200, '}'), // nested too deeply
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(30).toStdString());
        // A separate folder per case keeps each case's damaged copy apart from the others.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("settings.json"));
        writeAll(file, bytes);
        // Clearing the recorded messages lets each case count only its own warning.
        ui.clear();

        // The store falls back to empty contents: no main key and no values.
        SettingsStore s(file);
        EXPECT_FALSE(s.keyExists());
        EXPECT_EQ(s.readInt({}, QStringLiteral("DBCLocale")), std::nullopt);
        EXPECT_EQ(s.readString({}, QStringLiteral("Language")), QString());
        // Reading again does not tell again.
        s.readString({}, QStringLiteral("DBCDir"));
        // Three reads produce a single warning.
        ASSERT_EQ(ui.shown.size(), 1);
        EXPECT_EQ(ui.shown[0].kind, QStringLiteral("warning"));

        const QStringList aside = damagedCopies(dir.path());
        ASSERT_EQ(aside.size(), 1);
        // The set-aside copy is byte for byte the damaged file, and the warning names it.
        EXPECT_EQ(readAll(dir.filePath(aside[0])), bytes); // nothing lost
        EXPECT_TRUE(ui.shown[0].text.contains(aside[0]));

        // The next write makes a sound file and leaves the damaged copy alone.
        ASSERT_TRUE(s.writeInt({}, QStringLiteral("DBCLocale"), 3));
        EXPECT_EQ(SettingsStore(file).readInt({}, QStringLiteral("DBCLocale")), 3);
        EXPECT_EQ(readAll(dir.filePath(aside[0])), bytes);
        EXPECT_EQ(ui.shown.size(), 1);
    }
}

TEST_F(SettingsStoreTest, ValuesOfUnknownKindAreKeptAndFailEveryRead)
{
    // Holds a double, an array, integers just beyond the 32-bit range both ways, huge doubles, the
    // exact 32-bit limits, and a JSON boolean.
    writeAll(path(), R"({"values": {"Ratio": 1.5, "List": [1, 2], "Big": 5000000000, "Flag": true, "Port": "3306",
                          "Huge": 1e300, "Tiny": -1e300, "Above": 2147483648, "Below": -2147483649,
                          "Min": -2147483648, "Max": 2147483647}})");
    SettingsStore s(path());
    EXPECT_EQ(s.readInt({}, QStringLiteral("Ratio")), std::nullopt);
    EXPECT_EQ(s.readString({}, QStringLiteral("List")), std::nullopt);
    // Numbers beyond the integer type are a type mismatch, never a wrapped or undefined value.
    for (const char* name : {"Big", "Huge", "Tiny", "Above", "Below"})
        EXPECT_EQ(s.readInt({}, QLatin1String(name)), std::nullopt) << name;
    // The exact 32-bit limits still read as integers.
    EXPECT_EQ(s.readInt({}, QStringLiteral("Min")), INT32_MIN);
    EXPECT_EQ(s.readInt({}, QStringLiteral("Max")), INT32_MAX);
    EXPECT_EQ(s.readBool({}, QStringLiteral("Flag")), true);
    // After an unrelated write, values of kinds the store does not read are still in the file
    // unchanged: 1.5 and the two-item list.
    ASSERT_TRUE(s.writeString({}, QStringLiteral("Server"), QStringLiteral("h")));
    const QJsonObject values = QJsonDocument::fromJson(readAll(path())).object()[QStringLiteral("values")].toObject();
    EXPECT_EQ(values[QStringLiteral("Ratio")].toDouble(), 1.5);
    EXPECT_EQ(values[QStringLiteral("List")].toArray().size(), 2);
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(SettingsStoreTest, FailedWriteKeepsFileAndFormerValues)
{
    SettingsStore s(path());
    ASSERT_TRUE(s.writeString({}, QStringLiteral("Language"), QStringLiteral("German")));
    const QByteArray before = readAll(path());

    // A full disk: every file write beyond a few bytes fails.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, going past the 64-byte file size limit makes the write fail with an
    // error instead of ending the process. The old limit is saved to be put back.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tiny);
    // A single failed write returns false, while a failed batch commit throws OrvError.
    const bool written = s.writeString({}, QStringLiteral("DBCDir"), QString(4096, QLatin1Char('x')));
    bool batchThrew = false;
    try {
        SettingsStore::WriteBatch batch(s);
        s.writeString({}, QStringLiteral("Language"), QStringLiteral("Russian"));
        s.writeString({}, QStringLiteral("Server"), QString(4096, QLatin1Char('y')));
        batch.commit();
    } catch (const orv::OrvError&) {
        batchThrew = true;
    }
    // The limit is restored before the checks, so test output and later tests can write again.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(written);
    EXPECT_TRUE(batchThrew);
    EXPECT_FALSE(s.lastError().isEmpty());
    // The file on disk is byte for byte as before, and neither value from the failed writes is
    // visible in memory.
    EXPECT_EQ(readAll(path()), before);
    EXPECT_EQ(s.readString({}, QStringLiteral("DBCDir")), QString());
    EXPECT_EQ(s.readString({}, QStringLiteral("Language")), QStringLiteral("German"));
    // No temporary or partial file is left next to the settings file.
    EXPECT_EQ(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("settings.json")});

    // A store whose folder cannot be made reports the failure and keeps nothing.
    writeAll(tmp.filePath(QStringLiteral("blocker")), "file");
    // "blocker" is a plain file, so the folder for this store cannot be created. The write fails,
    // and the value is not kept in memory either.
    SettingsStore blocked(tmp.filePath(QStringLiteral("blocker/settings.json")));
    EXPECT_FALSE(blocked.writeInt({}, QStringLiteral("Locales"), 1));
    EXPECT_EQ(blocked.readInt({}, QStringLiteral("Locales")), std::nullopt);
}
