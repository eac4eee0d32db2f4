/*
 * Keeps the settings as an in-memory tree of keys and typed values that mirrors one JSON file, and
 * reloads the file whenever its stat stamp changes. Reads go through refresh() and note what they
 * returned in a per-value map. Writes are Change closures: each is applied to the in-memory tree
 * at once and also queued. flush() then takes the folder lock, reloads the file, replays the
 * queued closures on what is on disk now and saves through QSaveFile, so values stored by others
 * in the meantime survive. A WriteBatch holds the recursive mutex for its whole life and leaves
 * the flush to the outermost commit.
 */
#include "settings/SettingsStore.h"

#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/Secrets.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <map>
#include <cmath>
#include <functional>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::settings {

namespace {

// load() treats a file larger than this (16 MiB) as damaged and does not read it into memory.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
// Nesting limit for keyFromJson; a deeper file is reported as damaged, which also bounds the
// recursion.
constexpr int kMaxDepth = 32;
// save() adds this top-level member beside "values" and "keys"; keyFromJson never reads it, so it
// is only written, never checked.
const QString kFormatMarker = QStringLiteral("orvaneSettings");

// Only the member that matches `type` is filled; the others keep their defaults, so holds() and
// seenAs() can compare i and s together for both Int and String values.
struct Value {
    enum Type { Int, String, Other } type = String;
    qint32 i = 0;
    QString s;
    QJsonValue other; // a value of a kind the program never writes, kept as found
};

struct NamedKey;
// Both vectors stay sorted case-insensitively, with one entry per case-folded name, because
// makeKey and setValue insert only at the lower_bound position after a failed case-insensitive
// search, and erasing keeps the order.
struct Key {
    std::vector<std::pair<QString, Value>> values;
    std::vector<NamedKey> keys;
};
struct NamedKey {
    QString name;
    Key key;
};

// The ordering used for insertion: "abc" sorts before "ABD" because both are compared with case
// folded.
bool lessName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// Blanks and control characters at both ends removed.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    // Every code unit up to 0x20 counts as blank, which covers space, tab, newline and the other
    // C0 controls; for example " \tQuestList\n" becomes "QuestList".
    while (b < e && s.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

QStringList splitPath(const QString& subKey)
{
    // Empty parts are skipped, so a doubled, leading or trailing backslash adds no level, and an
    // empty or blank sub-key gives an empty list, which findKey and makeKey take as the root
    // itself.
    QStringList parts = trimBlanks(subKey).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts;
}

const Key* findKey(const Key& root, const QStringList& path)
{
    // Walks one level per path part with a linear case-insensitive search; an empty path returns
    // the root, and the first missing part gives nullptr.
    const Key* k = &root;
    for (const QString& part : path) {
        auto it = std::find_if(k->keys.begin(), k->keys.end(),
                               [&](const NamedKey& nk) { return nk.name.compare(part, Qt::CaseInsensitive) == 0; });
        if (it == k->keys.end())
            return nullptr;
        k = &it->key;
    }
    return k;
}

Key* findKey(Key& root, const QStringList& path)
{
    // The non-const overload reuses the const walk; the cast only removes the const that was added
    // for the call, since the root passed in is non-const.
    return const_cast<Key*>(findKey(static_cast<const Key&>(root), path));
}

Key& makeKey(Key& root, const QStringList& path)
{
    // Existing levels are matched case-insensitively and keep their stored spelling, so writing
    // below "SERVERS\x" reuses a key stored as "servers".
    Key* k = &root;
    for (const QString& part : path) {
        auto it = std::find_if(k->keys.begin(), k->keys.end(),
                               [&](const NamedKey& nk) { return nk.name.compare(part, Qt::CaseInsensitive) == 0; });
        if (it == k->keys.end()) {
            auto pos = std::lower_bound(k->keys.begin(), k->keys.end(), part,
                                        [](const NamedKey& nk, const QString& n) { return lessName(nk.name, n); });
            // insert may reallocate the vector, so `it` is taken from insert's return value before
            // the walk descends into it.
            it = k->keys.insert(pos, NamedKey{part, Key{}});
        }
        k = &it->key;
    }
    return *k;
}

const Value* findValue(const Key& key, const QString& name)
{
    for (const auto& [n, v] : key.values)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

void setValue(Key& key, const QString& name, const Value& value)
{
    // An existing name keeps its stored spelling and only its value is replaced; a new name goes
    // to its sorted place.
    for (auto& [n, v] : key.values)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    auto pos =
        std::lower_bound(key.values.begin(), key.values.end(), name,
                         [](const std::pair<QString, Value>& p, const QString& n) { return lessName(p.first, n); });
    key.values.insert(pos, {name, value});
}

// --- JSON ---------------------------------------------------------------------------------

// A number of the file that is a whole number within the integer type's range. The range is
// checked before any conversion, so a huge, fractional or non-finite number is simply not an
// integer (it is kept as found and reads as a type mismatch).
bool fitsInt32(double d)
{
    // For example 42.0 fits, while 42.5 and 3e9 do not, and NaN or infinity fail the first test;
    // because the range is tested first, the qint32 conversion in keyFromJson always gets a value
    // in range.
    return std::isfinite(d) && d >= double(INT32_MIN) && d <= double(INT32_MAX) && d == std::trunc(d);
}

bool keyFromJson(const QJsonObject& obj, Key& key, int depth, QString& error)
{
    // The root object is depth 0, so objects at depths 0 through kMaxDepth are accepted.
    if (depth > kMaxDepth) {
        error = QStringLiteral("keys nested too deeply");
        return false;
    }
    const QJsonValue values = obj.value(QStringLiteral("values"));
    const QJsonValue keys = obj.value(QStringLiteral("keys"));
    // A missing "values" or "keys" member reads as an empty object; any other non-object kind
    // makes the whole file count as damaged.
    if ((!values.isUndefined() && !values.isObject()) || (!keys.isUndefined() && !keys.isObject())) {
        error = QStringLiteral("unexpected structure");
        return false;
    }
    const QJsonObject vo = values.toObject();
    for (auto it = vo.begin(); it != vo.end(); ++it) {
        // JSON member names are case-sensitive, so "Port" and "port" can both occur; the first met
        // in iteration order is kept, and the other is gone after the next save.
        if (findValue(key, it.key()))
            continue; // a second spelling of a name already held
        Value v;
        const QJsonValue j = it.value();
        if (j.isString()) {
            v.type = Value::String;
            v.s = j.toString();
        } else if (j.isBool()) {
            // A JSON boolean becomes the integer 0 or 1, and keyToJson writes it back as a number.
            v.type = Value::Int;
            v.i = j.toBool() ? 1 : 0;
        } else if (j.isDouble() && fitsInt32(j.toDouble())) {
            v.type = Value::Int;
            v.i = qint32(j.toDouble());
        } else {
            // Arrays, objects, null and numbers that are not qint32 integers are kept unchanged,
            // so a save writes them back as found, while typed reads of them fail as a type
            // mismatch.
            v.type = Value::Other;
            v.other = j;
        }
        setValue(key, it.key(), v);
    }
    const QJsonObject ko = keys.toObject();
    for (auto it = ko.begin(); it != ko.end(); ++it) {
        // A sub-key that is not an object makes the whole file count as damaged, unlike an odd
        // value, which is simply kept.
        if (!it.value().isObject()) {
            error = QStringLiteral("unexpected structure");
            return false;
        }
        // Same case-folded de-duplication as for values: a later spelling of an existing key name
        // is skipped together with all of its content.
        if (findKey(key, {it.key()}))
            continue;
        Key& child = makeKey(key, {it.key()});
        // Recursion stops at the first error; load() then discards the partly filled tree, because
        // it adopts the tree only when no problem was reported.
        if (!keyFromJson(it.value().toObject(), child, depth + 1, error))
            return false;
    }
    return true;
}

QJsonObject keyToJson(const Key& key)
{
    // QJsonObject keeps its members sorted by exact spelling, so the file's order can differ from
    // the case-insensitive order held in memory.
    QJsonObject values;
    for (const auto& [n, v] : key.values) {
        switch (v.type) {
        case Value::Int: values.insert(n, v.i); break;
        case Value::String: values.insert(n, v.s); break;
        case Value::Other: values.insert(n, v.other); break;
        }
    }
    QJsonObject keys;
    for (const NamedKey& nk : key.keys)
        keys.insert(nk.name, keyToJson(nk.key));
    QJsonObject obj;
    // Both members are written even when empty, so every level of the file has the same structure
    // that keyFromJson expects.
    obj.insert(QStringLiteral("values"), values);
    obj.insert(QStringLiteral("keys"), keys);
    return obj;
}

// Identity of the file on disk, to notice a write by another process.
struct FileStamp {
    bool exists = false;
    // Inode, size and modification time are combined: QSaveFile's rename gives the file a new
    // inode, and an in-place rewrite changes the size or the time.
    quint64 inode = 0, size = 0;
    qint64 mtimeSec = 0, mtimeNsec = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path)
{
    FileStamp f;
    struct stat st { };
    // A failing stat, for example a missing file or one without permission, leaves exists false
    // with zeroed fields, which load() takes as no file at all.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        f.exists = true;
        f.inode = st.st_ino;
        f.size = quint64(st.st_size);
        f.mtimeSec = st.st_mtim.tv_sec;
        f.mtimeNsec = st.st_mtim.tv_nsec;
    }
    return f;
}

// Writers of the same settings file, in this process or another, take turns: each holds an
// exclusive lock on the file's folder while it reads the file, applies its own changes and
// saves. Locking the folder leaves no lock file behind, and the lock goes with the process
// when it ends in any way.
class WriterLock {
public:
    explicit WriterLock(const QString& settingsPath)
    {
        const QByteArray dir = QFile::encodeName(QFileInfo(settingsPath).absolutePath());
        // O_DIRECTORY makes the open fail unless the path is a folder; O_CLOEXEC closes the
        // descriptor on exec, so a program started later does not inherit it or its lock.
        m_fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        int rc;
        // flock can be interrupted by a signal while it waits; EINTR is retried, so only a real
        // failure leaves the lock not held.
        do
            rc = ::flock(m_fd, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            // On failure the descriptor is closed and errno is kept in m_error for error().
            m_error = errno;
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~WriterLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    bool held() const { return m_fd >= 0; }
    QString error() const { return QString::fromLocal8Bit(std::strerror(m_error)); }

private:
    int m_fd = -1;
    int m_error = 0;
};

using Change = std::function<void(Key&)>;

} // namespace

// The state behind a SettingsStore, guarded by mutex. The mutex is recursive because public
// methods call helpers such as holds() that lock it again, and a WriteBatch keeps it locked while
// the writes in its scope lock it too.
struct SettingsStore::Impl {
    QString path;
    SecretBox secrets;
    mutable std::recursive_mutex mutex;
    Key root;
    // False while no file has been read and nothing has been written; keyExists() then reports
    // that no key exists at all.
    bool rootExists = false;
    // Stamp of the file as this store last loaded or saved it; refresh() reloads when the stamp on
    // disk differs.
    FileStamp stamp;
    bool loadedOnce = false;
    bool readOnly = false; // a damaged file could not be kept aside: never overwrite it
    bool toldDamaged = false;
    // Number of live WriteBatch objects; while it is above zero, refresh() does not reload and
    // change() leaves the flush to the outermost commit.
    int batchDepth = 0;
    // Set by any change inside the current batch, so a batch without writes commits without
    // touching the file.
    bool batchDirty = false;
    std::vector<Change> pending; // changes not yet in the file, in order
    // What this store last read or wrote for a value ("key\\path/name" in lower case; nullopt:
    // it was missing), secrets in plain text. Writing that same value again is no change of
    // this program's, so it does not overwrite what another program stored meanwhile.
    std::map<QString, std::optional<Value>> seen;
    QString lastError;

    explicit Impl(const QString& p)
        : path(p), secrets(QFileInfo(p).absolutePath() + QStringLiteral("/") + QFileInfo(p).completeBaseName()
                           + QStringLiteral(".key"))
    { }

    // Reads the file again when it changed on disk since it was last read or written.
    void refresh()
    {
        // Inside a batch the in-memory tree holds the batch's unflushed changes, and a reload
        // would replace them with the file's content.
        if (batchDepth > 0)
            return;
        const FileStamp now = stampOf(path);
        // The first call always loads, even when no file exists, so stamp and rootExists start
        // from what is on disk.
        if (loadedOnce && now == stamp)
            return;
        loadedOnce = true;
        load(now);
    }

    void load(const FileStamp& now)
    {
        // The stamp is the one taken before reading, so a write that lands during the read leaves
        // a different stamp on disk and causes another load later.
        stamp = now;
        // A missing file is not damage: the store is simply empty.
        if (!now.exists) {
            root = Key{};
            rootExists = false;
            return;
        }
        QString problem;
        QFile f(path);
        QByteArray bytes;
        if (!f.open(QIODevice::ReadOnly))
            problem = f.errorString();
        else if (f.size() > kMaxFileSize)
            problem = QStringLiteral("the file is larger than %1 bytes").arg(kMaxFileSize);
        else {
            bytes = f.readAll();
            if (f.error() != QFileDevice::NoError)
                problem = f.errorString();
        }
        f.close();
        Key parsed;
        if (problem.isEmpty()) {
            QJsonParseError pe;
            const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
            if (pe.error != QJsonParseError::NoError)
                problem = pe.errorString();
            else if (!doc.isObject())
                problem = QStringLiteral("unexpected structure");
            else
                keyFromJson(doc.object(), parsed, 0, problem);
        }
        if (problem.isEmpty()) {
            root = std::move(parsed);
            rootExists = true;
            // A good read clears readOnly, so once another program replaces a damaged file with a
            // readable one, it can be written again.
            readOnly = false;
            return;
        }
        keepDamagedAside(problem);
    }

    void keepDamagedAside(const QString& problem)
    {
        // The aside name adds the local time to the second in the form yyyyMMdd-HHmmss; a clash
        // adds -1, -2 and so on. The isSymLink test also counts a dangling link as taken, which
        // exists() alone would miss.
        const QString base = path + QStringLiteral(".damaged-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = base;
        for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
            aside = base + QStringLiteral("-%1").arg(n);
        QString text;
        if (QFile::rename(path, aside)) {
            // After the rename nothing is left at the path, so the stamp records a missing file
            // and the next save creates a new one.
            stamp = stampOf(path);
            readOnly = false;
            text = QStringLiteral("The settings file \"%1\" could not be read (%2). It has been kept as \"%3\"; "
                                  "the default settings are used.")
                       .arg(QDir::toNativeSeparators(path), problem, QDir::toNativeSeparators(aside));
        } else {
            // It stays where it is and is never overwritten in this session.
            readOnly = true;
            text = QStringLiteral("The settings file \"%1\" could not be read (%2) and could not be renamed. "
                                  "The default settings are used and no setting will be saved.")
                       .arg(QDir::toNativeSeparators(path), problem);
        }
        lastError = text;
        // The user is told only about the first problem of the session; later ones only update
        // lastError.
        if (!toldDamaged) {
            toldDamaged = true;
            interaction().warning(text);
        }
    }

    // Replaces every secret still held in plain text by its protected form.
    void protectPlainSecrets(Key& key)
    {
        for (auto& [n, v] : key.values)
            if (v.type == Value::String && !v.s.isEmpty() && SettingsStore::isSecretName(n)
                && !SecretBox::isProtected(v.s)) {
                bool ok = false;
                const QString prot = secrets.protect(v.s, &ok);
                if (ok)
                    v.s = prot;
            }
        for (NamedKey& nk : key.keys)
            protectPlainSecrets(nk.key);
    }

    bool save()
    {
        if (readOnly) {
            lastError = QStringLiteral("The settings file \"%1\" is damaged and is not overwritten.")
                            .arg(QDir::toNativeSeparators(path));
            return false;
        }
        // This runs before serializing, so a plain secret that came from the reloaded file is
        // encrypted by this save.
        protectPlainSecrets(root);
        QJsonObject obj = keyToJson(root);
        obj.insert(kFormatMarker, 1);
        const QByteArray bytes = QJsonDocument(obj).toJson(QJsonDocument::Indented);
        const QString dir = QFileInfo(path).absolutePath();
        // Only a newly made folder is limited to its owner (0700); an existing folder keeps its
        // permissions.
        if (!QFileInfo::exists(dir)) {
            if (!QDir().mkpath(dir)) {
                lastError = QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(dir));
                return false;
            }
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            lastError = QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), f.errorString());
            return false;
        }
        // 0600 is set on the temporary file before any bytes are written to it.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // fsync makes the temporary file's bytes durable before commit() renames it over the old
        // file; after a short write, a failed flush or a failed fsync the temporary file is
        // discarded and the old file stays.
        if (f.write(bytes) != bytes.size() || !f.flush() || ::fsync(f.handle()) != 0) {
            lastError = QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), f.errorString());
            f.cancelWriting();
            return false;
        }
        if (!f.commit()) {
            lastError = QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), f.errorString());
            return false;
        }
        // Recording the stamp of this store's own write keeps the next refresh() from reading the
        // file straight back.
        stamp = stampOf(path);
        lastError.clear();
        return true;
    }

    // Writes the pending changes: under the writer lock the file is read again, the changes are
    // applied to what it holds now (so values other writers stored meanwhile stay) and it is
    // saved. On failure the store shows the file as it is and the changes are dropped.
    bool flush()
    {
        std::vector<Change> changes;
        // The queue is taken out first, so it is empty afterwards whether this flush succeeds or
        // fails; failed changes are not retried.
        changes.swap(pending);
        const QString dir = QFileInfo(path).absolutePath();
        if (!QFileInfo::exists(dir)) {
            if (!QDir().mkpath(dir)) {
                lastError = QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(dir));
                // The in-memory tree still holds the unsaved changes, so it is reloaded from disk
                // and the noted values are dropped; that way the store keeps its former values
                // after a failed write.
                refreshNow();
                seen.clear();
                return false;
            }
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        // The lock is held until this function returns and covers the reload, the replay and the
        // save, so no other writer gets in between.
        WriterLock lock(path);
        if (!lock.held()) {
            lastError = QStringLiteral("Cannot lock the folder \"%1\" for writing: %2")
                            .arg(QDir::toNativeSeparators(dir), lock.error());
            refreshNow();
            seen.clear();
            return false;
        }
        // The file is reloaded whatever its stamp says, because another writer may have replaced
        // it without changing the stamp.
        refreshNow();
        // Copy of the freshly read tree, put back if the save fails.
        const Key onDisk = root;
        const bool existedOnDisk = rootExists;
        // Replaying each closure applies only what this store changed: if this store set Port and
        // another process set Charset meanwhile, the saved file holds both.
        for (const Change& c : changes)
            c(root);
        rootExists = true;
        if (save())
            return true;
        root = onDisk;
        rootExists = existedOnDisk;
        seen.clear(); // what was noted for the lost changes is not in the file
        return false;
    }

    // Reads the file now, whatever its stamp says (another writer may have replaced it within
    // the stamp's resolution).
    void refreshNow()
    {
        // Setting loadedOnce keeps the next refresh() from loading the file again when its stamp
        // has not changed.
        loadedOnce = true;
        load(stampOf(path));
    }

    // True when the value is stored already with this type and content (nothing to write).
    bool holds(const QStringList& keyPath, const QString& name, const Value& v)
    {
        std::lock_guard lock(mutex);
        // The store is reloaded first, so the comparison is made against the file as it is now.
        refresh();
        const Key* k = findKey(static_cast<const Key&>(root), keyPath);
        const Value* have = k ? findValue(*k, name) : nullptr;
        // A value of type Other never compares equal, so a write over a value of an unknown kind
        // always counts as a change.
        return have && have->type == v.type && have->type != Value::Other && have->i == v.i && have->s == v.s;
    }

    static QString seenKey(const QStringList& keyPath, const QString& name)
    {
        // For example, the sub-key path {servers, LocalHost} with the name Port gives
        // "servers\localhost/port"; lower case matches the store's case-insensitive names.
        return (keyPath.join(QLatin1Char('\\')) + QLatin1Char('/') + name).toLower();
    }
    void noteSeen(const QStringList& keyPath, const QString& name, const std::optional<Value>& v)
    {
        seen[seenKey(keyPath, name)] = v;
    }
    bool seenAs(const QStringList& keyPath, const QString& name, const Value& v) const
    {
        const auto it = seen.find(seenKey(keyPath, name));
        // A value noted as missing (nullopt) never matches, so writing a value that read as
        // missing is always carried out.
        return it != seen.end() && it->second && it->second->type == v.type && v.type != Value::Other
            && it->second->i == v.i && it->second->s == v.s;
    }

    // Runs a change: shown at once, written at once outside a batch, or at the end of the batch.
    bool change(Change mutate)
    {
        std::lock_guard lock(mutex);
        refresh();
        // The change is applied to the in-memory tree at once, so readers in this process see it
        // before any flush, and it is queued so flush() can replay it on the file's current
        // content.
        mutate(root);
        rootExists = true;
        pending.push_back(std::move(mutate));
        if (batchDepth > 0) {
            batchDirty = true;
            // Inside a batch, true only means the file is not known to be unwritable; commit()
            // gives the real outcome.
            return !readOnly;
        }
        return flush();
    }
};

