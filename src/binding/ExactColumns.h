#pragma once
// Reading a column so that its value comes back bit for bit: floats through `col+0e0` (the
// text reads back as the same binary value, a negative zero included), texts and binaries as
// hexadecimal (bytes unchanged whatever the character set), BIT as a number, dates quoted.
// The pre-image, the undo data and the record snapshots all read rows this way.
#include <QString>

namespace orv::db {
class Query;
}

namespace orv::binding {

enum class ValueForm { Number, Float, Hex, Quoted };

// The form of a column of information_schema DATA_TYPE `dataType`.
ValueForm formOf(const QString& dataType);

// The expression that reads a column exactly.
QString exactExpression(const QString& column, ValueForm form, const QString& dataType);

// The literal that writes a value read by exactExpression back unchanged ("NULL" for NULL).
QString literalOf(const db::Query& q, int i, ValueForm form);

} // namespace orv::binding
