#include "app/ConnectOptions.h"
#include "app/OrvError.h"
#include "app/settings/SettingsStore.h"
#include "db/Profiles.h"

namespace orv::app {

const QStringList& connectOptionNames()
{
    static const QStringList names{QStringLiteral("host"),     QStringLiteral("port"),
                                   QStringLiteral("user"),     QStringLiteral("database"),
                                   QStringLiteral("characters-database"), QStringLiteral("charset"),
                                   QStringLiteral("profile")};
    return names;
}

bool isPasswordArgument(const QString& a)
{
    // Only the exact forms "--password", "-p" and "--password=..." count; something like "-pX" is
    // not matched.
    return a == QLatin1String("--password") || a.startsWith(QLatin1String("--password=")) || a == QLatin1String("-p");
}

ConnectOptions connectOptions(const std::function<std::optional<QString>(const QString& name)>& value)
{
    ConnectOptions o;
    db::ConnectParams& params = o.params;
    params.host = QStringLiteral("127.0.0.1");
    params.database = QStringLiteral("mangos");
    QString password;
    bool havePassword = false;
    if (const std::optional<QString> name = value(QStringLiteral("profile"))) {
        settings::SettingsStore& store = settings::store();
        const QString key = db::profileKey(*name);
        // Both an empty key and a key absent from the store mean the profile cannot be read, and
        // both are refused before readProfile runs.
        if (key.isEmpty() || !store.keyExists(key))
            throw OrvError(QStringLiteral("There is no stored server profile named \"%1\".").arg(*name));
        const db::StoredConnection prof = db::readProfile(store, *name, true);
        // The profile's name doubles as its host once trailing spaces are dropped: "home  " gives
        // host "home".
        QString host = *name;
        while (host.endsWith(QLatin1Char(' ')))
            host.chop(1);
        params.host = host;
        params.user = prof.username.value_or(QString());
        // A blank stored port leaves params.port at its default rather than being parsed.
        if (prof.port && !prof.port->trimmed().isEmpty())
            params.port = db::portOf(*prof.port);
        params.charset = prof.charset.value_or(QString());
        if (prof.mDatabase && !prof.mDatabase->isEmpty())
            params.database = *prof.mDatabase;
        if (prof.cDatabase && !prof.cDatabase->isEmpty())
            o.charactersDatabase = *prof.cDatabase;
        // The stored password is used only when the profile says it is saved; otherwise
        // havePassword stays false.
        if (prof.savePass.value_or(false) && prof.password) {
            password = *prof.password;
            havePassword = true;
        }
    }
    if (const auto v = value(QStringLiteral("host")))
        params.host = *v;
    if (const auto v = value(QStringLiteral("port"))) {
        bool ok = false;
        const int port = v->toInt(&ok);
        // The whole value must be an integer from 1 to 65535: "0", "70000" and "33o6" are all
        // refused.
        if (!ok || port <= 0 || port > 65535)
            throw OrvError(QStringLiteral("--port needs a port number."));
        params.port = port;
    }
    if (const auto v = value(QStringLiteral("user")))
        params.user = *v;
    if (const auto v = value(QStringLiteral("database")))
        params.database = *v;
    if (const auto v = value(QStringLiteral("characters-database")))
        o.charactersDatabase = *v;
    if (const auto v = value(QStringLiteral("charset")))
        params.charset = *v;
    if (qEnvironmentVariableIsSet("ORVANE_DB_PASSWORD")) {
        password = qEnvironmentVariable("ORVANE_DB_PASSWORD");
        havePassword = true;
    }
    // Without any password source params.password is left as ConnectParams sets it.
    if (havePassword)
        params.password = password;
    return o;
}

} // namespace orv::app