// Nothing is read here; the first call that refreshes reads the file.
SettingsStore::SettingsStore(const QString& filePath) : d(std::make_unique<Impl>(filePath))
{ }

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/orvane/settings.json");
}

QString SettingsStore::filePath() const
{
    return d->path;
}

QString SettingsStore::keyFilePath() const
{
    return d->secrets.keyFilePath();
}

bool SettingsStore::isSecretName(const QString& name)
{
    return name.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("ProxyPass"), Qt::CaseInsensitive) == 0;
}

std::optional<QString> SettingsStore::readString(const QString& subKey, const QString& name) const
{
    std::lock_guard lock(d->mutex);
    d->refresh();
    const QStringList path = splitPath(subKey);
    const Key* k = findKey(d->root, path);
    const Value* v = k ? findValue(*k, name) : nullptr;
    if (!v) {
        // A missing value is noted as missing and reads as an empty text, not as a failure.
        d->noteSeen(path, name, std::nullopt);
        return QString();
    }
    if (v->type != Value::String) {
        // A value of another type is noted as it is, so a later string write under that name is
        // not mistaken for an unchanged value.
        d->noteSeen(path, name, *v);
        return std::nullopt;
    }
    Value shown = *v;
    if (isSecretName(name))
        shown.s = d->secrets.reveal(v->s);
    // Secrets are noted in plain text, so seenAs() in writeString compares the caller's plain text
    // without decrypting; reveal() returns a value without the protected form as it is.
    d->noteSeen(path, name, shown);
    return shown.s;
}

