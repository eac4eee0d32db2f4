#pragma once
// Reading the program's small outside text files (CSV lookup lists, the used-spells file):
// file names matched without regard to letter case, text decoded as UTF-8 with every byte that
// is not part of a valid UTF-8 sequence taken as Latin-1, lines split at CR LF, LF or CR.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::lookup {

// The path of the file `fileName` in `dir`: the exact name when it exists, otherwise the first
// entry whose name equals it ignoring letter case; empty when there is none.
QString findFileIgnoringCase(const QString& dir, const QString& fileName);

// UTF-8 decoding where each byte that does not belong to a well-formed UTF-8 sequence stands
// for the Latin-1 character of its value. A leading UTF-8 byte-order mark is dropped.
QString decodeUtf8OrLatin1(const QByteArray& bytes);

// Splits text into lines at CR LF, LF and CR; a line break at the very end does not start a
// further (empty) line.
QStringList splitLines(const QString& text);

// The lines of a text file; std::nullopt when the file cannot be opened.
std::optional<QStringList> readTextLines(const QString& path);

// Decimal integer as a 32-bit signed value: leading blanks and a sign allowed, nothing after
// the digits. std::nullopt when the text is not such a number or does not fit.
std::optional<qint32> parseInt32(const QString& text);

// The same for a 64-bit signed value.
std::optional<qint64> parseInt64(const QString& text);

// The conversion error of a text that is not an integer: "'%s' is not a valid integer value".
QString notAnIntegerText(const QString& text);

} // namespace orv::lookup
