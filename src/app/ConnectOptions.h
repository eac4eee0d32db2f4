#pragma once
// The connection options both programs take on their command line: --host --port --user
// --database --characters-database --charset --profile NAME. The password is never an
// option: it comes from ORVANE_DB_PASSWORD or, when that is not set, from the stored profile.
#include "db/Connection.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orv::app {

struct ConnectOptions {
    db::ConnectParams params;
    QString charactersDatabase = QStringLiteral("characters");
};

// The names of the options (without "--"), each taking one value.
const QStringList& connectOptionNames();

// The connection from the options: `value(name)` gives an option's value, nullopt when it is
// not given. Defaults: 127.0.0.1:3306, databases "mangos" and "characters". A profile that is
// not stored or a port that is no port raises an OrvError saying so.
ConnectOptions connectOptions(const std::function<std::optional<QString>(const QString& name)>& value);

// Whether an argument would hand a password on the command line (refused by both programs).
bool isPasswordArgument(const QString& argument);

} // namespace orv::app
