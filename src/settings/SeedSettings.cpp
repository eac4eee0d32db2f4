#include "settings/SeedSettings.h"

#include "base/OrvError.h"
#include "settings/SettingsStore.h"

namespace orv::settings {

namespace {
// The values the connect dialog keeps as the last-used connection.
const char* const kConnectionNames[] = {"Server",  "Username",  "Password",  "Port",      "Charset",  "SavePass",
                                        "Unicode", "mDatabase", "cDatabase", "rDatabase", "sDatabase"};
} // namespace

SeedResult seedLastConnection(SettingsStore& store, const SeedConnection& v)
{
    for (const char* name : kConnectionNames)
        if (store.valueExists(QString(), QLatin1String(name)))
            return SeedResult::AlreadyPresent;

    const bool savePass = !v.password.isEmpty();
    // The dialog loads the profile named by its server field, so the profile gets the same values
    // (unless one exists already).
    const QString profile = QStringLiteral("servers\\") + v.host;
    const bool writeProfile = !v.host.trimmed().isEmpty() && !store.keyExists(profile);
    try {
        SettingsStore::WriteBatch batch(store);
        for (const QString& key : writeProfile ? QStringList{QString(), profile} : QStringList{QString()}) {
            store.writeBool(key, QStringLiteral("SavePass"), savePass);
            if (key.isEmpty())
                store.writeString(key, QStringLiteral("Server"), v.host);
            store.writeString(key, QStringLiteral("Username"), v.user);
            if (savePass)
                store.writeString(key, QStringLiteral("Password"), v.password);
            store.writeString(key, QStringLiteral("Port"), v.port);
            store.writeString(key, QStringLiteral("Charset"), v.charset);
            store.writeBool(key, QStringLiteral("Unicode"), false);
            store.writeString(key, QStringLiteral("mDatabase"), v.worldDatabase);
            store.writeString(key, QStringLiteral("cDatabase"), v.charactersDatabase);
            store.writeString(key, QStringLiteral("rDatabase"), QString());
            store.writeString(key, QStringLiteral("sDatabase"), QString());
        }
        batch.commit();
    } catch (const OrvError&) {
        return SeedResult::Failed;
    }
    // A password that could not be protected is not written at all.
    if (savePass && !store.valueExists(QString(), QStringLiteral("Password")))
        return SeedResult::Failed;
    return SeedResult::Written;
}

} // namespace orv::settings
