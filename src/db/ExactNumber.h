#pragma once
// Exact text forms of FLOAT and DOUBLE values.
//
// The server's text form of a FLOAT keeps only six significant digits (16777216 reads as
// 16777200), so values are read in their binary form and shown in the shortest decimal text
// that converts back to the very same value: the shortest for a float32 in FLOAT columns,
// for a double in DOUBLE columns. Written back into a statement, such a text must again give
// the same bits; sqlFloatLiteral/sqlDoubleLiteral choose a literal that does.
#include <QByteArray>
#include <QString>
#include <optional>

namespace orv::db {

// Shortest round-trip text: plain decimal for exponents -5..14 ("16777216", "-10007.74",
// "0.12345679", "-0"), otherwise a mantissa with "E" and the exponent ("1E-7",
// "3.4028235E38"). Infinities and NaN give "inf", "-inf", "nan".
QByteArray shortestFloat(float value);
QByteArray shortestDouble(double value);

// The float32 / double that a numeric text means (the nearest one); std::nullopt when the
// text is no number in the C sense or lies outside the type's range.
std::optional<float> parseFloat(const QString& text);
std::optional<double> parseDouble(const QString& text);

// A literal that the server stores as exactly parseFloat(text) in a FLOAT column: the text
// as typed when the server's reading (decimal -> double -> float, clamped at the float range)
// gives that value, otherwise the exact value's shortest double form. A negative zero gets an
// exponent ("-0E0"), since "-0" is the integer 0 to the server. std::nullopt as parseFloat.
std::optional<QString> sqlFloatLiteral(const QString& text);
// The same for DOUBLE columns.
std::optional<QString> sqlDoubleLiteral(const QString& text);

} // namespace orv::db
