/*
 * Maps connection values onto the settings store: the last-used set sits under the empty main key
 * and each server profile under "servers\" plus its name. Reads go through readValues, which
 * leaves each failed read as std::nullopt. Field writes go through writeProfile inside one
 * writeTogether call, and only savePassword writes passwords. Profiles hold no "Server" value,
 * because the server name is their key.
 */
#include "db/Profiles.h"
#include "base/ValueStore.h"

namespace orv::db {

using base::ValueStore;

namespace {

const QString kServers = QStringLiteral("servers");

QString trimmedRight(QString s)
{
    // Only trailing blanks are cut: " db " gives " db", so a leading blank stays part of the
    // profile name.
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// withServer is false for profiles, whose name is the key; with withPassword false the password
// stays std::nullopt.
StoredConnection readValues(const ValueStore& store, const QString& key, bool withServer, bool withPassword)
{
    StoredConnection c;
    c.savePass = store.readBool(key, QStringLiteral("SavePass"));
    if (withServer)
        c.server = store.readString(key, QStringLiteral("Server"));
    c.username = store.readString(key, QStringLiteral("Username"));
    if (withPassword)
        c.password = store.readString(key, QStringLiteral("Password"));
    c.port = store.readString(key, QStringLiteral("Port"));
    c.charset = store.readString(key, QStringLiteral("Charset"));
    c.unicode = store.readBool(key, QStringLiteral("Unicode"));
    c.mDatabase = store.readString(key, QStringLiteral("mDatabase"));
    c.cDatabase = store.readString(key, QStringLiteral("cDatabase"));
    c.rDatabase = store.readString(key, QStringLiteral("rDatabase"));
    c.sDatabase = store.readString(key, QStringLiteral("sDatabase"));
    return c;
}

void writeProfile(ValueStore& store, const ConnectionFields& f)
{
    // The empty key addresses the main key, where the last-used values live.
    const QString main;
    store.writeBool(main, QStringLiteral("SavePass"), f.savePass);
    store.writeString(main, QStringLiteral("Server"), f.server);
    store.writeString(main, QStringLiteral("Username"), f.username);
    store.writeString(main, QStringLiteral("cDatabase"), f.cDatabase);
    store.writeString(main, QStringLiteral("mDatabase"), f.mDatabase);
    store.writeString(main, QStringLiteral("rDatabase"), f.rDatabase);
    store.writeString(main, QStringLiteral("sDatabase"), f.sDatabase);
    store.writeString(main, QStringLiteral("Port"), f.port);
    store.writeString(main, QStringLiteral("Charset"), f.charset);
    store.writeBool(main, QStringLiteral("Unicode"), f.unicode);

    const QString key = profileKey(f.server);
    // A blank server text still updates the last-used values but creates no profile.
    if (key.isEmpty())
        return;
    store.writeBool(key, QStringLiteral("SavePass"), f.savePass);
    store.writeString(key, QStringLiteral("Username"), f.username);
    store.writeString(key, QStringLiteral("mDatabase"), f.mDatabase);
    store.writeString(key, QStringLiteral("cDatabase"), f.cDatabase);
    store.writeString(key, QStringLiteral("rDatabase"), f.rDatabase);
    store.writeString(key, QStringLiteral("sDatabase"), f.sDatabase);
    store.writeString(key, QStringLiteral("Port"), f.port);
    store.writeString(key, QStringLiteral("Charset"), f.charset);
    store.writeBool(key, QStringLiteral("Unicode"), f.unicode);
}

} // namespace

QString profileKey(const QString& serverText)
{
    const QString name = trimmedRight(serverText);
    // A text of blanks is empty after trimmedRight and gives no key: "  " yields an empty QString,
    // "x " yields "servers\x".
    if (name.trimmed().isEmpty())
        return QString();
    return kServers + QLatin1Char('\\') + name;
}

QStringList profileNames(ValueStore& store)
{
    return store.subKeys(kServers);
}

StoredConnection readLastUsed(ValueStore& store, bool withPassword)
{
    return readValues(store, QString(), true, withPassword);
}

StoredConnection readProfile(ValueStore& store, const QString& serverText, bool withPassword)
{
    const QString key = profileKey(serverText);
    if (key.isEmpty()) {
        // No name, no profile: strings read as empty texts, booleans fail.
        StoredConnection c;
        // savePass and unicode stay std::nullopt, as failed boolean reads, and server is never set
        // for a profile.
        c.username = c.port = c.charset = QString();
        c.mDatabase = c.cDatabase = c.rDatabase = c.sDatabase = QString();
        if (withPassword)
            c.password = QString();
        return c;
    }
    return readValues(store, key, false, withPassword);
}

void saveProfile(ValueStore& store, const ConnectionFields& f)
{
    store.writeTogether([&] { writeProfile(store, f); });
}

void savePassword(ValueStore& store, const QString& serverText, const QString& password)
{
    store.writeTogether([&] {
        store.writeString(QString(), QStringLiteral("Password"), password);
        const QString key = profileKey(serverText);
        // The password always reaches the main key, and reaches a profile only when the server
        // text names one.
        if (!key.isEmpty())
            store.writeString(key, QStringLiteral("Password"), password);
    });
}

bool deleteProfile(ValueStore& store, const QString& serverText)
{
    const QString key = profileKey(serverText);
    // A missing profile reports false without calling deleteKey.
    if (key.isEmpty() || !store.keyExists(key))
        return false;
    return store.deleteKey(key);
}

int portOf(const QString& portText)
{
    bool ok = false;
    const int port = portText.trimmed().toInt(&ok);
    // Port 0 is accepted; "3307 " gives 3307, while "70000", "-1" and "" give 3306.
    return (ok && port >= 0 && port <= 65535) ? port : 3306;
}

} // namespace orv::db
