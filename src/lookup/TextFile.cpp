/*
 * Helpers for the small outside text files: locating a file by name regardless of letter case,
 * decoding bytes as UTF-8 with a per-byte Latin-1 fallback, splitting the text into lines, and
 * strict decimal parsing. readTextLines chains the decoder and the splitter, and parseInt32
 * narrows the result of parseInt64.
 */
#include "lookup/TextFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace orv::lookup {

QString findFileIgnoringCase(const QString& dir, const QString& fileName)
{
    if (dir.isEmpty() || fileName.isEmpty())
        return QString();
    const QString exact = QDir(dir).filePath(fileName);
    // The exact name is checked first so the directory is listed only when it fails.
    if (QFileInfo(exact).isFile())
        return exact;
    const QDir d(dir);
    if (!d.exists())
        return QString();
    // Hidden and system files are included; the first match in the listing order wins.
    const QStringList entries = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries) {
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    }
    return QString();
}

QString decodeUtf8OrLatin1(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        i = 3;
    QString out;
    // Each byte gives at most one UTF-16 unit, and a 4-byte sequence gives two, so n - i units is
    // an upper bound.
    out.reserve(n - i);
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            out.append(QChar(c));
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // Lead bytes C0, C1 and F5 to FF, and stray continuation bytes 80 to BF, leave len at 0
        // and fall to the Latin-1 case.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
            min = 0x10000;
        }
        // A sequence cut off by the end of the data is rejected too.
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Rejects overlong forms, values above U+10FFFF and surrogate code points; E0 80 80
        // decodes to 0, below the 0x800 minimum, so each of its three bytes becomes a Latin-1
        // character.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        // Only the lead byte is consumed and the bytes after it are examined again, so E9 41 gives
        // "é" then "A".
        if (!ok) {
            out.append(QChar(c)); // Latin-1
            ++i;
            continue;
        }
        // Code points above U+FFFF are stored as a surrogate pair.
        if (cp >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += len;
    }
    return out;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        // "a\r\nb\n\nc" gives "a", "b", "" and "c"; an empty line between two breaks is kept.
        lines.append(text.mid(start, i - start));
        // CR directly followed by LF counts as one break, not two.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last break forms the final line; a trailing break adds nothing and empty text
    // gives no lines at all.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

std::optional<QStringList> readTextLines(const QString& path)
{
    QFile f(path);
    // nullopt only when opening fails; an empty file gives an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return splitLines(decodeUtf8OrLatin1(f.readAll()));
}

std::optional<qint64> parseInt64(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only spaces are skipped, not tabs; trailing spaces reach the digit loop and make the text
    // invalid.
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Empty text, blanks only or a lone sign give nullopt.
    if (i >= n)
        return std::nullopt;
    // Accumulated as a negative number so that the smallest value fits too.
    qint64 value = 0;
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const int digit = c.unicode() - '0';
        // Guards value * 10 - digit against overflow: with value -922337203685477580, digit 8
        // passes because (kMin + 8) / 10 equals it and yields kMin, while digit 9 fails because
        // (kMin + 9) / 10 rounds toward zero to -922337203685477579.
        if (value < (kMin + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // kMin has no positive counterpart, so "9223372036854775808" is rejected while
        // "-9223372036854775808" is accepted.
        if (value == kMin)
            return std::nullopt;
        value = -value;
    }
    return value;
}

std::optional<qint32> parseInt32(const QString& text)
{
    const std::optional<qint64> v = parseInt64(text);
    // "2147483648" gives nullopt while "-2147483648" fits.
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*v);
}

QString notAnIntegerText(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

} // namespace orv::lookup
