/*
 * Implements the value rules. isNumericText is a hand-written scanner for loose numbers, and
 * isSqlNumber is a stricter regular expression plus a finite-double parse. The insert and update
 * helpers choose between the raw numeric text and a quoted literal, while keyValueSql refuses any
 * non-number by throwing.
 */
#include "binding/ValueText.h"
#include "app/OrvError.h"
#include "binding/BindingTexts.h"
#include "db/ExactNumber.h"
#include "db/SqlText.h"
#include <QRegularExpression>

namespace orv::binding {

bool isNumericText(QStringView t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    // Bounds-checked, so the scan never reads past the end.
    auto isDigit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    while (i < n && t[i] == u' ')
        ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    // Set by a digit or a ".", so "." alone passes while "+" and "e5" fail.
    bool mantissa = false;
    while (isDigit(i)) {
        ++i;
        mantissa = true;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        mantissa = true;
        while (isDigit(i))
            ++i;
    }
    if (!mantissa)
        return false;
    // The exponent digits are optional, so "1e" passes.
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        while (isDigit(i))
            ++i;
    }
    while (i < n && t[i] == u' ')
        ++i;
    // Only a fully consumed text is numeric: "1 2" stops at the "2" after skipping the blank.
    return i == n;
}

bool isSqlNumber(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^ *[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)? *$"));
    // The expression demands digits around the "." and after the exponent mark; the parse then
    // rejects values such as "1e999" that are not finite.
    return re.match(text).hasMatch() && db::parseDouble(text).has_value();
}

QString decodeLineBreaks(const QString& text)
{
    // Returns the text unchanged when there is nothing to replace, so no copy is made.
    if (!text.contains(QLatin1String("$B")))
        return text;
    QString out = text;
    out.replace(QLatin1String("$B"), QLatin1String("\r\n"));
    return out;
}

QString encodeLineBreaks(const QString& text)
{
    if (!text.contains(QLatin1String("\r\n")))
        return text;
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("$B"));
    return out;
}

QString updateLiteral(const QString& text)
{
    return db::doubledQuoteLiteral(text);
}

QString insertValue(const QString& text, bool numericColumn)
{
    // In a numeric column "1e3" goes in as typed, while "abc" is quoted.
    if (numericColumn && isNumericText(text))
        return text;
    return db::stringLiteral(text);
}

QString updateValue(const QString& text, bool numericColumn)
{
    if (numericColumn && isNumericText(text))
        return text;
    return updateLiteral(text);
}

QString keyValueSql(const QString& keyText)
{
    // A key that is not a number is never quoted; the statement is refused instead.
    if (!isSqlNumber(keyText))
        throw OrvError(texts::invalidKey(keyText));
    return keyText;
}

} // namespace orv::binding
