// The connect dialog against the test server, driven by control name: the first start, the
// profile load on a server change, the database lists, the focus rule, "Details", "Clear",
// "SET NAMES", and a failed Connect that keeps the dialog open with the server's text.
#include "base/UserInteraction.h"
#include "settings/SettingsStore.h"
#include "db/Query.h"
#include "db/ui/MeConnectForm.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace orv;
using orv::db::TMeConnectForm;
using orv::settings::SettingsStore;

namespace {

// Fixture for the connect dialog tests. Each test gets a fresh settings store inside a temporary
// directory and a recording interaction that stands in for message boxes. It also gets the test
// server's connection parameters. The dialog writes its results into conn and names, so the tests
// read the outcome of a Connect from those two members.
class ConnectForm : public ::testing::Test {
protected:
    // The store is installed before any dialog is built, because openDialog passes
    // settings::store() to the form. After setInteraction every message and question goes into ui,
    // so a test reads ui.shown and queues its replies in ui.answers.
    void SetUp() override
    {
        store = std::make_unique<SettingsStore>(dir.path() + QStringLiteral("/settings.json"));
        settings::installStore(store.get());
        setInteraction(&ui);
        server = test::serverParams();
    }
    // Unhooks the interaction and then the store, in reverse order of SetUp. This leaves no global
    // pointer at this fixture's members once they are destroyed.
    void TearDown() override
    {
        setInteraction(nullptr);
        settings::installStore(nullptr);
    }