std::optional<qint32> SettingsStore::readInt(const QString& subKey, const QString& name) const
{
    std::lock_guard lock(d->mutex);
    d->refresh();
    const QStringList path = splitPath(subKey);
    const Key* k = findKey(d->root, path);
    const Value* v = k ? findValue(*k, name) : nullptr;
    // Every read is noted, missing or mistyped values included, so the next write of that name can
    // tell an unchanged value from a new one.
    d->noteSeen(path, name, v ? std::optional<Value>(*v) : std::nullopt);
    if (!v || v->type != Value::Int)
        return std::nullopt;
    return v->i;
}

std::optional<bool> SettingsStore::readBool(const QString& subKey, const QString& name) const
{
    const auto i = readInt(subKey, name);
    if (!i)
        return std::nullopt;
    // Any non-zero integer reads as true, for example a stored 2.
    return *i != 0;
}

bool SettingsStore::keyExists(const QString& subKey) const
{
    std::lock_guard lock(d->mutex);
    d->refresh();
    // The empty sub-key finds the root, which counts only after a file was read or something was
    // written.
    return d->rootExists && findKey(d->root, splitPath(subKey)) != nullptr;
}

bool SettingsStore::valueExists(const QString& subKey, const QString& name) const
{
    std::lock_guard lock(d->mutex);
    d->refresh();
    const Key* k = findKey(d->root, splitPath(subKey));
    return k && findValue(*k, name);
}

