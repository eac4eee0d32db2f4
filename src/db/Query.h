#pragma once
#include "db/Connection.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct st_mysql_res;
struct st_mysql_stmt;

namespace orv::db {

// A cursor over the one result set of a statement. The whole result is fetched when the
// statement runs; next() steps through its rows. Values come as text: NULL is the empty text,
// numbers use "." whatever the locale. The statement runs as a prepared statement, so FLOAT
// and DOUBLE values arrive in their binary form and are given in the shortest text that
// converts back to the same value (ExactNumber.h): the server's own text form of a FLOAT has
// only six digits. Statements the server cannot prepare run as plain text.
class Query {
public:
    Query(Connection& conn, const QString& sql);
    ~Query();

    // Several SELECT statements sent together: one multi-statement text for all of them, so
    // they cost one round trip (plus switching multi-statements on and off again for it)
    // instead of two each. One cursor per statement, in order. They run as plain text, where
    // the server writes a FLOAT with six digits: select exact forms (`col+0e0`, HEX(col))
    // where values must come back exactly. A failing statement raises its error.
    static std::vector<std::unique_ptr<Query>> batch(Connection& conn, const QStringList& statements);
    // batch(), but a failing statement does not take the others with it: each statement gets
    // its cursor or its own error text. When the batch fails, the statements are sent again
    // one by one (a lost connection fails them all with its error, at once).
    struct Outcome {
        std::unique_ptr<Query> query; // nullptr when the statement failed
        QString error;
        unsigned code = 0; // the server's error number
    };
    static std::vector<Outcome> batchEach(Connection& conn, const QStringList& statements);
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    int fieldCount() const { return int(m_names.size()); }
    const QStringList& fieldNames() const { return m_names; }
    QString fieldName(int i) const { return m_names.at(i); }
    // Index of the field of that name, letter case ignored; -1 when there is none.
    int fieldIndex(const QString& name) const;
    quint64 rowCount() const;

    // Moves to the next row; false after the last one.
    bool next();
    bool isNull(int i) const;
    QString text(int i) const;
    QByteArray bytes(int i) const; // raw bytes of the value (UTF-8 text)
    const char* raw(int i, unsigned long* len) const;
    qint64 toInt64(int i) const; // 0 for NULL or a non-number
    bool isNull(const QString& name) const { return isNull(requireIndex(name)); }
    QString text(const QString& name) const { return text(requireIndex(name)); }
    qint64 toInt64(const QString& name) const { return toInt64(requireIndex(name)); }
    // Numeric column types (the binding writes them unquoted).
    bool isNumericField(int i) const;
    // FLOAT or DOUBLE columns.
    bool isFloatField(int i) const;
    // Columns of the binary character set (BLOB, VARBINARY, BINARY, BIT).
    bool isBinaryField(int i) const;
    // Column i holds a FLOAT column's value selected as a DOUBLE (`col+0e0`, which plain text
    // carries exactly): from now on its values are given as the float's shortest text, as a
    // prepared FLOAT column's are, and it counts as a FLOAT field. Call it before next().
    void presentAsFloat(int i);
    // presentAsFloat() for every field of one of these names (case ignored).
    void presentAsFloat(const QStringList& names);

private:
    Query() = default;
    int requireIndex(const QString& name) const;
    bool runPrepared(Connection& conn, const QByteArray& sql);
    void runText(Connection& conn, const QByteArray& sql);
    void takeFields(st_mysql_res* meta);
    bool fetchPrepared();

    struct Prepared;
    std::unique_ptr<Prepared> m_prep;

    st_mysql_res* m_res = nullptr;
    char** m_row = nullptr;
    unsigned long* m_lengths = nullptr;
    QStringList m_names;
    std::vector<int> m_types;
    std::vector<unsigned> m_flags;
    std::vector<unsigned> m_charsets;
    std::vector<char> m_asFloat;          // presentAsFloat() columns
    std::vector<QByteArray> m_floatTexts; // their shortest texts in the current row (plain text)
    bool m_anyAsFloat = false;
};

} // namespace orv::db
