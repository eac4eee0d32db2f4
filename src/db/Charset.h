#pragma once
// The character sets a connection can talk in. Statements are encoded in the chosen set
// before they are sent; results always come back as utf8mb4 (the connection asks the server
// for that), so reading never loses a character. A character that the chosen set cannot
// carry is refused before anything is sent, never replaced by "?".
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::db {

class ConnectionCharset {
public:
    // The set of that name (case and surrounding blanks ignored): utf8mb4, utf8, utf8mb3,
    // latin1 (the server's latin1 is Windows-1252) or cp1251; an empty name is utf8mb4.
    // std::nullopt for any other name.
    static std::optional<ConnectionCharset> byName(const QString& name);
    static QStringList supportedNames();

    const QString& name() const { return m_name; }
    // The text in this set. On a character the set cannot carry, std::nullopt and *bad
    // holds that character.
    std::optional<QByteArray> encode(const QString& text, QString* bad = nullptr) const;

private:
    enum class Kind { Utf8mb4, Utf8mb3, Latin1, Cp1251 };
    ConnectionCharset(Kind kind, const QString& name) : m_kind(kind), m_name(name) { }
    Kind m_kind;
    QString m_name;
};

} // namespace orv::db