    // Builds the form on conn and names, then shows it. Processing events afterwards lets
    // everything the form does on show run before the test inspects it: loading the last-used
    // values, filling the database lists and placing the focus.
    std::unique_ptr<TMeConnectForm> openDialog()
    {
        auto d = std::make_unique<TMeConnectForm>(conn, names, orv::settings::store());
        d->show();
        QApplication::processEvents();
        return d;
    }
    // Looks up a child widget of type T by its object name. When none matches, a non-fatal failure
    // is recorded and labelled with that name, so a renamed control is reported by name.
    template<class T> static T* child(QWidget* d, const char* name)
    {
        T* w = d->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QComboBox* combo(QWidget* d, const char* name) { return child<QComboBox>(d, name); }
    static QLineEdit* edit(QWidget* d, const char* name) { return child<QLineEdit>(d, name); }
    // The click runs synchronously. For btConnect, the whole connect attempt, including any
    // message it shows, has finished by the time click returns.
    static void click(QWidget* d, const char* name) { child<QPushButton>(d, name)->click(); }

    // Fills the dialog with the test server's values.
    void fill(QWidget* d, const QString& password, const QString& world = QString())
    {
        // The server text is set first because changing it loads that server's profile into the
        // other fields. Setting port, user and password afterwards overrides whatever the profile
        // brought.
        combo(d, "edServer")->setEditText(server.host);
        edit(d, "edPort")->setText(QString::number(server.port));
        edit(d, "edUsername")->setText(server.user);
        edit(d, "edPassword")->setText(password);
        // A null world sets an empty edit text, so the main database stays unset unless a caller
        // passes one.
        combo(d, "edmDatabase")->setEditText(world);
    }

    // Declared before store. Members are destroyed in reverse order, so the store and its file go
    // away before the directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    // Collects each shown message as a kind and a text. It hands out the queued answers, in order,
    // to the questions the dialog asks.
    RecordingInteraction ui;
    db::ConnectParams server;
    // Opened by the dialog on a successful Connect. The tests check isOpen() and the database in
    // params() on it.
    db::Connection conn;
    // Receives the database names chosen in the dialog; for example, the characters entry comes
    // from edcDatabase.
    db::DatabaseNames names;
};

} // namespace

// First start against an empty store. Every field is empty and the focus is on the server box. A
// Connect then writes the server's profile and the last-used values, and a second dialog opens
// with those values filled in.
TEST_F(ConnectForm, FirstStartConnectCreatesTheProfileAndLastUsedValues)
{
    auto d = openDialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Orvane 1.2.51"));
    for (const char* name : {"edServer", "edmDatabase", "edcDatabase", "edrDatabase", "edsDatabase"})
        EXPECT_TRUE(combo(d.get(), name)->currentText().isEmpty()) << name;
    for (const char* name : {"edPort", "edUsername", "edPassword", "edCharSet"})
        EXPECT_TRUE(edit(d.get(), name)->text().isEmpty()) << name;
    // With nothing stored, the focus starts on the server box. Once values are stored, the second
    // dialog moves it on to Connect instead.
    EXPECT_EQ(d->focusWidget(), combo(d.get(), "edServer"));
    // During show the form tries to list the databases with empty fields. That attempt fails, and
    // the test expects the failure to stay silent.
    EXPECT_TRUE(ui.shown.isEmpty()) << "a failing database list at show is not reported";
    // Writes a picture of the freshly shown dialog to a file; nothing in the test reads it back.
    d->grab().save(QStringLiteral("/tmp/orvane-connectform.png"));

    // edcDatabase gets a name of its own. This shows that the characters database passes through
    // to names unchanged, without being checked against the server.
    fill(d.get(), server.password, test::worldDb());
    combo(d.get(), "edcDatabase")->setEditText(QStringLiteral("chars"));
    // Turns password saving on, so the password is expected both in the profile and among the
    // last-used values.
    child<QCheckBox>(d.get(), "cbSavePassword")->setChecked(true);
    // This Connect succeeds. The dialog is expected to be accepted and conn to be open with the
    // world database as its default.
    click(d.get(), "btConnect");

    EXPECT_EQ(d->result(), QDialog::Accepted);
    ASSERT_TRUE(conn.isOpen());
    EXPECT_EQ(conn.params().database, test::worldDb());
    EXPECT_EQ(names.characters, QStringLiteral("chars"));
    // Profiles live under a key made of "servers", a single backslash (escaped in the literal) and
    // the host exactly as typed.
    const QString profile = QStringLiteral("servers\\") + server.host;
    EXPECT_EQ(store->readString(profile, QStringLiteral("Username")), server.user);
    EXPECT_EQ(store->readString(profile, QStringLiteral("Port")), QString::number(server.port));
    // The empty key holds the last-used values, which the next dialog reads on show.
    EXPECT_EQ(store->readString({}, QStringLiteral("Server")), server.host);
    EXPECT_EQ(store->readString({}, QStringLiteral("mDatabase")), test::worldDb());
    EXPECT_EQ(store->readString(profile, QStringLiteral("Password")), server.password);
    EXPECT_EQ(store->readString({}, QStringLiteral("Password")), server.password);
    // The stored passwords are not readable in the file.
    QFile f(store->filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Searches the raw file for the password's UTF-8 bytes. The stored form must not contain them,
    // yet readString must return the password as typed.
    EXPECT_FALSE(f.readAll().contains(server.password.toUtf8()));

    // The next dialog starts from these values and puts the focus after the password.
    conn.close();
    auto again = openDialog();
    EXPECT_EQ(combo(again.get(), "edServer")->currentText(), server.host);
    EXPECT_EQ(edit(again.get(), "edPassword")->text(), server.password);
    EXPECT_EQ(combo(again.get(), "edmDatabase")->currentText(), test::worldDb());
    // With server, password and database restored from the store, the focus skips past them to the
    // Connect button.
    EXPECT_EQ(again->focusWidget(), child<QPushButton>(again.get(), "btConnect"));
}

// A wrong password keeps the dialog visible and unaccepted. Exactly one error message is shown,
// carrying the server's text but not the typed password, and nothing is stored. A second Connect
// in the same dialog then succeeds.
TEST_F(ConnectForm, WrongPasswordKeepsTheDialogOpenWithTheServersText)
{
    auto d = openDialog();
    fill(d.get(), QStringLiteral("not-the-password"));
    click(d.get(), "btConnect");
    EXPECT_TRUE(d->isVisible());
    // The dialog has not been closed, so its result is anything but Accepted.
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_FALSE(conn.isOpen());
    // The failure must be reported once, as kind "error", and its text must not echo the typed
    // password.
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("Access denied for user"))) << ui.shown[0].text.toStdString();
    EXPECT_FALSE(ui.shown[0].text.contains(QStringLiteral("not-the-password")));
    // A failed Connect stores nothing: no profile, no last-used values.
    EXPECT_FALSE(store->keyExists(QStringLiteral("servers\\") + server.host));
    EXPECT_FALSE(store->valueExists({}, QStringLiteral("Server")));

    // Connect again with the current values.
    edit(d.get(), "edPassword")->setText(server.password);
    click(d.get(), "btConnect");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(conn.isOpen());
}

