// The command line of orvane and the connection options it shares with orvane-cli: defaults,
// options, a stored profile under the options, the password only from the environment or the
// profile, and every refusal.
#include "app/StartOptions.h"
#include "base/UserInteraction.h"
#include "db/Profiles.h"
#include "settings/SettingsStore.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orv::app::parseStartOptions;
using orv::db::CommandLineError;

namespace {

// Each test gets a recording interaction, a store in its own temporary folder, and an
// ORVANE_DB_PASSWORD cleared before and after, so a value from the real environment or from
// another test cannot reach the password checks.
class StartOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orv::setInteraction(&ui);
        qunsetenv("ORVANE_DB_PASSWORD");
    }
    void TearDown() override
    {
        qunsetenv("ORVANE_DB_PASSWORD");
        orv::setInteraction(nullptr);
    }
    // The program name is prepended so the test arguments sit where argv would put them, after
    // argv[0]; the fixture's store is what --profile looks names up in.
    orv::app::StartOptions parse(QStringList args)
    {
        args.prepend(QStringLiteral("orvane"));
        return parseStartOptions(args, store);
    }
    // A profile "dbhost" as the connect dialog stores it, with its password.
    void storeProfile(bool withPassword)
    {
        orv::db::ConnectionFields f;
        // savePass and the separate savePassword call go together; with false the profile is
        // stored without any password.
        f.savePass = withPassword;
        f.server = QStringLiteral("dbhost");
        f.username = QStringLiteral("builder");
        f.port = QStringLiteral("3310");
        f.charset = QStringLiteral("utf8");
        f.mDatabase = QStringLiteral("world2");
        f.cDatabase = QStringLiteral("chars2");
        orv::db::saveProfile(store, f);
        if (withPassword)
            orv::db::savePassword(store, f.server, QStringLiteral("from-profile"));
    }

    orv::RecordingInteraction ui;
    QTemporaryDir tmp;
    // Declared after tmp because members are built in declaration order and the store's path comes
    // from tmp.
    orv::settings::SettingsStore store{tmp.filePath(QStringLiteral("settings.json"))};
};

} // namespace

TEST_F(StartOptionsTest, WithoutConnectionOptionsTheDialogAsks)
{
    // No connection option means no connection, so the program leaves it to the connect dialog.
    const auto o = parse({});
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.connection.has_value());
    EXPECT_TRUE(parse({QStringLiteral("--help")}).help);
}

