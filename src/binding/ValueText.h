#pragma once
// The value rules shared by every binding operation and script builder: what counts as a
// number, how game texts mark line breaks, and how an editor's text is written into SQL.
#include <QString>
#include <QStringView>

namespace orv::binding {

// True when the whole text is blanks, an optional sign, a mantissa (digits with an optional
// "." and more digits; ".5", "5." and a lone "." qualify), an optional exponent ("E"/"e",
// optional sign, zero or more digits) and blanks. Blanks are the space character only; the
// decimal separator is always ".". The empty text and blanks alone are not numeric.
bool isNumericText(QStringView text);

// True for a number the server reads as one: digits in the mantissa, digits after an
// exponent mark, finite as a double ("." "+." "1e" and "1e999" are not, though
// isNumericText holds for them).
bool isSqlNumber(const QString& text);

// Game texts mark line breaks with "$B"; editors show CR LF. Both replace every occurrence,
// case-sensitively, in one left-to-right pass.
QString decodeLineBreaks(const QString& text);
QString encodeLineBreaks(const QString& text);

// The literal form of UPDATE statements: single-quoted, every single quote and every
// backslash doubled (It's -> 'It''s'); a NUL character is written as \0 so it cannot end the
// statement text early. INSERT and REPLACE lists use db::stringLiteral (It's -> 'It\'s').
QString updateLiteral(const QString& text);

// How a value is written into an INSERT or REPLACE list or a full script: a numeric text in a
// numeric column exactly as typed, blanks included; anything else as db::stringLiteral.
// Text columns are always quoted, so a name like "007" or "1e3" is stored as written.
QString insertValue(const QString& text, bool numericColumn);
// The same for UPDATE statements (updateLiteral instead of db::stringLiteral).
QString updateValue(const QString& text, bool numericColumn);

// A key value as it goes into a key condition: a number (isSqlNumber) exactly as typed. Any other
// text would put the user's words into the statement as SQL, so it is refused with an
// OrvError naming the value (every key column of the program's tables is numeric).
QString keyValueSql(const QString& keyText);

} // namespace orv::binding
