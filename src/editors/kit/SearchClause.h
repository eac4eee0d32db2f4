#pragma once
// The pieces every search page builds its WHERE clause from, without widgets:
//   - SearchClause chains the filters in their fixed order: the first begins with "WHERE ",
//     each further one is appended with " AND ";
//   - idListOrRange: an id filter holding "-" is a range split at the first "-", otherwise a
//     comma-separated list (one id is a list of one); inList: a list only;
//   - equalTo / flagsCondition: one number, or flags that must be equal or contain every bit;
//   - localizedLike: a name searched in the table and in the selected locale's column, as a
//     safe pattern (db::likePattern);
//   - idsOfQuery: a sub-query's first column joined by commas, to filter by the records
//     another table links to.
// Numeric filter values are checked and written back from the numbers they hold
// (NumericFilter.h): a value that is not a number, list or range raises OrvError naming the
// filter (`field`, as the user knows it) before anything reaches the server. An empty value
// gives an empty condition, so `addIf(value, piece(value))` adds nothing for it.
#include <QString>
#include <optional>

namespace orv::db {
class Connection;
}

namespace orv::editors {

class SearchClause {
public:
    // Appends one filter, the same text whether it comes first or not.
    SearchClause& add(const QString& condition);
    // Appends one filter written one way as the first and another way as a further one.
    SearchClause& add(const QString& first, const QString& further);
    // Appends the filter only when `value` is not empty.
    SearchClause& addIf(const QString& value, const QString& condition);

    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

private:
    QString m_text;
};

// "(c >= low) AND (c <= high)" for "low-high", otherwise "(c <inWord> (list))".
QString idListOrRange(const QString& column, const QString& field, const QString& text,
                      const QString& inWord = QStringLiteral("in"));
// "(c=value)" for one number.
QString equalTo(const QString& column, const QString& field, const QString& value);
// "(c IN (ids))" for a comma list of numbers (a range is refused).
QString inList(const QString& column, const QString& field, const QString& ids);
// "(c=value)" when exact, "(c & value = value)" when every bit must be contained; the value is
// a number of 0 or more.
QString flagsCondition(const QString& column, const QString& field, const QString& value, bool exact);

// A name filter over a column and its localized twin. The first filter of a clause has no
// blank before OR, a further one has:
//   first   "((c LIKE p)OR (lc LIKE p))"
//   further "((c LIKE p) OR (lc LIKE p))"
struct LikeFilter {
    QString first;
    QString further;
};
LikeFilter localizedLike(const QString& column, const QString& localizedColumn, const QString& text);

// The values of the query's first column joined by commas, in row order; nullopt when it
// returned no row.
std::optional<QString> idsOfQuery(db::Connection& conn, const QString& sql);

// The text read as an integer; `none` when it is empty or no integer.
int integerOr(const QString& text, int none);
// The same for the whole range of the columns filtered (an unsigned 32-bit flag mask reaches
// 4294967295).
qint64 wholeNumberOr(const QString& text, qint64 none);

} // namespace orv::editors