TEST_F(StartOptionsTest, OptionsGiveTheConnection)
{
    // Arguments and the connection fields expected from them; the password is checked separately
    // because it must always be empty here.
    struct Case {
        QStringList args;
        QString host;
        int port;
        QString user, database, characters, charset;
    };
    const Case cases[] = {
        {{QStringLiteral("--user"), QStringLiteral("u")},
         QStringLiteral("127.0.0.1"),
         3306,
         QStringLiteral("u"),
         QStringLiteral("mangos"),
         QStringLiteral("characters"),
         QString()},
        {{QStringLiteral("--host"), QStringLiteral("db.example"), QStringLiteral("--port"), QStringLiteral("3307"),
          QStringLiteral("--user"), QStringLiteral("dev"), QStringLiteral("--database"), QStringLiteral("w"),
          QStringLiteral("--characters-database"), QStringLiteral("c"), QStringLiteral("--charset"),
          QStringLiteral("latin1")},
         QStringLiteral("db.example"),
         3307,
         QStringLiteral("dev"),
         QStringLiteral("w"),
         QStringLiteral("c"),
         QStringLiteral("latin1")},
        {{QStringLiteral("--port=3308")},
         QStringLiteral("127.0.0.1"),
         3308,
         QString(),
         QStringLiteral("mangos"),
         QStringLiteral("characters"),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const auto o = parse(c.args);
        // ASSERT ends the case before the empty optional would be dereferenced.
        ASSERT_TRUE(o.connection.has_value());
        EXPECT_EQ(o.connection->params.host, c.host);
        EXPECT_EQ(o.connection->params.port, c.port);
        EXPECT_EQ(o.connection->params.user, c.user);
        EXPECT_EQ(o.connection->params.database, c.database);
        EXPECT_EQ(o.connection->charactersDatabase, c.characters);
        EXPECT_EQ(o.connection->params.charset, c.charset);
        // Options never supply a password, and SetUp cleared the environment, so none can appear.
        EXPECT_TRUE(o.connection->params.password.isEmpty());
    }
}

TEST_F(StartOptionsTest, PasswordFromTheEnvironmentOrTheProfile)
{
    // With the password stored, the profile alone fills every field, the password included.
    storeProfile(true);
    auto o = parse({QStringLiteral("--profile"), QStringLiteral("dbhost")});
    ASSERT_TRUE(o.connection.has_value());
    EXPECT_EQ(o.connection->params.host, QStringLiteral("dbhost"));
    EXPECT_EQ(o.connection->params.port, 3310);
    EXPECT_EQ(o.connection->params.user, QStringLiteral("builder"));
    EXPECT_EQ(o.connection->params.database, QStringLiteral("world2"));
    EXPECT_EQ(o.connection->charactersDatabase, QStringLiteral("chars2"));
    EXPECT_EQ(o.connection->params.charset, QStringLiteral("utf8"));
    EXPECT_EQ(o.connection->params.password, QStringLiteral("from-profile"));

    // Options win over the profile, the environment over the stored password.
    qputenv("ORVANE_DB_PASSWORD", "from-env");
    // The options replace only the fields they name; the user still comes from the profile.
    o = parse({QStringLiteral("--profile"), QStringLiteral("dbhost"), QStringLiteral("--database"),
               QStringLiteral("other"), QStringLiteral("--port"), QStringLiteral("3311")});
    ASSERT_TRUE(o.connection.has_value());
    EXPECT_EQ(o.connection->params.database, QStringLiteral("other"));
    EXPECT_EQ(o.connection->params.port, 3311);
    EXPECT_EQ(o.connection->params.user, QStringLiteral("builder"));
    EXPECT_EQ(o.connection->params.password, QStringLiteral("from-env"));
}

TEST_F(StartOptionsTest, AProfileWithoutStoredPasswordGivesNone)
{
    storeProfile(false);
    const auto o = parse({QStringLiteral("--profile"), QStringLiteral("dbhost")});
    ASSERT_TRUE(o.connection.has_value());
    // savePass was false and the environment is clear, so there is no source left for a password.
    EXPECT_TRUE(o.connection->params.password.isEmpty());
}

TEST_F(StartOptionsTest, Refusals)
{
    // A profile named "dbhost" exists, so the refusal of "nobody" comes from the name alone.
    storeProfile(true);
    // Each case must be refused with a CommandLineError whose text contains the fragment. -p,
    // --password=, and --pass= with --open are refused like --password; 70000 lies above the port
    // range of 65535; "0) OR (1=1" is not a number; a name of only blanks counts as no profile;
    // --host without a value names the option; --script takes two values, style and file, so
    // "b.sql" is left over.
    const struct {
        QStringList args;
        const char* text;
    } cases[] = {
        {{QStringLiteral("--password"), QStringLiteral("secret")}, "never taken from the command line"},
        {{QStringLiteral("--password=secret")}, "never taken from the command line"},
        {{QStringLiteral("--user"), QStringLiteral("u"), QStringLiteral("-p")}, "never taken from the command line"},
        {{QStringLiteral("--port"), QStringLiteral("abc")}, "--port needs a port number."},
        {{QStringLiteral("--port"), QStringLiteral("70000")}, "--port needs a port number."},
        {{QStringLiteral("--port"), QStringLiteral("0) OR (1=1")}, "--port needs a port number."},
        {{QStringLiteral("--profile"), QStringLiteral("nobody")},
         "There is no stored server profile named \"nobody\"."},
        {{QStringLiteral("--profile"), QStringLiteral("   ")}, "There is no stored server profile named"},
        {{QStringLiteral("--no-such-option")}, "no-such-option"},
        {{QStringLiteral("--host")}, "host"},
        {{QStringLiteral("stray")}, "Unexpected argument \"stray\"."},
        {{QStringLiteral("--open"), QStringLiteral("quest")}, "--open needs KIND:KEY"},
        {{QStringLiteral("--smoke"), QStringLiteral("--open"), QStringLiteral("quest:1")}, "--smoke and --open"},
        {{QStringLiteral("--open"), QStringLiteral("quest:1"), QStringLiteral("--script"), QStringLiteral("update"),
          QStringLiteral("a.sql"), QStringLiteral("b.sql")},
         "Unexpected argument \"b.sql\"."},
        {{QStringLiteral("--script"), QStringLiteral("update"), QStringLiteral("a.sql")}, "need --open"},
        {{QStringLiteral("--open"), QStringLiteral("quest:1"), QStringLiteral("--pass=x")},
         "never taken from the command line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        try {
            parse(c.args);
            // Reached only when parse returned, which marks the case as wrongly accepted.
            ADD_FAILURE() << "accepted";
        } catch (const CommandLineError& e) {
            // The real text is printed on a mismatch, since only a fragment is compared.
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.text))) << e.text().toStdString();
        }
    }
}

