/*
 * Encrypts short secrets such as stored passwords with a libsodium secret box keyed by a per-user
 * key file, and tags data blobs with a keyed hash under the same key. protect makes the key on
 * first use, setting a damaged one aside, and returns "enc:v1:" plus base64 of the nonce followed
 * by MAC and ciphertext; reveal reverses it and passes unprefixed text through unchanged. fileTag
 * may create a missing key but never replaces a damaged one, while reveal and checkFileTag only
 * read it. Key copies live in a Key that wipes its bytes on scope exit, and failures return an
 * empty result.
 */
#include "settings/Secrets.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QDir>

#include <sodium.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::settings {

namespace {

const QString kPrefix = QStringLiteral("enc:v1:");
constexpr int kKeySize = crypto_secretbox_KEYBYTES;

bool sodiumReady()
{
    // sodium_init runs once; each entry point that uses the library checks this result first.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Holds the key and wipes it when it goes out of scope.
struct Key {
    unsigned char bytes[kKeySize];
    bool valid = false;
    Key() { sodium_memzero(bytes, sizeof bytes); }
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
};

enum class KeyState { Missing, Damaged, Ok };

// Reads the key file without following a link; a file other users can read is made private.
KeyState readKey(const QString& path, Key& key)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes a symbolic link at the key path fail to open, so it counts as Damaged
    // rather than Missing.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? KeyState::Missing : KeyState::Damaged;
    struct stat st { };
    KeyState state = KeyState::Damaged;
    // Only a regular file owned by the effective user and exactly kKeySize bytes long is accepted;
    // anything else is Damaged.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size == kKeySize) {
        if ((st.st_mode & 077) != 0)
            ::fchmod(fd, S_IRUSR | S_IWUSR);
        ssize_t got = 0;
        // Loops over short reads and retries on EINTR; an early end of file leaves got short and
        // the state Damaged.
        while (got < kKeySize) {
            const ssize_t n = ::read(fd, key.bytes + got, kKeySize - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        if (got == kKeySize) {
            key.valid = true;
            state = KeyState::Ok;
        }
    }
    ::close(fd);
    return state;
}

// Creates the key file atomically: a private temporary file is written in full and then linked
// to the final name, which fails when another process created the key first (its key is then
// used). Returns false when no key file can be made.
bool createKey(const QString& path, Key& key)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(dir)) {
        if (!QDir().mkpath(dir))
            return false;
        // Only a folder made here gets owner-only permissions; an existing folder keeps its own.
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Temporary files of a first write that was killed before it linked its key: their
    // process is gone, so nobody will ever finish them.
    const QString stem = QFileInfo(path).fileName() + QStringLiteral(".tmp-");
    for (const QString& name :
         QDir(dir).entryList({stem + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        bool isPid = false;
        const qint64 pid = name.mid(stem.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&isPid);
        // Signal 0 only probes for the process; ESRCH means it no longer exists, so
        // "<key>.tmp-4242-<n>" is removed only when process 4242 is gone, never for this process's
        // own files.
        if (isPid && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(QDir(dir).filePath(name));
    }
    randombytes_buf(key.bytes, kKeySize);
    // The pid in the name lets the cleanup above tell a dead writer's file from a live one; the
    // random part keeps two calls apart.
    const QString tmp = path + QStringLiteral(".tmp-%1-%2").arg(::getpid()).arg(randombytes_random());
    const QByteArray tmpName = QFile::encodeName(tmp);
    const QByteArray finalName = QFile::encodeName(path);
    // O_EXCL fails instead of reusing an existing file, and the mode makes it owner-only from
    // creation.
    const int fd = ::open(tmpName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    ssize_t put = 0;
    while (put < kKeySize) {
        const ssize_t n = ::write(fd, key.bytes + put, kKeySize - put);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        put += n;
    }
    // fsync before linking means the final name never points at a key that is only partly on disk.
    const bool written = put == kKeySize && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(tmpName.constData());
        return false;
    }
    // link fails with EEXIST when the final name exists, so only one process's key ever takes it.
    if (::link(tmpName.constData(), finalName.constData()) == 0) {
        ::unlink(tmpName.constData());
        return true;
    }
    const int linkError = errno;
    if (linkError == EEXIST) {
        ::unlink(tmpName.constData());
        // Another process won; its key replaces the one generated here so both encrypt under the
        // same key.
        Key theirs;
        if (readKey(path, theirs) != KeyState::Ok)
            return false;
        memcpy(key.bytes, theirs.bytes, kKeySize);
        return true;
    }
    // A file system without hard links: rename, unless a key appeared meanwhile.
    struct stat st { };
    // lstat failing means no entry exists yet; without that check rename would replace a key that
    // appeared meanwhile.
    if (::lstat(finalName.constData(), &st) != 0 && ::rename(tmpName.constData(), finalName.constData()) == 0)
        return true;
    ::unlink(tmpName.constData());
    return false;
}

} // namespace

SecretBox::SecretBox(const QString& keyFilePath) : m_keyFile(keyFilePath)
{ }

bool SecretBox::isProtected(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

QString SecretBox::protect(const QString& plain, bool* ok)
{
    if (ok)
        *ok = false;
    // Empty input is success with empty output, without reading or creating any key.
    if (plain.isEmpty()) {
        if (ok)
            *ok = true;
        return QString();
    }
    if (!sodiumReady())
        return QString();
    Key key;
    const KeyState state = readKey(m_keyFile, key);
    if (state != KeyState::Ok) {
        if (state == KeyState::Damaged) {
            // Nothing can be decrypted with it any more; keep it aside rather than destroy it.
            const QString aside = m_keyFile + QStringLiteral(".damaged-")
                + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
            // If the damaged file cannot be moved aside, protect fails instead of making a new
            // key.
            if (!QFile::rename(m_keyFile, aside))
                return QString();
        }
        if (!createKey(m_keyFile, key))
            return QString();
    }
    QByteArray message = plain.toUtf8();
    // Box layout: nonce first, then the MAC and ciphertext written by crypto_secretbox_easy; a
    // 5-byte message needs 24 + 16 + 5 = 45 bytes.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), out, key.bytes);
    sodium_memzero(message.data(), message.size());
    if (ok)
        *ok = true;
    return kPrefix + QString::fromLatin1(box.toBase64());
}

namespace {

constexpr char kFileTagContext[] = "orvane file tag v1\n";

QByteArray tagWith(const Key& key, const QByteArray& data)
{
    QByteArray tag(crypto_generichash_BYTES, '\0');
    crypto_generichash_state st;
    // The key makes the hash a MAC, and the context text hashed first keeps these tags apart from
    // any other hash made with the same key.
    crypto_generichash_init(&st, key.bytes, kKeySize, size_t(tag.size()));
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(kFileTagContext), sizeof kFileTagContext - 1);
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(data.constData()),
                              static_cast<unsigned long long>(data.size()));
    crypto_generichash_final(&st, reinterpret_cast<unsigned char*>(tag.data()), size_t(tag.size()));
    return tag;
}

} // namespace

QByteArray SecretBox::fileTag(const QByteArray& data)
{
    if (!sodiumReady())
        return QByteArray();
    Key key;
    if (readKey(m_keyFile, key) != KeyState::Ok) {
        // A damaged key is not replaced here: the stored passwords may still need it set aside.
        if (QFile::exists(m_keyFile) || !createKey(m_keyFile, key))
            return QByteArray();
    }
    return tagWith(key, data);
}

bool SecretBox::checkFileTag(const QByteArray& data, const QByteArray& tag) const
{
    if (!sodiumReady() || tag.size() != crypto_generichash_BYTES)
        return false;
    Key key;
    if (readKey(m_keyFile, key) != KeyState::Ok)
        return false;
    const QByteArray expected = tagWith(key, data);
    // sodium_memcmp compares in constant time, so the time taken does not depend on how many bytes
    // matched.
    return sodium_memcmp(expected.constData(), tag.constData(), size_t(tag.size())) == 0;
}

QString SecretBox::reveal(const QString& stored) const
{
    // Text without the prefix is taken as plain and returned unchanged.
    if (!isProtected(stored))
        return stored;
    if (!sodiumReady())
        return QString();
    const auto decoded =
        QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QString();
    const QByteArray& box = *decoded;
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Anything shorter than nonce plus MAC cannot be a box; a box of exactly that size opens to an
    // empty text.
    if (box.size() < overhead)
        return QString();
    Key key;
    if (readKey(m_keyFile, key) != KeyState::Ok)
        return QString();
    QByteArray plain(box.size() - overhead, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(box.constData());
    // Opening fails when the key differs from the one that sealed the box or any byte was altered,
    // and then an empty text is returned.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), in + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), in,
                                   key.bytes)
        != 0)
        return QString();
    QString text = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), plain.size());
    return text;
}

} // namespace orv::settings
