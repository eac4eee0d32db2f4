#pragma once
// Pre-filling the connect dialog for the demo: writes the last-used connection values (and the
// server profile of the same host, which the dialog loads when its server field is filled) only
// when the store holds no last-used connection yet.
#include <QString>

namespace orv::settings {

class SettingsStore;

struct SeedConnection {
    QString host;
    QString port; // as typed in the dialog
    QString user;
    QString password;           // stored encrypted; "Store Password" is turned on when not empty
    QString worldDatabase;      // "mDatabase"
    QString charactersDatabase; // "cDatabase"
    QString charset;            // "Charset"; empty: no "SET NAMES"
};

enum class SeedResult { Written, AlreadyPresent, Failed };

SeedResult seedLastConnection(SettingsStore& store, const SeedConnection& values);

} // namespace orv::settings
