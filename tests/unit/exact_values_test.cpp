// Exact values without a server: the shortest text of FLOAT and DOUBLE values and the literal
// written for them, whole numbers read exactly, the check of a value against its column type,
// and the character sets a connection can send.
#include "binding/ColumnTypes.h"
#include "binding/ValueText.h"
#include "db/Charset.h"
#include "db/Connection.h"
#include "db/ExactNumber.h"
#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace orv;
using namespace orv::binding;

// gtest calls this overload when it prints a QString in a failure message, so a mismatch shows as
// quoted text.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Copies the float's bytes into a 32-bit integer with memcpy, so that two floats can be compared
// bit for bit; this also tells -0.0 from 0.0, which compare equal as floats.
quint32 bitsOf(float f)
{
    quint32 b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Does the reverse of bitsOf: it turns a bit pattern back into the float it encodes, including
// subnormal patterns.
float floatOf(quint32 b)
{
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

// What the server stores in a FLOAT column for a literal: it reads the literal as a double,
// refuses one beyond the float range and rounds the rest to float.
std::optional<float> serverStoresFloat(const QString& literal)
{
    // strtod reads as much of the trimmed text as it can and ignores the rest, since no end
    // pointer is asked for.
    const double d = std::strtod(literal.trimmed().toStdString().c_str(), nullptr);
    // The double is compared before it is rounded. "3.4028235E38" reads as a double above FLT_MAX,
    // so it is refused here even though rounding it to float would give the largest float.
    if (std::fabs(d) > double(FLT_MAX))
        return std::nullopt;
    // "-0" without an exponent is the integer 0.
    if (d == 0 && !literal.contains(QLatin1Char('e'), Qt::CaseInsensitive) && !literal.contains(QLatin1Char('.')))
        return 0.0f;
    // Any double within the float range rounds to the nearest float, which is the value the bit
    // comparison below checks.
    return float(d);
}

} // namespace

// Each float and double must print as the fewest digits that read back to the same value. Plain
// notation holds down to 0.00001 and up to 123456790, and 1E-7 and 1E15 switch to an upper-case
// exponent. 123456792.0f prints as "123456790" because those nine digits already give back the
// same float.
TEST(ExactNumber, ShortestForms)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case floats[] = {
        {16777216.0f, "16777216"},
        {1234.5677f, "1234.5677"},
        {-10007.74f, "-10007.74"},
        {0.123456789f, "0.12345679"},
        {1e-7f, "1E-7"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {3.4028234e38f, "3.4028235E38"},
        {0.3f, "0.3"},
        {1e-5f, "0.00001"},
        {-8913.2314453125f, "-8913.231"},
        {1e15f, "1E15"},
        {123456792.0f, "123456790"},
        {FLT_TRUE_MIN, "1E-45"},
        {2.5f, "2.5"},
    };
    // Streaming the expected text names the failing case, since several values would otherwise
    // look alike in the report.
    for (const Case& c : floats)
        EXPECT_EQ(db::shortestFloat(c.value), QByteArray(c.text)) << c.text;
    struct DCase {
        double value;
        const char* text;
    };
    // double(-10007.74f) widens the float without rounding it again, so its float error shows in
    // full ("-10007.740234375"), while shortestFloat of the same float gives "-10007.74".
    const DCase doubles[] = {
        {0.1 + 0.2, "0.30000000000000004"},       {-0.0, "-0"}, {1e300, "1E300"}, {1234.5678, "1234.5678"},
        {double(-10007.74f), "-10007.740234375"},
    };
    for (const DCase& c : doubles)
        EXPECT_EQ(db::shortestDouble(c.value), QByteArray(c.text)) << c.text;
}

// Every shown float, written back as its literal, is stored as the very same bits: a sample of
// every 997th bit pattern of the finite floats, both signs, and the edges of the range.
TEST(ExactNumber, FloatLiteralsStoreTheSameBits)
{
    // Edge patterns: both zeros, the largest finite float of each sign, the smallest subnormal,
    // the smallest normal, the float that 16777217.0f rounds to, and 0.1f.
    std::vector<quint32> patterns{0x00000000u, 0x80000000u, 0x7F7FFFFFu,         0xFF7FFFFFu,
                                  0x00000001u, 0x00800000u, bitsOf(16777217.0f), bitsOf(0.1f)};
    // 0x7F800000 is the first pattern with an all-ones exponent, so the loop stops before
    // infinities and NaNs. Each positive pattern is also pushed with its sign bit set.
    for (quint64 b = 0; b < 0x7F800000u; b += 997) {
        patterns.push_back(quint32(b));
        patterns.push_back(quint32(b) | 0x80000000u);
    }
    // Every mismatch is counted, but only the first nine are reported, so that one broken rule
    // does not flood the output.
    int wrong = 0;
    for (quint32 b : patterns) {
        const float f = floatOf(b);
        const QString shown = QString::fromLatin1(db::shortestFloat(f));
        const auto literal = db::sqlFloatLiteral(shown);
        // A shown text that sqlFloatLiteral refuses stops the test at once, because nothing can be
        // stored from it.
        ASSERT_TRUE(literal) << shown.toStdString();
        const auto stored = serverStoresFloat(*literal);
        // A value the server would refuse counts as wrong, just like one stored with other bits.
        // For -0 this means the sign bit must survive.
        if (!stored || bitsOf(*stored) != b) {
            if (++wrong < 10)
                ADD_FAILURE() << shown.toStdString() << " -> " << literal->toStdString();
        }
    }
    EXPECT_EQ(wrong, 0);
    // The shortest text of the largest float lies beyond it for the server: the exact value is written.
    EXPECT_EQ(db::sqlFloatLiteral(QStringLiteral("3.4028235E38")), QStringLiteral("3.4028234663852886E38"));
    // A plain "-0" would be stored as integer 0 and lose its sign, as serverStoresFloat shows. An
    // exponent is therefore appended, and "-0E0" is read as the double -0.0.
    EXPECT_EQ(db::sqlFloatLiteral(QStringLiteral("-0")), QStringLiteral("-0E0"));
    // sqlDoubleLiteral trims the blanks and appends the exponent to the negative zero, and it
    // keeps the ".0" that was typed.
    EXPECT_EQ(db::sqlDoubleLiteral(QStringLiteral(" -0.0 ")), QStringLiteral("-0.0E0"));
    // Any other accepted text comes back exactly as typed, blanks included.
    EXPECT_EQ(db::sqlFloatLiteral(QStringLiteral(" 1.5 ")), QStringLiteral(" 1.5 "));
    // Refused are texts with no digits, a dangling or doubled exponent, values beyond the float
    // range of either sign, the words inf and nan, a comma as decimal mark, and hex.
    for (const char* bad : {"", ".", "+.", "1e", "1e999", "-1e39", "inf", "nan", "1,5", "0x10", "1e3e"})
        EXPECT_FALSE(db::sqlFloatLiteral(QString::fromLatin1(bad))) << bad;
}

TEST(ExactNumber, SqlNumbersAndWholeNumbers)
{
    // Accepted are surrounding blanks, a leading sign, an exponent with or without its own sign, a
    // dot at either end, and leading zeros.
    for (const char* good : {"12", " -3.5 ", "+7", "1e3", "1E+3", ".5", "5.", "007"})
        EXPECT_TRUE(isSqlNumber(QString::fromLatin1(good))) << good;
    // Refused are a dot without digits, an exponent without digits or without a mantissa, a value
    // beyond the double range, blank text, a comma, hex, and a doubled sign.
    for (const char* bad : {".", "+.", "-.", "1e", "1e+", "1e999", "", " ", "1,5", "e5", "0x1F", "--5"})
        EXPECT_FALSE(isSqlNumber(QString::fromLatin1(bad))) << bad;

    struct Case {
        const char* text;
        IntegerReading reading;
        bool negative;
        unsigned long long magnitude;
    };
    // An exponent or fraction is accepted only if the value it gives is whole: "1500e-2" gives 15
    // and "2.0E1" gives 20. "-0" keeps its sign with magnitude 0. 18446744073709551615 is the
    // largest magnitude read, and one more is TooLarge.
    const Case cases[] = {
        {"12", IntegerReading::Ok, false, 12},
        {" -3 ", IntegerReading::Ok, true, 3},
        {"1e3", IntegerReading::Ok, false, 1000},
        {"2.0E1", IntegerReading::Ok, false, 20},
        {"1500e-2", IntegerReading::Ok, false, 15},
        {"-0", IntegerReading::Ok, true, 0},
        {"18446744073709551615", IntegerReading::Ok, false, 18446744073709551615ull},
        {"18446744073709551616", IntegerReading::TooLarge, false, 0},
        {"1e999", IntegerReading::TooLarge, false, 0},
        {"5.5", IntegerReading::NotWhole, false, 0},
        {"1e-1", IntegerReading::NotWhole, false, 0},
        {"", IntegerReading::NotANumber, false, 0},
        {".", IntegerReading::NotANumber, false, 0},
        {"1,5", IntegerReading::NotANumber, false, 0},
        {"1e", IntegerReading::NotANumber, false, 0},
    };
    for (const Case& c : cases) {
        // v is only checked when the reading is Ok, since the other results promise nothing about
        // its fields.
        ExactInteger v;
        EXPECT_EQ(readExactInteger(QString::fromLatin1(c.text), &v), c.reading) << c.text;
        if (c.reading == IntegerReading::Ok) {
            EXPECT_EQ(v.negative, c.negative) << c.text;
            EXPECT_EQ(v.magnitude, c.magnitude) << c.text;
        }
    }
}

TEST(ExactValues, ValuesAreCheckedAgainstTheirColumn)
{
    // Sets only the name, type name, kind, signedness and nullability. Each case that needs a
    // length, charset, precision or scale sets that field on its copy.
    auto column = [](const char* type, ColumnType::Kind kind, bool isUnsigned, bool nullable = false) {
        ColumnType c;
        c.name = QStringLiteral("col");
        c.dataType = QString::fromLatin1(type);
        c.kind = kind;
        c.isUnsigned = isUnsigned;
        c.nullable = nullable;
        return c;
    };
    using K = ColumnType::Kind;
    // With 5 characters and 15 bytes, each character may take three bytes, and the charset is
    // utf8.
    ColumnType varchar5 = column("varchar", K::Text, false);
    varchar5.charLength = 5;
    varchar5.octetLength = 15;
    varchar5.charset = QStringLiteral("utf8");
    ColumnType latin1Text = column("text", K::Text, false);
    latin1Text.charLength = 65535;
    latin1Text.octetLength = 65535;
    latin1Text.charset = QStringLiteral("latin1");
    // A precision of 3 bits allows values up to 7, so the cases below accept 7 and refuse 8.
    ColumnType bit3 = column("bit", K::Bit, false);
    bit3.precision = 3;
    // Precision 5 with scale 2 allows at most three integer digits and two decimals: 999.99 fits,
    // and 1000 does not.
    ColumnType dec = column("decimal", K::Decimal, false);
    dec.precision = 5;
    dec.scale = 2;

    struct Case {
        ColumnType column;
        QString text;
        QString sql;
    }; // empty sql: refused
    // An integer that is accepted keeps its text as typed (" 7 ", " 5.0"), but one written with an
    // exponent is expanded into its digits ("1e3" gives "1000"). Empty text is refused for a
    // column that is not nullable and becomes NULL for one that is. The float column marked
    // unsigned refuses "-2", and a double takes 1e39 unchanged where a float refuses it.
    const Case cases[] = {
        {column("tinyint", K::Integer, true), QStringLiteral("255"), QStringLiteral("255")},
        {column("tinyint", K::Integer, true), QStringLiteral("256"), QString()},
        {column("tinyint", K::Integer, true), QStringLiteral("-1"), QString()},
        {column("tinyint", K::Integer, false), QStringLiteral("-128"), QStringLiteral("-128")},
        {column("tinyint", K::Integer, false), QStringLiteral("128"), QString()},
        {column("int", K::Integer, true), QStringLiteral("4294967295"), QStringLiteral("4294967295")},
        {column("int", K::Integer, true), QStringLiteral("-1"), QString()},
        {column("int", K::Integer, false), QStringLiteral("-1"), QStringLiteral("-1")},
        {column("int", K::Integer, false), QStringLiteral("2147483648"), QString()},
        {column("bigint", K::Integer, true), QStringLiteral("18446744073709551615"),
         QStringLiteral("18446744073709551615")},
        {column("bigint", K::Integer, false), QStringLiteral("-9223372036854775809"), QString()},
        {column("mediumint", K::Integer, true), QStringLiteral(" 7 "), QStringLiteral(" 7 ")},
        {column("int", K::Integer, false), QStringLiteral("1e3"), QStringLiteral("1000")},
        {column("bigint", K::Integer, true), QStringLiteral("1.8446744073709551615e19"),
         QStringLiteral("18446744073709551615")},
        {column("tinyint", K::Integer, true), QStringLiteral(" 5.0"), QStringLiteral(" 5.0")},
        {column("int", K::Integer, false), QStringLiteral("5.5"), QString()},
        {column("int", K::Integer, false), QStringLiteral("1,5"), QString()},
        {column("int", K::Integer, false), QStringLiteral("."), QString()},
        {column("int", K::Integer, false), QStringLiteral("1e"), QString()},
        {column("int", K::Integer, false), QStringLiteral(""), QString()}, // emptied editor
        {column("int", K::Integer, false, true), QStringLiteral(""), QStringLiteral("NULL")},
        {column("float", K::Float, false), QStringLiteral("1234.5677"), QStringLiteral("1234.5677")},
        {column("float", K::Float, false), QStringLiteral("-0"), QStringLiteral("-0E0")},
        {column("float", K::Float, false), QStringLiteral("1e999"), QString()},
        {column("float", K::Float, false), QStringLiteral("1e39"), QString()},
        {column("float", K::Float, false), QStringLiteral("1,5"), QString()},
        {column("float", K::Float, false), QStringLiteral(""), QString()},
        {column("float", K::Float, true), QStringLiteral("-2"), QString()},
        {column("double", K::Double, false), QStringLiteral("1e39"), QStringLiteral("1e39")},
        {dec, QStringLiteral("999.99"), QStringLiteral("999.99")},
        {dec, QStringLiteral("1000"), QString()},
        {bit3, QStringLiteral("7"), QStringLiteral("7")},
        {bit3, QStringLiteral("8"), QString()},
        {varchar5, QStringLiteral("It's"), QStringLiteral("'It\\'s'")},
        {varchar5, QStringLiteral("Жукжук"), QString()}, // six characters
        {varchar5, QStringLiteral("a😀"), QString()},     // outside utf8mb3
        {varchar5, QStringLiteral(""), QStringLiteral("''")},
        {varchar5, QStringLiteral("a\r\nb"), QStringLiteral("'a\\r\\nb'")},
        {latin1Text, QStringLiteral("Grüße"), QStringLiteral("'Grüße'")},
        {latin1Text, QStringLiteral("Жук"), QString()},
        {column("blob", K::Binary, false), QStringLiteral("AB"), QStringLiteral("0x4142")},
    };
    for (const Case& c : cases) {
        // Backslash style escapes a quote as \' and CR and LF as \r and \n, as the varchar cases
        // expect.
        const CheckedValue v = checkedLiteral(c.column, c.text, QuoteStyle::Backslash);
        if (c.sql.isEmpty()) {
            // The produced sql is printed when a refused case passes, so that the accepted literal
            // can be seen.
            EXPECT_FALSE(v.ok()) << c.column.dataType.toStdString() << " " << c.text.toStdString() << " -> "
                                 << v.sql.toStdString();
        } else {
            EXPECT_TRUE(v.ok()) << c.column.dataType.toStdString() << " " << c.text.toStdString() << ": "
                                << v.error.toStdString();
            EXPECT_EQ(v.sql, c.sql) << c.column.dataType.toStdString();
        }
    }
    // UPDATE statements double the quote; a stored NULL stays NULL.
    EXPECT_EQ(checkedLiteral(varchar5, QStringLiteral("It's"), QuoteStyle::Doubled).sql, QStringLiteral("'It''s'"));
    // With the fourth argument set, a null text gives NULL even for this column, which is not
    // nullable and refuses an empty text.
    EXPECT_EQ(checkedLiteral(column("int", K::Integer, false), QString(), QuoteStyle::Backslash, true).sql,
              QStringLiteral("NULL"));
}

// Charset names are trimmed and matched without regard to case, as " CP1251 " shows. utf8 and
// utf8mb3 refuse characters that need four UTF-8 bytes, while utf8mb4 accepts them.
TEST(ExactValues, ConnectionCharsets)
{
    struct Case {
        const char* charset;
        QString text;
        QByteArray bytes;
    }; // empty bytes: refused
    const QString german = QStringLiteral("Grüße €");
    const QString russian = QStringLiteral("Привет");
    const QString cjk = QStringLiteral("任务");
    const QString emoji = QStringLiteral("a😀");
    const Case cases[] = {
        {"utf8mb4", emoji, emoji.toUtf8()},
        {"utf8", cjk, cjk.toUtf8()},
        {"utf8", emoji, QByteArray()},
        {"utf8mb3", russian, russian.toUtf8()},
        {"latin1", german,
         QByteArray("Gr\xFC\xDF"
                    "e \x80")},
        {"latin1", russian, QByteArray()},
        {"latin1", cjk, QByteArray()},
        {"cp1251", russian, QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2")},
        {"cp1251", german, QByteArray()},
        {" CP1251 ", QStringLiteral("ok"), QByteArray("ok")},
    };
    for (const Case& c : cases) {
        const auto cs = db::ConnectionCharset::byName(QString::fromLatin1(c.charset));
        ASSERT_TRUE(cs) << c.charset;
        QString bad;
        // When encoding fails, encode returns no bytes and must put a non-empty text in bad.
        const auto bytes = cs->encode(c.text, &bad);
        if (c.bytes.isEmpty()) {
            EXPECT_FALSE(bytes) << c.charset << " " << c.text.toStdString();
            EXPECT_FALSE(bad.isEmpty());
        } else {
            ASSERT_TRUE(bytes) << c.charset << " " << c.text.toStdString();
            EXPECT_EQ(*bytes, c.bytes) << c.charset;
        }
    }
    // Names that are not among the supported charsets are refused, and so is text that is no
    // charset name at all.
    for (const char* unsupported : {"big5", "ucs2", "utf16", "koi8r", "latin2", "SET NAMES"})
        EXPECT_FALSE(db::ConnectionCharset::byName(QString::fromLatin1(unsupported))) << unsupported;
    // An empty name yields the utf8mb4 charset. The result is used without a check, so the default
    // must always exist.
    EXPECT_EQ(db::ConnectionCharset::byName(QString())->name(), QStringLiteral("utf8mb4"));
}

// STRICT_ALL_TABLES is appended after the server's other modes, in their order, and never doubled.
// NO_BACKSLASH_ESCAPES is dropped wherever it stands, so the backslash quoting used above still
// holds in the session.
TEST(ExactValues, SessionModeIsStrictWithBackslashEscapes)
{
    struct Case {
        const char* server;
        const char* session;
    };
    const Case cases[] = {
        {"", "STRICT_ALL_TABLES"},
        {"STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION",
         "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION,STRICT_ALL_TABLES"},
        {"NO_BACKSLASH_ESCAPES", "STRICT_ALL_TABLES"},
        {"ANSI_QUOTES,NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES", "ANSI_QUOTES,STRICT_ALL_TABLES"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::Connection::sessionSqlMode(QString::fromLatin1(c.server)), QString::fromLatin1(c.session))
            << c.server;
}