QStringList SettingsStore::subKeys(const QString& subKey) const
{
    std::lock_guard lock(d->mutex);
    d->refresh();
    QStringList out;
    if (const Key* k = findKey(d->root, splitPath(subKey)))
        for (const NamedKey& nk : k->keys)
            out << nk.name;
    return out;
}

QStringList SettingsStore::valueNames(const QString& subKey) const
{
    std::lock_guard lock(d->mutex);
    d->refresh();
    QStringList out;
    if (const Key* k = findKey(d->root, splitPath(subKey)))
        for (const auto& [n, v] : k->values)
            out << n;
    return out;
}

bool SettingsStore::writeString(const QString& subKey, const QString& name, const QString& value)
{
    const QStringList path = splitPath(subKey);
    Value plain;
    plain.type = Value::String;
    plain.s = value;
    {
        std::lock_guard lock(d->mutex);
        // When this store last read or wrote exactly this plain value, nothing is written, even if
        // another program has stored a different value since.
        if (d->seenAs(path, name, plain))
            return true;
    }
    Value v;
    v.type = Value::String;
    // Encryption happens before any change is made, so a failure leaves both the in-memory tree
    // and the file as they were.
    if (isSecretName(name)) {
        bool ok = false;
        v.s = d->secrets.protect(value, &ok);
        if (!ok) {
            std::lock_guard lock(d->mutex);
            d->lastError = QStringLiteral("No key file for the stored passwords could be made at \"%1\".")
                               .arg(QDir::toNativeSeparators(d->secrets.keyFilePath()));
            return false; // never stored readable
        }
    } else {
        v.s = value;
    }
    std::lock_guard lock(d->mutex);
    // The plain text is noted, not the encrypted form, in the same way readString notes it.
    d->noteSeen(path, name, plain);
    // Secrets skip this test and always go on to be written, since the stored ciphertext is not
    // compared with the new one.
    if (!isSecretName(name) && d->holds(path, name, v))
        return true;
    // The closure holds its own copies of the path, the name and the value, so flush() can replay
    // it later on a reloaded tree.
    return d->change([path, name, v](Key& root) { setValue(makeKey(root, path), name, v); });
}