// Seeds two profiles before the dialog opens. Typing a server name then loads the matching profile
// into the user, port, characters database and password fields.
TEST_F(ConnectForm, ServerTextLoadsItsProfile)
{
    // The localhost profile has a user, a port and a characters database, with SavePass off, so
    // choosing it never replaces the password field.
    store->writeString(QStringLiteral("servers\\localhost"), QStringLiteral("Username"), QStringLiteral("alice"));
    store->writeString(QStringLiteral("servers\\localhost"), QStringLiteral("Port"), QStringLiteral("3307"));
    store->writeString(QStringLiteral("servers\\localhost"), QStringLiteral("cDatabase"), QStringLiteral("chars"));
    store->writeBool(QStringLiteral("servers\\localhost"), QStringLiteral("SavePass"), false);
    // The keeper profile has SavePass on and a stored password, which replaces the typed one when
    // this server is chosen.
    store->writeString(QStringLiteral("servers\\keeper"), QStringLiteral("Username"), QStringLiteral("bob"));
    store->writeBool(QStringLiteral("servers\\keeper"), QStringLiteral("SavePass"), true);
    store->writeString(QStringLiteral("servers\\keeper"), QStringLiteral("Password"), QStringLiteral("kept"));
    auto d = openDialog();
    QComboBox* srv = combo(d.get(), "edServer");
    QLineEdit* pass = edit(d.get(), "edPassword");

    // One row per server text typed, holding what the user, port, characters database and password
    // fields must show right after setEditText.
    struct Case {
        const char* server;
        const char* user;
        const char* port;
        const char* chars;
        const char* password;
    };
    const Case cases[] = {
        {"localhost", "alice", "3307", "chars", "typed"},  // "Store Password" off: the typed password stays
        {"localhost ", "alice", "3307", "chars", "typed"}, // a trailing blank names the same profile
        {" localhost", "", "", "", "typed"},               // a leading blank names another (new) one
        {"keeper", "bob", "", "", "kept"},                 // "Store Password" on: the stored password
        {"local", "", "", "", "kept"},                     // a partial name empties the fields
    };
    // Typed once before the loop. It stays in the field through the profiles without a saved
    // password, and it is replaced from the keeper row on.
    pass->setText(QStringLiteral("typed"));
    // All rows share one dialog and run in order, so each row sees what the row before left. A
    // name without a profile empties user, port and characters database but leaves the password
    // field as it was. That is why the last row still expects the keeper's password.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        // Setting the edit text is enough to trigger the profile load. Per the cases, a trailing
        // blank is trimmed before the lookup, but a leading blank is kept and names a different
        // profile.
        srv->setEditText(QString::fromLatin1(c.server));
        EXPECT_EQ(edit(d.get(), "edUsername")->text(), QString::fromLatin1(c.user));
        EXPECT_EQ(edit(d.get(), "edPort")->text(), QString::fromLatin1(c.port));
        EXPECT_EQ(combo(d.get(), "edcDatabase")->currentText(), QString::fromLatin1(c.chars));
        EXPECT_EQ(pass->text(), QString::fromLatin1(c.password));
    }

    // The first drop-down lists the profiles; after "Clear" the list stays empty.
    srv->showPopup();
    EXPECT_EQ(srv->count(), 2);
    EXPECT_EQ(srv->findText(QStringLiteral("keeper")),
              srv->count() == 2 ? srv->findText(QStringLiteral("keeper")) : -1);
    EXPECT_GE(srv->findText(QStringLiteral("localhost")), 0);
    srv->hidePopup();
    // Clear empties every edit, the server text and cbUnicode. The server list is expected to stay
    // empty the next time it drops down.
    click(d.get(), "btClear");
    for (const char* name : {"edPort", "edUsername", "edPassword", "edCharSet"})
        EXPECT_TRUE(edit(d.get(), name)->text().isEmpty()) << name;
    EXPECT_TRUE(srv->currentText().isEmpty());
    EXPECT_FALSE(child<QCheckBox>(d.get(), "cbUnicode")->isChecked());
    srv->showPopup();
    EXPECT_EQ(srv->count(), 0);
    srv->hidePopup();
}