// The headless view's options sit on top of the connection options: they take their values
// with them, leave the rest to the one connection parser, and connect without the dialog
// even when no connection option is given.
TEST_F(StartOptionsTest, HeadlessOptionsOnTopOfTheConnection)
{
    // The first case shows that --open alone gives a connection with the defaults; the second
    // mixes connection and headless options in any order and in both the separate and the "="
    // form, with the file as the second value of --script.
    const struct {
        QStringList args;
        QString kind, key, pictures, scriptFile;
        int port;
        QString database;
    } cases[] = {
        {{QStringLiteral("--open"), QStringLiteral("quest:34")},
         QStringLiteral("quest"),
         QStringLiteral("34"),
         QString(),
         QString(),
         3306,
         QStringLiteral("mangos")},
        {{QStringLiteral("--port"), QStringLiteral("3307"), QStringLiteral("--open=quest:7"),
          QStringLiteral("--database"), QStringLiteral("w"), QStringLiteral("--screenshots"), QStringLiteral("pics"),
          QStringLiteral("--script"), QStringLiteral("replace"), QStringLiteral("out.sql")},
         QStringLiteral("quest"),
         QStringLiteral("7"),
         QStringLiteral("pics"),
         QStringLiteral("out.sql"),
         3307,
         QStringLiteral("w")},
        // A value that looks like an option belongs to the option before it.
        {{QStringLiteral("--open"), QStringLiteral("quest:1"), QStringLiteral("--screenshots=--port"),
          QStringLiteral("--script"), QStringLiteral("update"), QStringLiteral("--database")},
         QStringLiteral("quest"),
         QStringLiteral("1"),
         QStringLiteral("--port"),
         QStringLiteral("--database"),
         3306,
         QStringLiteral("mangos")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const auto o = parse(c.args);
        // ASSERT again guards the dereferences that follow.
        ASSERT_TRUE(o.headless.has_value());
        EXPECT_EQ(o.headless->kind, c.kind);
        EXPECT_EQ(o.headless->key, c.key);
        EXPECT_EQ(o.headless->screenshotDir, c.pictures);
        EXPECT_EQ(o.headless->scriptFile, c.scriptFile);
        ASSERT_TRUE(o.connection.has_value()) << "the headless view never shows the connect dialog";
        EXPECT_EQ(o.connection->params.port, c.port);
        EXPECT_EQ(o.connection->params.database, c.database);
    }
    // Connection options alone never ask for the headless view.
    EXPECT_FALSE(parse({QStringLiteral("--user"), QStringLiteral("u")}).headless.has_value());
}

TEST_F(StartOptionsTest, HelpNamesEveryConnectionOption)
{
    // Only the presence of each option and of the password variable is checked, not the wording
    // around them.
    const QString help = orv::app::startOptionsHelp();
    for (const char* word : {"--host", "--port", "--user", "--database", "--characters-database", "--charset",
                             "--profile", "ORVANE_DB_PASSWORD", "--open", "--screenshots", "--script"})
        EXPECT_TRUE(help.contains(QString::fromLatin1(word))) << word;
}