bool SettingsStore::writeInt(const QString& subKey, const QString& name, qint32 value)
{
    Value v;
    v.type = Value::Int;
    v.i = value;
    const QStringList path = splitPath(subKey);
    std::lock_guard lock(d->mutex);
    if (d->seenAs(path, name, v))
        return true;
    d->noteSeen(path, name, v);
    if (d->holds(path, name, v))
        return true;
    return d->change([path, name, v](Key& root) { setValue(makeKey(root, path), name, v); });
}

bool SettingsStore::writeBool(const QString& subKey, const QString& name, bool value)
{
    return writeInt(subKey, name, value ? 1 : 0);
}

bool SettingsStore::deleteValue(const QString& subKey, const QString& name)
{
    const QStringList path = splitPath(subKey);
    std::lock_guard lock(d->mutex);
    d->refresh();
    // Every noted value is forgotten, so after a deletion each write goes through even when it
    // matches a value read earlier.
    d->seen.clear();
    // Deleting a value or key that is already absent succeeds without writing.
    if (!findKey(d->root, path) || !findValue(*findKey(d->root, path), name))
        return true;
    return d->change([path, name](Key& root) {
        // The key is looked up again in the tree the closure receives, because on replay that is a
        // freshly reloaded tree in which the key may no longer exist.
        Key* k = findKey(root, path);
        if (!k)
            return;
        auto& values = k->values;
        values.erase(std::remove_if(values.begin(), values.end(),
                                    [&](const auto& p) { return p.first.compare(name, Qt::CaseInsensitive) == 0; }),
                     values.end());
    });
}

