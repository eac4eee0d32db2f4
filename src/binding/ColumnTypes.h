#pragma once
// The columns of a table with what the server accepts in them, and the check every value
// passes before it is written into a script: a number in a numeric column, a whole number
// within the range of an integer column (signedness included), a finite value within the
// range of a FLOAT or DOUBLE, a text no longer than its column and made of characters the
// column's character set holds. A value that passes is written as a literal the server
// stores exactly (FLOAT and DOUBLE through db::sqlFloatLiteral/sqlDoubleLiteral), so no
// script the program builds makes the server refuse or adjust a value.
#include "binding/TableAliases.h"
#include <QString>
#include <optional>
#include <vector>

namespace orv::db {
class Connection;
}

namespace orv::binding {

struct ColumnType {
    enum class Kind { Integer, Float, Double, Decimal, Bit, Text, Binary, Other };
    QString name;
    QString dataType; // as the server names it: int, tinyint, float, varchar, ...
    Kind kind = Kind::Other;
    bool isUnsigned = false;
    bool nullable = false;
    qint64 charLength = -1;  // longest text in characters (-1: not a text column)
    qint64 octetLength = -1; // longest text in bytes
    QString charset;         // the column's character set
    int precision = 0;       // DECIMAL digits; BIT width
    int scale = 0;           // DECIMAL digits after the point

    bool isNumeric() const
    {
        return kind == Kind::Integer || kind == Kind::Float || kind == Kind::Double || kind == Kind::Decimal
            || kind == Kind::Bit;
    }
    // The smallest and largest value of an integer column ("0" and "4294967295" for INT
    // UNSIGNED). BIT(n) gives 0 .. 2^n-1.
    QString minimum() const;
    QString maximum() const;
};

// The columns of the table in table order. A table the server does not know raises the
// server's own error.
std::vector<ColumnType> columnTypes(db::Connection& conn, const TableRef& table);
// The column of that name (case ignored) or nullptr.
const ColumnType* findColumn(const std::vector<ColumnType>& columns, const QString& name);

// The column an editor named "ed"/"cb" + alias + column is bound to; std::nullopt when the
// name follows no alias or its table has no such column.
std::optional<ColumnType> columnOfEditor(db::Connection& conn, const QString& editorName, const QString& charactersDb);
// The value a mask picker writes when every bit is set: -1 in a signed column, the all-bits
// value of the column's width (255, 65535, 16777215, 4294967295, ...) in an unsigned one.
QString allBitsValue(const ColumnType& column);

// How a literal's quotes are written: It\'s (INSERT/REPLACE lists) or It''s (UPDATE).
enum class QuoteStyle { Backslash, Doubled };

// The literal of `text` in the column, or the reason it cannot be written (result.error).
// An empty text in a numeric or binary column is NULL when the column allows it and refused
// otherwise. `isNull` writes NULL (a stored NULL written back).
struct CheckedValue {
    QString sql;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
CheckedValue checkedLiteral(const ColumnType& column, const QString& text, QuoteStyle quotes, bool isNull = false);

// A whole number read exactly from a numeric text ("12", " -3 ", "1e3", "2.0E1"): std::nullopt
// when the text is no number, not whole, or beyond 64 bits.
struct ExactInteger {
    bool negative = false;
    unsigned long long magnitude = 0;
};
enum class IntegerReading { Ok, NotANumber, NotWhole, TooLarge };
IntegerReading readExactInteger(const QString& text, ExactInteger* out);

} // namespace orv::binding