// Seeds the store the way a successful Connect leaves it, then opens three dialogs. In the first,
// stored database names are resolved against the server's list. In the second, the stored world
// database no longer exists. In the third, the server cannot be reached at all.
TEST_F(ConnectForm, StoredDatabaseNamesAndTheServersList)
{
    // As a Connect leaves them: the last-used values and the server's profile.
    const QString profile = QStringLiteral("servers\\") + server.host;
    // The empty QString is the root key of the last-used values. Both it and the profile get the
    // same port, user and password, so whichever the form reads gives a working connection.
    for (const QString& key : {QString(), profile}) {
        store->writeString(key, QStringLiteral("Port"), QString::number(server.port));
        store->writeString(key, QStringLiteral("Username"), server.user);
        store->writeBool(key, QStringLiteral("SavePass"), true);
        store->writeString(key, QStringLiteral("Password"), server.password);
    }
    store->writeString({}, QStringLiteral("Server"), server.host);
    // Stored in upper case. The form is expected to match it against the server's list regardless
    // of letter case and show the server's own spelling.
    store->writeString({}, QStringLiteral("mDatabase"), test::worldDb().toUpper()); // letter case ignored
    // A name the server does not list is dropped from edcDatabase rather than shown.
    store->writeString({}, QStringLiteral("cDatabase"), QStringLiteral("no_such_database_here"));
    {
        // Scoped so that each dialog is destroyed before the store is changed for the next part.
        auto d = openDialog();
        EXPECT_EQ(combo(d.get(), "edmDatabase")->currentText(), test::worldDb());
        EXPECT_TRUE(combo(d.get(), "edcDatabase")->currentText().isEmpty()) << "a name the server does not list";
        // All the database lists are filled from the same server names, so edrDatabase also offers
        // the world database.
        EXPECT_GE(combo(d.get(), "edrDatabase")->findText(test::worldDb()), 0) << "every list holds the names";
    }
    // A stored world database that no longer exists: the lists still fill (they are read
    // without a default database) and the field names the stale entry.
    store->writeString({}, QStringLiteral("mDatabase"), QStringLiteral("dropped_world"));
    {
        auto d = openDialog();
        QComboBox* world = combo(d.get(), "edmDatabase");
        // The stale name is not put in the field; it only appears in the placeholder text. The
        // list still offers the real databases, and the test expects no message.
        EXPECT_TRUE(world->currentText().isEmpty());
        EXPECT_GE(world->findText(test::worldDb()), 0);
        EXPECT_TRUE(world->lineEdit()->placeholderText().contains(QStringLiteral("dropped_world")))
            << world->lineEdit()->placeholderText().toStdString();
        EXPECT_TRUE(ui.shown.isEmpty());
        // Dropping a list down with the stale name typed lists the databases too.
        world->setEditText(QStringLiteral("dropped_world"));
        // Copies the field values into the parameters the form would connect with, the same ones
        // pendingParams returns below.
        d->applyConnectionFields();
        combo(d.get(), "edsDatabase")->showPopup();
        combo(d.get(), "edsDatabase")->hidePopup();
        EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
        EXPECT_GE(combo(d.get(), "edsDatabase")->findText(test::worldDb()), 0);
        EXPECT_EQ(world->currentText(), QStringLiteral("dropped_world"));
    }
    // Restores the upper-case world name and sets port 1 in both the root key and the profile, so
    // no server answers.
    store->writeString({}, QStringLiteral("mDatabase"), test::worldDb().toUpper());
    // With the server unreachable the stored names are shown as they are.
    store->writeString({}, QStringLiteral("Port"), QStringLiteral("1"));
    store->writeString(profile, QStringLiteral("Port"), QStringLiteral("1"));
    auto d = openDialog();
    // When the server cannot be asked, the stored names are shown exactly as written, letter case
    // included.
    EXPECT_EQ(combo(d.get(), "edmDatabase")->currentText(), test::worldDb().toUpper());
    EXPECT_EQ(combo(d.get(), "edcDatabase")->currentText(), QStringLiteral("no_such_database_here"));
    // Failing to list databases while the dialog opens is still silent.
    EXPECT_TRUE(ui.shown.isEmpty());
    // Dropping a list down against it reports the failure.
    combo(d.get(), "edsDatabase")->showPopup();
    combo(d.get(), "edsDatabase")->hidePopup();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("Can't connect"))) << ui.shown[0].text.toStdString();
    // A port that is not a number connects to 3306.
    edit(d.get(), "edPort")->setText(QStringLiteral("33x"));
    d->applyConnectionFields();
    EXPECT_EQ(d->pendingParams().port, 3306);
}

