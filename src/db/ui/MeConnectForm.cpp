/*
 * A connect dialog that edits the server, port, user and password plus four database names, and
 * fills them from stored profiles chosen by server name. The constructor builds the controls and
 * loads the last-used values. The first showEvent() translates the form, lists the server's
 * databases and selects the stored names in them. Edits reach m_params through
 * applyConnectionFields(), which runs on focus loss and before any listing or connect.
 * connectClicked() opens a new connection aside, swaps it in only once it is open, then stores the
 * profile and accepts the dialog.
 */
#include "db/ui/MeConnectForm.h"
#include "base/UserInteraction.h"
#include "base/ValueStore.h"
#include "base/Version.h"
#include <algorithm>
#include "translate/Messages.h"
#include "translate/ui/FormTranslation.h"
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orv::db {

namespace {

// The height with the advanced options hidden; the constructor resizes to it before fitting to the
// contents.
constexpr int kClientHeight = 292;
constexpr int kMsgHideDetails = 77; // "<< Details"
constexpr int kMsgShowDetails = 78; // "Details >>"

QString staleDatabaseNote(const QString& name)
{
    return format(translate::sectionText(translate::SectionConnect, QStringLiteral("StaleDatabase"),
                                         QStringLiteral("%s: no such database on this server")),
                  {name});
}

QString deleteProfileQuestion(const QString& server)
{
    return format(translate::sectionText(translate::SectionConnect, QStringLiteral("DeleteProfileQuestion"),
                                         QStringLiteral("Delete the stored profile of server %s?")),
                  {server});
}

// The database-wait cursor, from its creation to the end of the scope.
struct DatabaseWait {
    // The restore sits in the destructor, so every set is undone even when a listing or an open
    // throws.
    DatabaseWait() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~DatabaseWait() { QGuiApplication::restoreOverrideCursor(); }
};

QPixmap banner(int width, int height)
{
    QPixmap pm(width, height);
    QPainter p(&pm);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    g.setColorAt(1, QColor(0x4a, 0x7f, 0xb5));
    p.fillRect(pm.rect(), g);
    QFont f = p.font();
    f.setPointSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect().adjusted(14, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Orvane"));
    return pm;
}

QLabel* labelFor(QWidget* buddy, const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // The buddy lets the label's shortcut move the focus to its field.
    l->setBuddy(buddy);
    return l;
}

} // namespace

void DropDownCombo::showPopup()
{
    // Emitted before the popup opens, so the form can fill the list first (serverDropDown(),
    // databaseDropDown()).
    Q_EMIT aboutToDropDown();
    QComboBox::showPopup();
}

TMeConnectForm::TMeConnectForm(Connection& conn, DatabaseNames& names, base::ValueStore& store, QWidget* parent)
    : QDialog(parent), m_conn(conn), m_names(names), m_store(store)
{
    setObjectName(QStringLiteral("MeConnectForm"));
    setProperty("orvTitleIsData", true); // the program's name and version
    setWindowTitle(QStringLiteral("Connect"));
    buildControls();

    // 1. The size with the advanced options hidden; the server list is not filled yet.
    resize(440, kClientHeight);
    m_serverListFilled = false;
    // 2.-3. The last-used values (choosing the server loads its profile first).
    loadLastUsed();
    // 4.
    setCaption();
    // setCaption() runs again after translateForm(), so the caption that remains is the one with
    // the version.
    translate::translateForm(this);
    setCaption();
    fitToContents();
}

void TMeConnectForm::fitToContents()
{
    // Translated labels and buttons take the room they need; the lists keep theirs.
    layout()->activate();
    // It only grows: the width toward sizeHint() and the height toward minimumSizeHint(), never
    // below the current size.
    resize(std::max(width(), sizeHint().width()), std::max(height(), minimumSizeHint().height()));
}

TMeConnectForm::~TMeConnectForm() = default;

void TMeConnectForm::buildControls()
{
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setPixmap(banner(440, 44));
    m_picture->setFixedHeight(44);
    // The label scales the pixmap to its own width, so 440 is only the drawn size.
    m_picture->setScaledContents(true);

    m_connectGroup = new QGroupBox(QStringLiteral("Connect to MySQL Server"), this);
    m_connectGroup->setObjectName(QStringLiteral("gbConnect"));
    auto makeCombo = [this](const char* name) {
        auto* c = new DropDownCombo(m_connectGroup);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        // NoInsert: typed text stays as edit text and never becomes a list item, so the lists hold
        // only names from the server or the profiles.
        c->setInsertPolicy(QComboBox::NoInsert);
        // Wide enough for database names such as "gen_characters" whatever the labels take.
        c->setMinimumContentsLength(16);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Each field reports its focus loss to eventFilter(), which copies the fields into
        // m_params.
        c->installEventFilter(this);
        return c;
    };
    auto makeEdit = [this](QWidget* parent, const char* name) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->installEventFilter(this);
        return e;
    };
    m_server = makeCombo("edServer");
    m_port = makeEdit(m_connectGroup, "edPort");
    m_user = makeEdit(m_connectGroup, "edUsername");
    m_password = makeEdit(m_connectGroup, "edPassword");
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_savePassword = new QCheckBox(QStringLiteral("Store Password"), m_connectGroup);
    m_savePassword->setObjectName(QStringLiteral("cbSavePassword"));
    m_unicode = new QCheckBox(QStringLiteral("Unicode"), m_connectGroup);
    m_unicode->setObjectName(QStringLiteral("cbUnicode"));
    m_unicode->setVisible(false); // stored and restored only
    m_mDatabase = makeCombo("edmDatabase");
    m_cDatabase = makeCombo("edcDatabase");
    m_rDatabase = makeCombo("edrDatabase");
    m_sDatabase = makeCombo("edsDatabase");

    auto* grid = new QGridLayout(m_connectGroup);
    grid->addWidget(labelFor(m_server, QStringLiteral("lbServer"), QStringLiteral("Server"), m_connectGroup), 0, 0);
    grid->addWidget(m_server, 0, 1);
    grid->addWidget(labelFor(m_port, QStringLiteral("lbPort"), QStringLiteral("Port"), m_connectGroup), 1, 0);
    grid->addWidget(m_port, 1, 1);
    grid->addWidget(labelFor(m_user, QStringLiteral("lbUsername"), QStringLiteral("Username"), m_connectGroup), 2, 0);
    grid->addWidget(m_user, 2, 1);
    grid->addWidget(labelFor(m_password, QStringLiteral("lbPassword"), QStringLiteral("Password"), m_connectGroup), 3,
                    0);
    grid->addWidget(m_password, 3, 1);
    grid->addWidget(m_savePassword, 4, 1);
    grid->addWidget(labelFor(m_mDatabase, QStringLiteral("lbmDatabase"), QStringLiteral("mangos"), m_connectGroup), 0,
                    2);
    grid->addWidget(m_mDatabase, 0, 3);
    grid->addWidget(labelFor(m_cDatabase, QStringLiteral("lbcDatabase"), QStringLiteral("characters"), m_connectGroup),
                    1, 2);
    grid->addWidget(m_cDatabase, 1, 3);
    grid->addWidget(labelFor(m_rDatabase, QStringLiteral("lbrDatabase"), QStringLiteral("realmd"), m_connectGroup), 2,
                    2);
    grid->addWidget(m_rDatabase, 2, 3);
    grid->addWidget(labelFor(m_sDatabase, QStringLiteral("lbsDatabase"), QStringLiteral("script"), m_connectGroup), 3,
                    2);
    grid->addWidget(m_sDatabase, 3, 3);
    grid->addWidget(m_unicode, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    m_advanced = new QGroupBox(QStringLiteral("Advanced Options"), this);
    m_advanced->setObjectName(QStringLiteral("gbAdvanced"));
    m_charset = makeEdit(m_advanced, "edCharSet");
    auto* adv = new QHBoxLayout(m_advanced);
    adv->addWidget(labelFor(m_charset, QStringLiteral("lbCharSet"), QStringLiteral("Charset"), m_advanced));
    adv->addWidget(m_charset, 1);
    m_advanced->setVisible(false);

    auto makeButton = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    m_details = makeButton("btDetails", "Details >>");
    m_clear = makeButton("btClear", "Clear");
    m_deleteProfile = makeButton("btDeleteProfile", "Delete Profile");
    m_connect = makeButton("btConnect", "Connect");
    m_connect->setDefault(true);
    m_cancel = makeButton("btCancel", "Cancel");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_details);
    buttons->addWidget(m_clear);
    buttons->addWidget(m_deleteProfile);
    buttons->addStretch(1);
    buttons->addWidget(m_connect);
    buttons->addWidget(m_cancel);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 8, 8, 8);
    lay->addWidget(m_picture);
    lay->addWidget(m_connectGroup);
    lay->addStretch(1);
    lay->addLayout(buttons);
    lay->addWidget(m_advanced);

    // Every change of the server text, typed or chosen, loads that server's stored profile.
    connect(m_server, &QComboBox::editTextChanged, this, [this] { loadProfile(); });
    connect(m_server, &DropDownCombo::aboutToDropDown, this, [this] { serverDropDown(); });
    for (DropDownCombo* list : databaseLists())
        connect(list, &DropDownCombo::aboutToDropDown, this, [this, list] { databaseDropDown(list); });
    // Connect and Delete Profile run through guardAction(), since opening a connection can throw
    // with the server's text.
    connect(m_connect, &QPushButton::clicked, this, [this] { guardAction([this] { connectClicked(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_details, &QPushButton::clicked, this, [this] { detailsClicked(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { clearClicked(); });
    connect(m_deleteProfile, &QPushButton::clicked, this, [this] { guardAction([this] { deleteProfileClicked(); }); });
    // The button starts enabled only when the current server text already has a stored profile.
    updateDeleteProfile();
}

QList<DropDownCombo*> TMeConnectForm::databaseLists() const
{
    // The order m, c, r, s matches the four-element arrays in showEvent(), loadProfile() and
    // databaseDropDown().
    return {m_mDatabase, m_cDatabase, m_rDatabase, m_sDatabase};
}

void TMeConnectForm::setCaption()
{
    setWindowTitle(format(QStringLiteral("Orvane %s"), {base::versionText()}));
}

void TMeConnectForm::loadLastUsed()
{
    base::ValueStore& store = m_store;
    const StoredConnection last = readLastUsed(store, false);
    m_savePassword->setChecked(last.savePass.value_or(false));
    m_server->setEditText(last.server.value_or(QString()));
    m_user->setText(last.username.value_or(QString()));
    m_port->setText(last.port.value_or(QString()));
    m_charset->setText(last.charset.value_or(QString()));
    m_unicode->setChecked(last.unicode.value_or(false));
    // The stored password is read only when Store Password was saved as checked.
    if (m_savePassword->isChecked())
        m_password->setText(store.readString(QString(), QStringLiteral("Password")).value_or(QString()));
}

void TMeConnectForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show does this work; later shows keep what the user typed.
    if (m_shownOnce)
        return;
    m_shownOnce = true;

    // 1. The selected language, and the caption again.
    translate::translateForm(this);
    setCaption();
    fitToContents();
    // 2.-3.
    const StoredConnection last = readLastUsed(m_store, false);
    // The stored names are read before listDatabases(), which clears all four lists.
    const QString stored[4] = {last.mDatabase.value_or(QString()), last.cDatabase.value_or(QString()),
                               last.rDatabase.value_or(QString()), last.sDatabase.value_or(QString())};
    // m_params must hold the current fields before listing, because a closed connection is probed
    // with them.
    applyConnectionFields();
    // 4. The lists from the server, each field on its stored name; without the server, the
    // stored names as texts.
    const QList<DropDownCombo*> lists = databaseLists();
    try {
        listDatabases();
        for (int i = 0; i < 4; ++i) {
            if (stored[i].isEmpty())
                continue;
            const int found = lists[i]->findText(stored[i], Qt::MatchFixedString); // letter case ignored
            // Signals stay blocked while each list is set.
            QSignalBlocker block(lists[i]);
            if (found >= 0)
                lists[i]->setCurrentIndex(found);
            else
                flagStaleName(lists[i], stored[i]);
        }
    } catch (const std::exception&) {
        // When the server cannot be reached, the stored names go in as plain text, and only into
        // fields that are still empty.
        for (int i = 0; i < 4; ++i)
            if (lists[i]->currentText().isEmpty())
                lists[i]->setEditText(stored[i]);
    }
    // 5. Focus after the last filled field of server, port, user, password.
    QWidget* focus = m_server;
    // For example, with the server and port filled but the user empty, the focus goes to the user
    // field.
    if (!m_server->currentText().isEmpty()) {
        focus = m_port;
        if (!m_port->text().isEmpty()) {
            focus = m_user;
            if (!m_user->text().isEmpty()) {
                focus = m_password;
                if (!m_password->text().isEmpty())
                    focus = m_connect;
            }
        }
    }
    focus->setFocus();
}

bool TMeConnectForm::eventFilter(QObject* watched, QEvent* event)
{
    // The charset field is left out because applyConnectionFields() does not read it;
    // connectClicked() takes it from fields().
    if (event->type() == QEvent::FocusOut && watched != m_charset)
        applyConnectionFields();
    return QDialog::eventFilter(watched, event);
}

void TMeConnectForm::applyConnectionFields()
{
    m_params.password = m_password->text();
    // Only the server name is trimmed; the user and the password are taken as typed.
    m_params.host = m_server->currentText().trimmed();
    m_params.user = m_user->text();
    // The m list's name becomes the connection's default database; the other three only go into
    // m_names on connect.
    m_params.database = m_mDatabase->currentText();
    m_params.port = portOf(m_port->text());
}

void TMeConnectForm::listDatabases()
{
    const QList<DropDownCombo*> lists = databaseLists();
    for (DropDownCombo* l : lists) {
        QSignalBlocker block(l);
        // The lists are cleared first, so a failed listing leaves them empty rather than showing
        // another server's names.
        l->clear();
    }
    DatabaseWait wait;
    // An open connection is asked directly; otherwise a separate probe connection does the listing
    // and m_conn stays closed.
    const bool wasOpen = m_conn.isOpen();
    QStringList names;
    if (wasOpen) {
        names = m_conn.databases();
    } else {
        // Listing needs no default database: a stored one that no longer exists must not keep
        // the lists empty.
        ConnectParams params = m_params;
        params.database.clear();
        Connection probe;
        probe.open(params);
        names = probe.databases();
    }
    for (DropDownCombo* l : lists) {
        QSignalBlocker block(l);
        // Clearing the placeholder and the tooltip drops any stale-name note from flagStaleName().
        l->lineEdit()->setPlaceholderText(QString());
        l->setToolTip(QString());
        l->addItems(names);
        // With nothing selected and the edit text empty, each caller sets the names it wants.
        l->setCurrentIndex(-1);
        l->setEditText(QString());
    }
}

void TMeConnectForm::databaseDropDown(DropDownCombo* list)
{
    // The typed names stay; a name the server lists is selected in its list.
    QString texts[4];
    const QList<DropDownCombo*> lists = databaseLists();
    // The typed texts are saved first because listDatabases() clears every list.
    for (int i = 0; i < 4; ++i)
        texts[i] = lists[i]->currentText();
    const bool ok = guardAction([this] {
        applyConnectionFields();
        listDatabases();
    });
    for (int i = 0; i < 4; ++i) {
        QSignalBlocker block(lists[i]);
        // After a failed listing every list gets its typed text back.
        const int found = ok ? lists[i]->findText(texts[i], Qt::MatchFixedString) : -1;
        if (found >= 0)
            lists[i]->setCurrentIndex(found);
        else
            lists[i]->setEditText(texts[i]);
    }
    // All four lists are refilled, not only the one dropped down.
    Q_UNUSED(list);
}

void TMeConnectForm::flagStaleName(DropDownCombo* list, const QString& storedName)
{
    const QString note = staleDatabaseNote(storedName);
    // The stale name leaves the field and stays only as placeholder and tooltip, so connecting
    // does not send it.
    list->setEditText(QString());
    list->lineEdit()->setPlaceholderText(note);
    list->setToolTip(note);
}

void TMeConnectForm::serverDropDown()
{
    // The list is filled from the profile names on its first drop-down only; clearClicked() also
    // sets the flag, which stops any later fill.
    if (m_serverListFilled)
        return;
    m_serverListFilled = true;
    DatabaseWait wait;
    const QString text = m_server->currentText();
    // Blocking keeps clear() and setEditText() from emitting editTextChanged, which would load a
    // profile.
    QSignalBlocker block(m_server);
    m_server->clear();
    m_server->addItems(profileNames(m_store));
    m_server->setCurrentIndex(-1);
    // The typed text is put back after the list was refilled.
    m_server->setEditText(text);
}

void TMeConnectForm::loadProfile()
{
    base::ValueStore& store = m_store;
    const QString server = m_server->currentText();
    const StoredConnection p = readProfile(store, server, false);
    m_savePassword->setChecked(p.savePass.value_or(false));
    // The password is changed only when the profile stores one; otherwise the typed password
    // stays.
    if (m_savePassword->isChecked()) {
        const QString key = profileKey(server);
        // An empty key means there is no profile for this text, which gives an empty password.
        m_password->setText(key.isEmpty() ? QString()
                                          : store.readString(key, QStringLiteral("Password")).value_or(QString()));
    }
    m_user->setText(p.username.value_or(QString()));
    const std::optional<QString> dbs[4] = {p.mDatabase, p.cDatabase, p.rDatabase, p.sDatabase};
    const QList<DropDownCombo*> lists = databaseLists();
    // Only the database names the profile holds replace the fields; the others keep their texts.
    for (int i = 0; i < 4; ++i)
        if (dbs[i])
            lists[i]->setEditText(*dbs[i]);
    m_port->setText(p.port.value_or(QString()));
    m_charset->setText(p.charset.value_or(QString()));
    m_unicode->setChecked(p.unicode.value_or(false));
    updateDeleteProfile();
}

void TMeConnectForm::updateDeleteProfile()
{
    const QString key = profileKey(m_server->currentText());
    m_deleteProfile->setEnabled(!key.isEmpty() && m_store.keyExists(key));
}

void TMeConnectForm::deleteProfileClicked()
{
    const QString server = m_server->currentText();
    const QString key = profileKey(server);
    if (key.isEmpty() || !m_store.keyExists(key))
        return;
    if (interaction().confirm(deleteProfileQuestion(server.trimmed())) != Answer::Yes)
        return;
    deleteProfile(m_store, server);
    // Only the exactly matching item is removed; the blocked signals let the typed text be
    // restored without loading a profile.
    const int index = m_server->findText(server.trimmed(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0) {
        QSignalBlocker block(m_server);
        m_server->removeItem(index);
        m_server->setEditText(server);
    }
    updateDeleteProfile();
}

ConnectionFields TMeConnectForm::fields() const
{
    ConnectionFields f;
    f.savePass = m_savePassword->isChecked();
    f.server = m_server->currentText();
    f.username = m_user->text();
    f.password = m_password->text();
    f.port = m_port->text();
    f.charset = m_charset->text();
    f.unicode = m_unicode->isChecked();
    f.mDatabase = m_mDatabase->currentText();
    f.cDatabase = m_cDatabase->currentText();
    f.rDatabase = m_rDatabase->currentText();
    f.sDatabase = m_sDatabase->currentText();
    return f;
}

void TMeConnectForm::connectClicked()
{
    base::ValueStore& store = m_store;
    const ConnectionFields f = fields();

    applyConnectionFields();
    ConnectParams params = m_params;
    params.charset = f.charset; // "SET NAMES" when not blank
    // The new connection opens aside: a failure (raised with the server's text, the dialog
    // stays open) leaves the current connection, the database names and the store untouched,
    // so a mistyped server never becomes a profile.
    Connection fresh;
    {
        DatabaseWait wait;
        fresh.open(params);
    }
    // After the swap m_conn holds the new session and fresh holds the old one.
    m_conn.swap(fresh);
    fresh.close(); // the old connection, only now that the new one is open
    // The m name is not kept here; it reached the connection as its default database through
    // params.
    m_names = DatabaseNames{f.cDatabase, f.rDatabase, f.sDatabase};
    saveProfile(store, f);
    if (f.savePass)
        savePassword(store, f.server, f.password);
    accept();
}

void TMeConnectForm::detailsClicked()
{
    // The button's text tells the state: ">>" means the options are hidden now.
    if (m_details->text().contains(QLatin1String(">>"))) {
        const int before = height();
        m_advanced->setVisible(true);
        layout()->activate();
        resize(width(), before + m_advanced->sizeHint().height() + 10);
        // The real growth is kept because resize() may be limited, so hiding shrinks by exactly
        // that amount.
        m_detailsGrowth = height() - before;
        m_details->setText(msg(kMsgHideDetails));
    } else {
        m_advanced->setVisible(false);
        layout()->activate(); // the smaller minimum size applies now, not at the next event
        resize(width(), height() - m_detailsGrowth);
        m_detailsGrowth = 0;
        m_details->setText(msg(kMsgShowDetails));
    }
}

void TMeConnectForm::clearClicked()
{
    m_serverListFilled = true; // the server list is not filled again in this dialog
    m_user->clear();
    m_password->clear();
    m_server->clear();
    m_server->setEditText(QString());
    m_port->clear();
    m_charset->clear();
    // The database lists lose their items as well as their texts.
    for (DropDownCombo* l : databaseLists()) {
        l->clear();
        l->setEditText(QString());
    }
    m_unicode->setChecked(false);
    // Updates the Delete Profile button for the cleared server text.
    updateDeleteProfile();
}

} // namespace orv::db
