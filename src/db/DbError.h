#pragma once
#include <QString>
#include <stdexcept>

namespace orv::db {

// A failure reported by the database layer. what() carries the server's (or the client
// library's) own error text, unchanged, so that it can be shown to the user as it stands.
class DbError : public std::runtime_error {
public:
    DbError(const QString& text, unsigned code = 0) : std::runtime_error(text.toStdString()), m_text(text), m_code(code)
    { }
    const QString& text() const { return m_text; }
    unsigned code() const { return m_code; }

private:
    QString m_text;
    unsigned m_code;
};

} // namespace orv::db