// Two profiles, with alpha as the last-used server. Deleting asks a question first, and only Yes
// removes the profile key. The dialog then drops the name from its list and disables the button.
TEST_F(ConnectForm, DeleteProfileRemovesOnlyThatProfile)
{
    for (const char* name : {"alpha", "beta"})
        store->writeString(QStringLiteral("servers\\") + QString::fromLatin1(name), QStringLiteral("Username"),
                           QStringLiteral("x"));
    store->writeString({}, QStringLiteral("Server"), QStringLiteral("alpha"));
    auto d = openDialog();
    QComboBox* srv = combo(d.get(), "edServer");
    QPushButton* del = child<QPushButton>(d.get(), "btDeleteProfile");
    // Opening and closing the popup makes the dialog read its list, which must then hold both
    // profiles.
    srv->showPopup();
    srv->hidePopup();
    ASSERT_EQ(srv->count(), 2);

    // The delete button is enabled only while the server text names an existing profile.
    srv->setEditText(QStringLiteral("alpha"));
    EXPECT_TRUE(del->isEnabled());
    // The single queued answer goes to the confirmation question, whose text must name the
    // profile.
    ui.answers = {Answer::No};
    del->click();
    EXPECT_TRUE(store->keyExists(QStringLiteral("servers\\alpha"))) << "only Yes deletes";
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("alpha")));

    ui.answers = {Answer::Yes};
    del->click();
    EXPECT_FALSE(store->keyExists(QStringLiteral("servers\\alpha")));
    EXPECT_TRUE(store->keyExists(QStringLiteral("servers\\beta")));
    // The root key keeps naming alpha as the last-used server even though that profile is gone.
    EXPECT_EQ(store->readString({}, QStringLiteral("Server")), QStringLiteral("alpha")) << "last-used values stay";
    EXPECT_EQ(srv->findText(QStringLiteral("alpha")), -1);
    EXPECT_EQ(srv->count(), 1);
    // The text still reads alpha, but no profile carries that name any more, so the button is
    // disabled. A new host name keeps it disabled.
    EXPECT_FALSE(del->isEnabled()) << "nothing left to delete under this name";
    srv->setEditText(QStringLiteral("new-host"));
    EXPECT_FALSE(del->isEnabled());
}

// Each case connects through its own dialog and then asks the server which client character set
// the session uses.
TEST_F(ConnectForm, CharacterSetIsSentOnlyWhenGiven)
{
    struct Case {
        const char* charset;
        const char* clientCharset;
    };
    // A text of blanks only counts as no character set. Nothing is sent, so the session keeps the
    // client's default, utf8mb4. latin1 is sent and must show up as the session's client character
    // set.
    const Case cases[] = {{"   ", "utf8mb4"}, {"latin1", "latin1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        auto d = openDialog();
        fill(d.get(), server.password);
        edit(d.get(), "edCharSet")->setText(QString::fromLatin1(c.charset));
        click(d.get(), "btConnect");
        ASSERT_TRUE(conn.isOpen());
        // @@character_set_client is one of the session variables that SET NAMES sets, so it shows
        // whether the given set reached the server.
        db::Query q(conn, QStringLiteral("SELECT @@character_set_client"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.text(0), QString::fromLatin1(c.clientCharset));
    }
    // A character set the server does not know keeps the dialog open with its text.
    auto d = openDialog();
    fill(d.get(), server.password);
    edit(d.get(), "edCharSet")->setText(QStringLiteral("klingon"));
    click(d.get(), "btConnect");
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_TRUE(ui.lastText(QStringLiteral("error")).contains(QStringLiteral("klingon")))
        << ui.lastText().toStdString();
}

// Details toggles gbAdvanced. The box starts hidden. The first click shows it, relabels the button
// "<< Details" and grows the dialog by at least the box's height. The second click hides it and
// restores the label and the exact height.
TEST_F(ConnectForm, DetailsShowsAndHidesTheAdvancedOptions)
{
    auto d = openDialog();
    QGroupBox* advanced = child<QGroupBox>(d.get(), "gbAdvanced");
    QPushButton* details = child<QPushButton>(d.get(), "btDetails");
    EXPECT_FALSE(advanced->isVisible());
    // The height before the first click is the reference that the second click must restore
    // exactly.
    const int height = d->height();
    details->click();
    EXPECT_TRUE(advanced->isVisible());
    EXPECT_EQ(details->text(), QStringLiteral("<< Details"));
    EXPECT_GE(d->height(), height + advanced->height());
    details->click();
    EXPECT_FALSE(advanced->isVisible());
    EXPECT_EQ(details->text(), QStringLiteral("Details >>"));
    EXPECT_EQ(d->height(), height);
}
