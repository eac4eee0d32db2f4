#pragma once
// Connection values kept in the settings store: the last-used values directly under the main
// key and one server profile per server name under "servers\<name>". The connect dialog reads
// them field by field (each field has its own default when a read fails) and writes them on
// "Connect". Passwords are secrets of the store: kept encrypted, never logged.
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::base {
class ValueStore;
}

namespace orv::db {

// The names of the three further databases chosen in the connect dialog. Only the characters
// database is used by queries (as `name`.`table`).
struct DatabaseNames {
    QString characters;
    QString realmd;
    QString scriptDev2;
};

// One set of stored connection values as read: a failed read is std::nullopt (a missing string
// reads as an empty text, a missing or wrongly typed boolean fails).
struct StoredConnection {
    std::optional<bool> savePass;
    std::optional<QString> server; // last-used values only
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> port;
    std::optional<QString> charset;
    std::optional<bool> unicode;
    std::optional<QString> mDatabase;
    std::optional<QString> cDatabase;
    std::optional<QString> rDatabase;
    std::optional<QString> sDatabase;
};

// The connect dialog's fields as they are written on "Connect".
struct ConnectionFields {
    bool savePass = false;
    QString server;
    QString username;
    QString password;
    QString port;
    QString charset;
    bool unicode = false;
    QString mDatabase;
    QString cDatabase;
    QString rDatabase;
    QString sDatabase;
};

// Sub-key of the profile of a server text: "servers\" + the text, trailing blanks removed
// (leading blanks stay part of the name). Empty for a server text that is empty or blank.
QString profileKey(const QString& serverText);

// Names of the stored profiles, in the store's order.
QStringList profileNames(base::ValueStore& store);

// The last-used values (main key); "Password" is read only when asked for.
StoredConnection readLastUsed(base::ValueStore& store, bool withPassword);
// The profile of a server text; "Password" is read only when asked for. A server text without
// a profile gives empty strings and failed booleans.
StoredConnection readProfile(base::ValueStore& store, const QString& serverText, bool withPassword);

// SaveProfile: the last-used values, then the profile of the server text, without the password.
// Write failures are ignored.
void saveProfile(base::ValueStore& store, const ConnectionFields& fields);
// After a successful Connect with "Store Password" on: the password under the main key and
// the profile.
void savePassword(base::ValueStore& store, const QString& serverText, const QString& password);

// Removes the profile of a server text with every value it holds. The last-used values stay.
// False when there is no such profile.
bool deleteProfile(base::ValueStore& store, const QString& serverText);

// Port text of the dialog as a number: 3306 for a text that is not a port number.
int portOf(const QString& portText);

} // namespace orv::db
