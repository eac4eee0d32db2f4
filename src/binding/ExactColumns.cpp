/*
 * Maps an information_schema DATA_TYPE to one of four read forms, builds the SELECT expression for
 * that form, and turns a value read that way back into an SQL literal. formOf, exactExpression and
 * literalOf must be given the same form for a column: one read through HEX(c) is written as X'..',
 * one read as c+0e0 as a float literal.
 */
#include "binding/ExactColumns.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QSet>

namespace orv::binding {

ValueForm formOf(const QString& dataType)
{
    const QString t = dataType.toLower();
    static const QSet<QString> numbers{
        QStringLiteral("tinyint"), QStringLiteral("smallint"), QStringLiteral("mediumint"), QStringLiteral("int"),
        QStringLiteral("integer"), QStringLiteral("bigint"),   QStringLiteral("decimal"),   QStringLiteral("numeric"),
        QStringLiteral("year"),    QStringLiteral("bit")};
    static const QSet<QString> floats{QStringLiteral("float"), QStringLiteral("double"), QStringLiteral("real"),
                                      QStringLiteral("double precision")};
    static const QSet<QString> quoted{QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("datetime"),
                                      QStringLiteral("timestamp")};
    // The type is compared lower-cased. Any type not in the three sets, such as char, text, blob
    // or enum, falls to Hex.
    if (numbers.contains(t))
        return ValueForm::Number;
    if (floats.contains(t))
        return ValueForm::Float;
    if (quoted.contains(t))
        return ValueForm::Quoted;
    return ValueForm::Hex;
}

// The expression that reads a column exactly.
QString exactExpression(const QString& column, ValueForm form, const QString& dataType)
{
    const QString c = db::quoteIdentifier(column);
    switch (form) {
    case ValueForm::Float: return c + QLatin1String("+0e0");
    case ValueForm::Hex: return QStringLiteral("HEX(%1)").arg(c);
    case ValueForm::Number:
        // For BIT, adding 0 makes the server return the integer value instead of the raw bits.
        if (dataType.compare(QLatin1String("bit"), Qt::CaseInsensitive) == 0)
            return c + QLatin1String("+0");
        return c;
    case ValueForm::Quoted: return c;
    }
    return c;
}

// The literal that writes a value read by exactExpression back unchanged.
QString literalOf(const db::Query& q, int i, ValueForm form)
{
    // NULL is tested before the form, so every form writes NULL the same way.
    if (q.isNull(i))
        return QStringLiteral("NULL");
    const QString v = q.text(i);
    switch (form) {
    case ValueForm::Number: return v;
    case ValueForm::Float:
        // "-0" must stay a negative zero: as a floating-point literal it does.
        if (v.contains(QLatin1Char('e'), Qt::CaseInsensitive) || v.contains(QLatin1String("inf"), Qt::CaseInsensitive)
            || v.contains(QLatin1String("nan"), Qt::CaseInsensitive))
            return v;
        // A plain decimal text gets an exponent so the server parses it as a float. For example,
        // "1.5" becomes "1.5e0" and "-0" becomes "-0e0". Texts that already hold an exponent, inf
        // or nan are returned unchanged.
        return v + QLatin1String("e0");
    // The HEX() digits go straight between X'' quotes.
    case ValueForm::Hex: return QStringLiteral("X'%1'").arg(v);
    // Dates and times are quoted through db::stringLiteral.
    case ValueForm::Quoted: return db::stringLiteral(v);
    }
    return v;
}

} // namespace orv::binding
