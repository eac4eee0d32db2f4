// Stored passwords: never readable in the settings file, usable after a restart, plain values
// replaced at the next write, and an empty text (never garbage, never a message) when the key
// is lost or damaged.
#include "base/UserInteraction.h"
#include "settings/Secrets.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using orv::settings::SecretBox;
using orv::settings::SettingsStore;

namespace {

// Returns an empty array when the file cannot be opened, so the content checks that follow simply
// fail.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own temporary folder and a RecordingInteraction that collects every message
// shown. TearDown removes the interaction so the global never points at a destroyed fixture.
class SecretsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        orv::setInteraction(&ui);
    }
    void TearDown() override { orv::setInteraction(nullptr); }
    // The settings file and its key file sit side by side in the temporary folder.
    QString path() const { return tmp.filePath(QStringLiteral("settings.json")); }
    QString keyPath() const { return tmp.filePath(QStringLiteral("settings.key")); }

    QTemporaryDir tmp;
    orv::RecordingInteraction ui;
};

// The secret contains characters outside ASCII, so the round trip covers more than plain Latin-1
// text.
const QString kSecret = QStringLiteral("s3cr\u00e9t-\u043f\u0430\u0440\u043e\u043b\u044c");

} // namespace

TEST_F(SecretsTest, PasswordsAreNotReadableAndSurviveARestart)
{
    // Each entry is {sub-key, value name}; an empty sub-key means the top level.
    const QString places[][2] = {
        {QString(), QStringLiteral("Password")},
        {QString(), QStringLiteral("ProxyPass")},
        {QStringLiteral("servers\\db.example"), QStringLiteral("password")},
    };
    {
        SettingsStore s(path());
        for (const auto& p : places)
            ASSERT_TRUE(s.writeString(p[0], p[1], kSecret));
        ASSERT_TRUE(s.writeString({}, QStringLiteral("Username"), QStringLiteral("plainuser")));
    }
    // Neither the whole UTF-8 secret nor its ASCII start may appear in the file, while the plain
    // user name must. There is one "enc:v1:" marker for each of the three protected values.
    const QByteArray file = readAll(path());
    EXPECT_FALSE(file.contains(kSecret.toUtf8()));
    EXPECT_FALSE(file.contains("s3cr"));
    EXPECT_TRUE(file.contains("plainuser"));
    EXPECT_EQ(file.count("enc:v1:"), 3);
    // The key file must exist with owner read and write permission only, and hold exactly 32
    // bytes.
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(keyPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    // A new store on the same files recovers every secret without showing any message.
    SettingsStore restarted(path());
    for (const auto& p : places)
        EXPECT_EQ(restarted.readString(p[0], p[1]), kSecret);
    EXPECT_TRUE(ui.shown.isEmpty());
}

// A hand-written file with plain passwords at the top level and under servers\h, in the nested
// "values" and "keys" layout the store reads.
TEST_F(SecretsTest, PlainValueIsAcceptedAndProtectedAtTheNextWrite)
{
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        R"({"values": {"Password": "hunter2"}, "keys": {"servers": {"keys": {"h": {"values": {"Password": "hunter3"}}}}}})");
    f.close();

    SettingsStore s(path());
    EXPECT_EQ(s.readString({}, QStringLiteral("Password")), QStringLiteral("hunter2"));
    // Writing an unrelated value rewrites the file, which replaces both plain passwords, including
    // the untouched nested one.
    ASSERT_TRUE(s.writeString({}, QStringLiteral("Server"), QStringLiteral("h"))); // any write
    const QByteArray file = readAll(path());
    EXPECT_FALSE(file.contains("hunter"));
    EXPECT_EQ(SettingsStore(path()).readString({}, QStringLiteral("Password")), QStringLiteral("hunter2"));
    EXPECT_EQ(SettingsStore(path()).readString(QStringLiteral("servers\\h"), QStringLiteral("Password")),
              QStringLiteral("hunter3"));
}

TEST_F(SecretsTest, UndecryptableValuesReadAsEmpty)
{
    {
        SettingsStore s(path());
        ASSERT_TRUE(s.writeString({}, QStringLiteral("Password"), kSecret));
    }
    // Kept so the real key can be restored after the broken-key cases.
    const QByteArray goodKey = readAll(keyPath());
    ASSERT_EQ(goodKey.size(), 32);

    struct Case {
        const char* what;
        QByteArray key;
        bool keyFileExists;
    };
    // A missing key file, a key one byte short, and a 32-byte key that is not the real one all
    // read as empty text without any message.
    const Case cases[] = {
        {"lost key file", {}, false},
        {"key file of another size", QByteArray(31, 'k'), true},
        {"another key", QByteArray(32, 'k'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a key file; the first case leaves it missing.
        QFile::remove(keyPath());
        if (c.keyFileExists) {
            QFile k(keyPath());
            ASSERT_TRUE(k.open(QIODevice::WriteOnly));
            k.write(c.key);
        }
        EXPECT_EQ(SettingsStore(path()).readString({}, QStringLiteral("Password")), QString());
    }
    EXPECT_TRUE(ui.shown.isEmpty());

    // Values altered in the file read as empty with the right key too.
    QFile::remove(keyPath());
    QFile k(keyPath());
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    k.write(goodKey);
    k.close();
    // SecretBox is driven directly with the real key to test damaged stored texts one by one.
    SecretBox box(keyPath());
    const QString stored = box.protect(kSecret);
    EXPECT_EQ(box.reveal(stored), kSecret);
    QString flipped = stored;
    // Sets the third character from the end to 'A', or to 'B' if it already was 'A', so the
    // payload always changes. The marker alone, invalid base64 and a cut-off text must all reveal
    // as empty too.
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    for (const QString& bad :
         {flipped, QStringLiteral("enc:v1:"), QStringLiteral("enc:v1:!!!notbase64"), stored.left(20)})
        EXPECT_EQ(box.reveal(bad), QString()) << bad.toStdString();
}

TEST_F(SecretsTest, NewKeyAfterLossAndDamagedKeyKeptAside)
{
    SettingsStore s(path());
    ASSERT_TRUE(s.writeString({}, QStringLiteral("Password"), QStringLiteral("first")));
    QFile::remove(keyPath());
    // Reading through the existing store after the key is gone gives empty text rather than an
    // error.
    EXPECT_EQ(s.readString({}, QStringLiteral("Password")), QString());
    // A new password after the loss makes a new key and is readable after a restart.
    ASSERT_TRUE(s.writeString({}, QStringLiteral("Password"), QStringLiteral("second")));
    EXPECT_EQ(SettingsStore(path()).readString({}, QStringLiteral("Password")), QStringLiteral("second"));

    // A damaged key file is kept aside, not overwritten.
    QFile k(keyPath());
    // Five bytes is not a valid key length, so the next protected write treats this file as
    // damaged.
    ASSERT_TRUE(k.open(QIODevice::WriteOnly | QIODevice::Truncate));
    k.write("short");
    k.close();
    // The write renames the damaged key to settings.key.damaged-* and creates a new key. The
    // renamed copy still holds the five bytes.
    ASSERT_TRUE(s.writeString({}, QStringLiteral("ProxyPass"), QStringLiteral("third")));
    EXPECT_EQ(SettingsStore(path()).readString({}, QStringLiteral("ProxyPass")), QStringLiteral("third"));
    const QStringList aside = QDir(tmp.path()).entryList({QStringLiteral("settings.key.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readAll(tmp.filePath(aside[0])), QByteArray("short"));
}
