/*
 * Encodes outgoing statement text into the connection's character set and names the sets a
 * connection accepts. byName normalises a name into a ConnectionCharset. encode then does one of
 * two things. For the UTF-8 kinds it hands the text to Qt's UTF-8 encoder, after refusing anything
 * outside the Basic Multilingual Plane for utf8mb3. For a single-byte set it maps each UTF-16 unit
 * through a reverse table built once from the tables below. The first character that cannot be
 * carried stops the encoding and is reported.
 */
#include "db/Charset.h"
#include <QHash>

namespace orv::db {

namespace {

// Unicode of the bytes 0x80..0xFF; 0 where the set has no character.
const char16_t kLatin1High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// One entry per byte 0x80..0xFF, index i standing for byte 0x80 + i; a 0 entry is a byte with no
// character and gets no reverse mapping.
const char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Unicode -> byte of a single-byte set whose bytes below 0x80 are ASCII.
QHash<char16_t, char> reverse(const char16_t* high, int count, int first)
{
    // Code points 0x80 + first .. 0xFF map to the byte of the same value, then the count table
    // entries map to bytes 0x80 onward; a nonzero entry repeating a key overwrites it. For latin1,
    // first 32 gives identity for U+00A0..U+00FF and the 32 entries cover bytes 0x80..0x9F; for
    // cp1251, first 128 leaves no identity part.
    QHash<char16_t, char> out;
    for (int i = first; i < 0x80; ++i)
        out.insert(char16_t(0x80 + i), char(0x80 + i)); // identity part (latin1's A0..FF)
    for (int i = 0; i < count; ++i)
        if (high[i])
            out.insert(high[i], char(0x80 + i));
    return out;
}

const QHash<char16_t, char>& latin1Map()
{
    // Built on first use and kept for the life of the process; a function-local static is
    // initialised once even when threads race to it.
    static const QHash<char16_t, char> m = reverse(kLatin1High, 32, 32);
    return m;
}

const QHash<char16_t, char>& cp1251Map()
{
    static const QHash<char16_t, char> m = reverse(kCp1251High, 128, 128);
    return m;
}

} // namespace

std::optional<ConnectionCharset> ConnectionCharset::byName(const QString& name)
{
    const QString n = name.trimmed().toLower();
    // Only the normalised name is compared, so " UTF8MB4 " and the empty name both give utf8mb4
    // with its canonical name; the other sets keep the normalised name, so "UTF8" is named "utf8",
    // not utf8mb3.
    if (n.isEmpty() || n == QLatin1String("utf8mb4"))
        return ConnectionCharset(Kind::Utf8mb4, QStringLiteral("utf8mb4"));
    if (n == QLatin1String("utf8") || n == QLatin1String("utf8mb3"))
        return ConnectionCharset(Kind::Utf8mb3, n);
    if (n == QLatin1String("latin1"))
        return ConnectionCharset(Kind::Latin1, n);
    if (n == QLatin1String("cp1251"))
        return ConnectionCharset(Kind::Cp1251, n);
    return std::nullopt;
}

QStringList ConnectionCharset::supportedNames()
{
    return {QStringLiteral("utf8mb4"), QStringLiteral("utf8"), QStringLiteral("utf8mb3"), QStringLiteral("latin1"),
            QStringLiteral("cp1251")};
}

std::optional<QByteArray> ConnectionCharset::encode(const QString& text, QString* bad) const
{
    // utf8mb4 carries every character, so this branch never fails and never touches *bad.
    if (m_kind == Kind::Utf8mb4)
        return text.toUtf8();
    if (m_kind == Kind::Utf8mb3) {
        // Three bytes at most per character: nothing outside the Basic Multilingual Plane.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A high surrogate with its partner is a character above U+FFFF, which needs four
            // UTF-8 bytes; a lone surrogate is refused too. For U+1F600, *bad gets both of its
            // units.
            if (text.at(i).isSurrogate()) {
                if (bad)
                    *bad = text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1);
                return std::nullopt;
            }
        }
        return text.toUtf8();
    }
    // Every kind but the two UTF-8 ones is single-byte, so the reserve of one byte per UTF-16 unit
    // is exactly the output size on success.
    const QHash<char16_t, char>& map = m_kind == Kind::Latin1 ? latin1Map() : cp1251Map();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // ASCII is not in the maps and passes straight through.
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        const auto it = map.constFind(c);
        // Stops at the first unmapped unit and returns nothing partial. Example in latin1: U+00E9
        // is found through the identity part and becomes byte 0xE9.
        if (it == map.cend()) {
            if (bad)
                *bad = text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1);
            return std::nullopt;
        }
        out += it.value();
    }
    return out;
}

} // namespace orv::db