bool SettingsStore::deleteKey(const QString& subKey)
{
    const QStringList path = splitPath(subKey);
    std::lock_guard lock(d->mutex);
    d->refresh();
    d->seen.clear();
    if (path.isEmpty()) {
        // The empty sub-key removes the settings file and the key file under the writer lock
        // instead of writing an empty file; queued changes of a running batch are dropped with
        // them.
        WriterLock writer(d->path);
        bool ok = true;
        for (const QString& f : {d->path, d->secrets.keyFilePath()})
            if (QFileInfo::exists(f) && !QFile::remove(f))
                ok = false;
        d->root = Key{};
        d->rootExists = false;
        d->batchDirty = false;
        d->pending.clear();
        d->stamp = stampOf(d->path);
        return ok;
    }
    if (!findKey(d->root, path))
        return true;
    return d->change([path](Key& root) {
        // path.mid(0, size - 1) is the parent's path; for a one-part path it is empty, which names
        // the root.
        Key* parent = findKey(root, path.mid(0, path.size() - 1));
        if (!parent)
            return;
        const QString& last = path.last();
        parent->keys.erase(
            std::remove_if(parent->keys.begin(), parent->keys.end(),
                           [&](const NamedKey& nk) { return nk.name.compare(last, Qt::CaseInsensitive) == 0; }),
            parent->keys.end());
    });
}

