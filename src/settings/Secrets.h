#pragma once
// Protection of the passwords kept in the settings store: libsodium's crypto_secretbox under a
// random per-user key. The key (32 bytes) lives in a key file beside the settings file, readable
// only by the user (mode 0600), created atomically the first time a secret is written.
// A protected value is the text "enc:v1:" + base64(nonce + ciphertext).
#include <QString>

namespace orv::settings {

class SecretBox {
public:
    explicit SecretBox(const QString& keyFilePath);

    static bool isProtected(const QString& stored);

    // The protected form of `plain` (an empty text stays empty). Creates the key file when
    // needed; when no key can be had, *ok is set to false and an empty text is returned.
    QString protect(const QString& plain, bool* ok = nullptr);

    // The plain text of a stored value: a plain (unprotected) value is returned as it is; a
    // protected value that cannot be decrypted (key file missing or damaged, value altered)
    // gives an empty text.
    QString reveal(const QString& stored) const;

    QString keyFilePath() const { return m_keyFile; }

    // A keyed digest of the program's own files (undo data, journals): BLAKE2b under the
    // per-user key, so a file edited, truncated or written by someone else is told apart.
    // Creates the key file when needed; empty when no key can be had.
    QByteArray fileTag(const QByteArray& data);
    // True when `tag` is fileTag(data) under the key there is (false without a key).
    bool checkFileTag(const QByteArray& data, const QByteArray& tag) const;

private:
    QString m_keyFile;
};

} // namespace orv::settings
