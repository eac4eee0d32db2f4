#pragma once
// The per-user settings store: a tree of keys holding named, typed values (integer, string,
// boolean stored as the integer 0 or 1), kept in one JSON file per user.
//
// Names of keys and values are compared without regard to letter case. A sub-key is named
// relative to the main key with backslashes between levels ("QuestList", "servers\localhost");
// an empty sub-key means the main key itself.
//
// Reading rules:
//  - a string value that does not exist reads as an empty text;
//  - an integer or boolean value that does not exist, and any value whose stored type differs
//    from the requested one, is a read failure (std::nullopt); the caller applies its default;
//  - reading never creates a key; writing creates the key and its missing parents.
//
// Values named "Password" or "ProxyPass" (in any key) are secrets: they are kept encrypted in the
// file (see Secrets.h) and read back as plain text; a secret that cannot be decrypted reads as an
// empty text. A secret still found in plain text is accepted and stored encrypted at the next
// write of the file.
//
// Every write goes to disk at once, atomically (a crash or a full disk leaves the previous
// file); inside a WriteBatch the writes go to disk together when the batch ends. Writers take
// turns through an exclusive lock on the file's folder (processes and threads alike) and write only
// what they changed: under the lock the file is read again and just the written values are
// applied to it, so values stored meanwhile by another program are kept. Writing a value
// exactly as it is stored already, or exactly as this store last read or wrote it, writes
// nothing: a program saving all its settings changes only those it changed itself. A file that
// cannot be read or parsed gives an empty store (every reader's default), is kept aside as
// "<file>.damaged-<timestamp>" and the user is told once through interaction().warning().
// When the file is changed by another process, the store reads it again before the next access.
#include "base/ValueStore.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace orv::settings {

class SecretBox;

class SettingsStore : public base::ValueStore {
public:
    // A store over `filePath`; the secret key file lives beside it (Secrets.h).
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore() override;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The per-user file: <generic config location>/orvane/settings.json
    // (with XDG: $XDG_CONFIG_HOME/orvane/settings.json).
    static QString defaultFilePath();

    QString filePath() const;
    QString keyFilePath() const;

    // ReadSetting. `subKey` has its leading and trailing blanks removed.
    std::optional<QString> readString(const QString& subKey, const QString& name) const override;
    std::optional<qint32> readInt(const QString& subKey, const QString& name) const override;
    std::optional<bool> readBool(const QString& subKey, const QString& name) const override;

    // Whether a key exists (an empty sub-key: the main key, i.e. anything stored at all).
    bool keyExists(const QString& subKey = QString()) const override;
    bool valueExists(const QString& subKey, const QString& name) const;
    // Names of the sub-keys / values directly below a key, in the store's order.
    QStringList subKeys(const QString& subKey) const override;
    QStringList valueNames(const QString& subKey) const;

    // WriteSetting. Returns false when the store could not be written (the store then keeps
    // its former values); callers of WriteSetting ignore the result.
    bool writeString(const QString& subKey, const QString& name, const QString& value) override;
    bool writeInt(const QString& subKey, const QString& name, qint32 value) override;
    bool writeBool(const QString& subKey, const QString& name, bool value) override;
    // The writes of `writes` in one WriteBatch.
    void writeTogether(const std::function<void()>& writes) override;

    // Removes a key with all its values and sub-keys; the empty sub-key removes the main key,
    // i.e. the settings file and the secret key file. Returns false on failure.
    bool deleteKey(const QString& subKey) override;
    bool deleteValue(const QString& subKey, const QString& name);

    // True when `name` is the name of a value kept encrypted.
    static bool isSecretName(const QString& name);

    // Text of the last failure to read or write the file (empty when none).
    QString lastError() const;

    // Groups writes into one write of the file. The destructor writes and ignores a failure
    // (WriteSetting's rule); commit() writes now and throws OrvError with the reason when the
    // file cannot be written, restoring the values held before the batch.
    class WriteBatch {
    public:
        explicit WriteBatch(SettingsStore& store);
        ~WriteBatch();
        void commit();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

    private:
        SettingsStore& m_store;
        bool m_done = false;
    };

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The process-wide store (at defaultFilePath() unless another one is installed). It is opened
// on first use, so install the GUI's UserInteraction before that to have a damaged file reported
// in a message box.
SettingsStore& store();
// Installs `s` (not owned) as the process-wide store; nullptr goes back to the default one.
void installStore(SettingsStore* s);

} // namespace orv::settings