QString SettingsStore::lastError() const
{
    std::lock_guard lock(d->mutex);
    return d->lastError;
}

void SettingsStore::writeTogether(const std::function<void()>& writes)
{
    // The batch commits in its destructor, so a write failure is caught there and ignored, as
    // WriteSetting's rule asks.
    WriteBatch batch(*this);
    writes();
}

SettingsStore::WriteBatch::WriteBatch(SettingsStore& store) : m_store(store)
{
    Impl& d = *store.d;
    // The mutex is locked here and unlocked only in commit(), through the adopted unique_lock, so
    // other threads wait until the whole batch is done.
    d.mutex.lock();
    // The file is read here, before batchDepth rises; after that it is not read again until the
    // outermost commit flushes.
    d.refresh();
    // Only the outermost batch resets batchDirty; a nested batch joins its writes to the outer
    // one.
    if (d.batchDepth++ == 0)
        d.batchDirty = false;
}

SettingsStore::WriteBatch::~WriteBatch()
{
    if (!m_done) {
        try {
            commit();
        } catch (const OrvError&) {
            // WriteSetting's rule: a store that cannot be written keeps its former values.
        }
    }
}

void SettingsStore::WriteBatch::commit()
{
    // A second commit(), or the destructor after commit(), returns here and does not unlock the
    // mutex again.
    if (m_done)
        return;
    m_done = true;
    Impl& d = *m_store.d;
    // The unique_lock takes over the constructor's lock and releases it when commit() returns or
    // throws.
    std::unique_lock lock(d.mutex, std::adopt_lock);
    // A nested batch only gives back its lock; the outermost commit writes the file.
    if (--d.batchDepth > 0)
        return;
    if (!d.batchDirty)
        return;
    d.batchDirty = false;
    if (d.flush())
        return;
    // By this point flush() has reloaded the in-memory tree from disk; the exception carries the
    // reason.
    throw OrvError(d.lastError);
}

namespace {
SettingsStore* g_installed = nullptr;
}

SettingsStore& store()
{
    if (g_installed)
        return *g_installed;
    // A function-local static: it is built on the first call that finds no installed store, its
    // construction is thread-safe under C++ rules, and it lives until the program exits.
    static SettingsStore defaultStore(SettingsStore::defaultFilePath());
    return defaultStore;
}

void installStore(SettingsStore* s)
{
    // The caller keeps ownership of `s`, so it must outlive every use through store().
    g_installed = s;
}

} // namespace orv::settings
