/*
 * Converts between binary float and double values and their decimal text. shortest() lays out the
 * shortest round-trip digits of std::to_chars, and parse() reads a strictly decimal text with
 * std::from_chars. The SQL literal functions combine both to pick a text that the server reads
 * back as the parsed value, and they treat a negative zero apart from other values.
 */
#include "db/ExactNumber.h"
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orv::db {

namespace {

// Shortest scientific digits of the value, laid out in the general form.
template<typename T> QByteArray shortest(T value)
{
    if (std::isnan(value))
        return QByteArrayLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QByteArrayLiteral("-inf") : QByteArrayLiteral("inf");
    char buf[64];
    // Scientific format without a precision gives the fewest digits that read back to the same
    // value.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, r.ptr); // -d.ddde+XX
    const bool negative = sci.front() == '-';
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    // The exponent after 'e', sign included: "+07" gives 7, "-01" gives -1.
    const int exp = std::atoi(sci.c_str() + e + 1);
    std::string out = negative ? "-" : "";
    const int n = int(digits.size());
    // Example: 16777216f gives "1.6777216e+07", digits "16777216", exp 7, n 8, so no dot and no
    // padding zeros; 0.12345679f has exp -1 and becomes "0." plus the digits; 1e-7 has exp -7 and
    // takes the E branch as "1E-7".
    if (exp >= -5 && exp < 15) {
        if (exp < 0) {
            out += "0.";
            out.append(size_t(-exp - 1), '0');
            out += digits;
        } else if (exp + 1 >= n) {
            out += digits;
            out.append(size_t(exp + 1 - n), '0');
        } else {
            out += digits.substr(0, size_t(exp + 1));
            out += '.';
            out += digits.substr(size_t(exp + 1));
        }
    } else {
        out += digits.front();
        if (n > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exp);
    }
    return QByteArray::fromStdString(out);
}

// The text without surrounding blanks and without a leading "+", as from_chars reads it.
std::string cNumber(const QString& text)
{
    std::string s = text.trimmed().toStdString();
    // A '+' right before a '-' stays, so "+-5" still fails to parse; a lone "+" becomes empty.
    if (!s.empty() && s.front() == '+' && (s.size() < 2 || s[1] != '-'))
        s.erase(0, 1);
    return s;
}

template<typename T> std::optional<T> parse(const QString& text)
{
    // Only the characters of a decimal number: from_chars would also read "inf" and "nan".
    for (QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && !QStringLiteral(" +-.eE").contains(c))
            return std::nullopt;
    const std::string s = cNumber(text);
    if (s.empty())
        return std::nullopt;
    T v{};
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // An out-of-range text such as "1e39" for a float sets an error code, and an inner blank
    // leaves r.ptr short of the end, so both give nullopt.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString negativeZeroSafe(const QString& text, bool negativeZero)
{
    if (!negativeZero)
        return text;
    const QString t = text.trimmed();
    // "-0" and "-0.0" get "E0" appended; a text that already has an exponent is returned trimmed.
    return t.contains(QLatin1Char('e'), Qt::CaseInsensitive) ? t : t + QStringLiteral("E0");
}

} // namespace

QByteArray shortestFloat(float value)
{
    return shortest(value);
}

QByteArray shortestDouble(double value)
{
    return shortest(value);
}

std::optional<float> parseFloat(const QString& text)
{
    return parse<float>(text);
}

std::optional<double> parseDouble(const QString& text)
{
    return parse<double>(text);
}

std::optional<QString> sqlFloatLiteral(const QString& text)
{
    const auto f = parseFloat(text);
    const auto d = parseDouble(text);
    if (!f || !d)
        return std::nullopt;
    const bool negativeZero = *f == 0 && std::signbit(*f);
    // The server reads the literal as a double, clamps it to the float range and rounds.
    if (std::fabs(*d) <= double(FLT_MAX) && float(*d) == *f)
        return negativeZeroSafe(text, negativeZero);
    return QString::fromLatin1(shortestDouble(double(*f)));
}

std::optional<QString> sqlDoubleLiteral(const QString& text)
{
    const auto d = parseDouble(text);
    if (!d)
        return std::nullopt;
    return negativeZeroSafe(text, *d == 0 && std::signbit(*d));
}

} // namespace orv::db
