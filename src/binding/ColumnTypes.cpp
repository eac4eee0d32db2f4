/*
 * Reads a table's column definitions from information_schema and turns each typed value into a SQL
 * literal the column accepts, or a reason to refuse it. columnTypes sorts each column's
 * lower-cased DATA_TYPE into a Kind through kindOf. minimum and maximum give integer and BIT
 * bounds from the fixed range table. checkedLiteral switches on that Kind, and for integer and BIT
 * columns reads the value with readExactInteger and compares it against those bounds.
 * columnOfEditor turns an editor name into a column by trying the matching table aliases longest
 * first, querying the server once per candidate table.
 */
#include "binding/ColumnTypes.h"
#include "base/OrvError.h"
#include "binding/ValueText.h"
#include "db/Charset.h"
#include "db/ExactNumber.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QRegularExpression>
#include <algorithm>

namespace orv::binding {

namespace {

// The bounds are kept as decimal text so that integerOf reads them exactly; even the BIGINT signed
// minimum fits, because its magnitude 9223372036854775808 fits in unsigned long long.
struct IntegerRange {
    const char* type;
    const char* signedMin;
    const char* signedMax;
    const char* unsignedMax;
};

const IntegerRange kIntegerRanges[] = {
    {"tinyint", "-128", "127", "255"},
    {"smallint", "-32768", "32767", "65535"},
    {"mediumint", "-8388608", "8388607", "16777215"},
    {"int", "-2147483648", "2147483647", "4294967295"},
    {"integer", "-2147483648", "2147483647", "4294967295"},
    {"bigint", "-9223372036854775808", "9223372036854775807", "18446744073709551615"},
};

// The match is exact and case-sensitive, which holds because columnTypes lower-cases DATA_TYPE
// first; the pointer is into the static table and stays valid.
const IntegerRange* rangeOf(const QString& dataType)
{
    for (const IntegerRange& r : kIntegerRanges)
        if (dataType == QLatin1String(r.type))
            return &r;
    return nullptr;
}

// The tests run in order: any integer name from the range table comes first. The suffix "blob"
// takes tinyblob through longblob, and the suffixes "text"/"char" take tinytext, varchar and the
// rest. Anything else, such as date, enum or json, is Other.
ColumnType::Kind kindOf(const QString& dataType)
{
    if (rangeOf(dataType))
        return ColumnType::Kind::Integer;
    if (dataType == QLatin1String("float"))
        return ColumnType::Kind::Float;
    if (dataType == QLatin1String("double") || dataType == QLatin1String("real"))
        return ColumnType::Kind::Double;
    if (dataType == QLatin1String("decimal") || dataType == QLatin1String("numeric"))
        return ColumnType::Kind::Decimal;
    if (dataType == QLatin1String("bit"))
        return ColumnType::Kind::Bit;
    if (dataType.endsWith(QLatin1String("blob")) || dataType == QLatin1String("binary")
        || dataType == QLatin1String("varbinary"))
        return ColumnType::Kind::Binary;
    if (dataType.endsWith(QLatin1String("text")) || dataType.endsWith(QLatin1String("char")))
        return ColumnType::Kind::Text;
    return ColumnType::Kind::Other;
}

// Compares two whole numbers given as sign and magnitude.
int compare(const ExactInteger& a, const ExactInteger& b)
{
    // A negative sign with magnitude 0 counts as zero, so "-0" equals "0". Example: compare(-5,
    // -3) finds both negative, m = 1, and returns -1.
    const bool aNeg = a.negative && a.magnitude != 0;
    const bool bNeg = b.negative && b.magnitude != 0;
    if (aNeg != bNeg)
        return aNeg ? -1 : 1;
    const int m = a.magnitude < b.magnitude ? -1 : (a.magnitude > b.magnitude ? 1 : 0);
    return aNeg ? -m : m;
}

// The reading result is ignored; it is only applied to minimum()/maximum() texts, which are
// numbers for the Integer and BIT kinds that call it.
ExactInteger integerOf(const QString& text)
{
    ExactInteger v;
    readExactInteger(text, &v);
    return v;
}

// Example: the bytes "AB" give 0x4142; an empty array gives the empty string literal rather than a
// bare 0x.
QString hexLiteral(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("''");
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex().toUpper());
}

QString quoted(const QString& text, QuoteStyle quotes)
{
    return quotes == QuoteStyle::Backslash ? db::stringLiteral(text) : db::doubledQuoteLiteral(text);
}

// The reason must be non-empty, since CheckedValue::ok() only tests that error is empty.
CheckedValue refused(const QString& reason)
{
    return {QString(), reason};
}

// Zero never gets a sign: "-0e5" reads as negative with magnitude 0 and writes "0".
QString canonical(const ExactInteger& v)
{
    return (v.negative && v.magnitude ? QStringLiteral("-") : QString()) + QString::number(v.magnitude);
}

// Digits in the mantissa, digits after an exponent mark.
bool hasNumberSyntax(const QString& text)
{
    // Only spaces, not tabs, may surround the number; the pattern is compiled once and reused.
    static const QRegularExpression re(
        QStringLiteral("^ *[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)? *$"));
    return re.match(text).hasMatch();
}

// Used only to choose the message for an empty value in a non-nullable Other column.
bool isTemporal(const QString& dataType)
{
    return dataType == QLatin1String("date") || dataType == QLatin1String("datetime")
        || dataType == QLatin1String("timestamp") || dataType == QLatin1String("time")
        || dataType == QLatin1String("year");
}

} // namespace

// BIT starts at 0; any column with neither BIT kind nor an integer range gives an empty text.
QString ColumnType::minimum() const
{
    if (kind == Kind::Bit)
        return QStringLiteral("0");
    const IntegerRange* r = rangeOf(dataType);
    if (!r)
        return QString();
    return isUnsigned ? QStringLiteral("0") : QString::fromLatin1(r->signedMin);
}

QString ColumnType::maximum() const
{
    // precision is the BIT width; 64 is handled apart because shifting 1 by 64 bits is undefined,
    // and std::max makes width 0 behave as BIT(1). Example: BIT(8) gives (1 << 8) - 1 = 255.
    if (kind == Kind::Bit)
        return precision >= 64 ? QStringLiteral("18446744073709551615")
                               : QString::number((quint64(1) << std::max(precision, 1)) - 1);
    const IntegerRange* r = rangeOf(dataType);
    if (!r)
        return QString();
    return QString::fromLatin1(isUnsigned ? r->unsignedMax : r->signedMax);
}

std::vector<ColumnType> columnTypes(db::Connection& conn, const TableRef& table)
{
    // With no database named, DATABASE() is sent as an expression so the connection's current
    // schema is searched.
    const QString schema = table.database.isEmpty() ? QStringLiteral("DATABASE()") : db::stringLiteral(table.database);
    std::vector<ColumnType> out;
    {
        // The block ends this query before the probe below is sent on the same connection.
        db::Query q(conn,
                    QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, COLUMN_TYPE, IS_NULLABLE, CHARACTER_MAXIMUM_LENGTH, "
                                   "CHARACTER_OCTET_LENGTH, CHARACTER_SET_NAME, NUMERIC_PRECISION, NUMERIC_SCALE "
                                   "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = %1 AND TABLE_NAME = %2 "
                                   "ORDER BY ORDINAL_POSITION")
                        .arg(schema, db::stringLiteral(table.table)));
        while (q.next()) {
            ColumnType c;
            c.name = q.text(0);
            c.dataType = q.text(1).toLower();
            c.kind = kindOf(c.dataType);
            c.isUnsigned = q.text(2).contains(QLatin1String("unsigned"), Qt::CaseInsensitive);
            c.nullable = q.text(3).compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
            // Non-text columns report NULL lengths, stored as -1, which checkedLiteral treats as
            // no limit.
            c.charLength = q.isNull(4) ? -1 : q.toInt64(4);
            c.octetLength = q.isNull(5) ? -1 : q.toInt64(5);
            c.charset = q.text(6).toLower();
            c.precision = int(q.toInt64(7));
            c.scale = int(q.toInt64(8));
            out.push_back(c);
        }
    }
    // An empty result is either a missing table or one with no visible columns; the probe lets the
    // server raise its own error in the first case, and the generic error is thrown only when the
    // probe succeeds.
    if (out.empty()) {
        // Let the server name the missing table in its own words.
        db::Query probe(conn, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table.sql()));
        throw OrvError(QStringLiteral("Table '%1' has no columns").arg(table.table));
    }
    return out;
}

const ColumnType* findColumn(const std::vector<ColumnType>& columns, const QString& name)
{
    for (const ColumnType& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

std::optional<ColumnType> columnOfEditor(db::Connection& conn, const QString& editorName, const QString& charactersDb)
{
    // The name needs "ed" or "cb" (case ignored) and at least one character after it.
    if (editorName.size() < 3
        || !(editorName.startsWith(QLatin1String("ed"), Qt::CaseInsensitive)
             || editorName.startsWith(QLatin1String("cb"), Qt::CaseInsensitive)))
        return std::nullopt;
    const QString rest = editorName.mid(2);
    std::vector<const TableAlias*> candidates;
    for (const TableAlias& a : tableAliases())
        if (rest.startsWith(a.alias, Qt::CaseInsensitive) && rest.size() > a.alias.size())
            candidates.push_back(&a);
    // The longest alias first: "cms" before "cm".
    std::sort(candidates.begin(), candidates.end(),
              [](const TableAlias* x, const TableAlias* y) { return x->alias.size() > y->alias.size(); });
    // Each candidate costs a server query; the first table that has the remaining column wins.
    // Example: "edcmsName" with aliases "cm" and "cms" looks for "Name" in the cms table before
    // "sName" in the cm table.
    for (const TableAlias* a : candidates) {
        const std::vector<ColumnType> columns = columnTypes(conn, tableOf(*a, charactersDb));
        if (const ColumnType* c = findColumn(columns, rest.mid(a->alias.size())))
            return *c;
    }
    return std::nullopt;
}

// Only an unsigned integer column gets its maximum; signed, BIT and every other kind get -1.
QString allBitsValue(const ColumnType& column)
{
    if (column.kind == ColumnType::Kind::Integer && column.isUnsigned)
        return column.maximum();
    return QStringLiteral("-1");
}

// `out` is written only when the result is Ok and may be null to just test the text.
IntegerReading readExactInteger(const QString& text, ExactInteger* out)
{
    // Reads  ' '* [+-]? digits* ('.' digits*)? ([eE] [+-]? digits+)? ' '*  by hand: this runs for
    // every integer of every script row, so it stays free of pattern matching.
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto isDigit = [&](qsizetype k) {
        return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9');
    };
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    const qsizetype intStart = i;
    while (isDigit(i))
        ++i;
    const QString intDigits = text.mid(intStart, i - intStart);
    QString fracDigits;
    if (i < n && text[i] == QLatin1Char('.')) {
        const qsizetype fracStart = ++i;
        while (isDigit(i))
            ++i;
        fracDigits = text.mid(fracStart, i - fracStart);
    }
    QString expText;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        const qsizetype expStart = ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        if (!isDigit(i))
            return IntegerReading::NotANumber;
        while (isDigit(i))
            ++i;
        expText = text.mid(expStart, i - expStart);
    }
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    // Rejects trailing characters and texts with no digits in the mantissa, such as "." or " e5".
    if (i != n || (intDigits.isEmpty() && fracDigits.isEmpty()))
        return IntegerReading::NotANumber;
    const QString digits = intDigits + fracDigits;
    bool expOk = true;
    // An exponent too long for qint64 becomes plus or minus 1000000, far enough to land in the
    // TooLarge branch or to make every digit fractional.
    qint64 exp = expText.isEmpty() ? 0 : expText.toLongLong(&expOk);
    if (!expOk)
        exp = expText.startsWith(QLatin1Char('-')) ? -1000000 : 1000000;
    // Position of the decimal point within `digits` after applying the exponent.
    const qint64 point = qint64(intDigits.size()) + exp;
    QString whole, fraction;
    if (point <= 0) {
        fraction = digits;
    } else if (point >= digits.size()) {
        whole = digits;
        const bool nonZero = std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != QLatin1Char('0'); });
        // A nonzero value padded with more than 40 zeros cannot fit 64 bits, so it is TooLarge
        // before the padding is built; all-zero digits skip this cap since the value stays 0.
        if (nonZero && point - digits.size() > 40)
            return IntegerReading::TooLarge;
        whole += QString(qsizetype(point - digits.size()), QLatin1Char('0'));
    } else {
        whole = digits.left(qsizetype(point));
        fraction = digits.mid(qsizetype(point));
    }
    for (QChar c : fraction)
        if (c != QLatin1Char('0'))
            return IntegerReading::NotWhole;
    // Leading zeros go, but one digit stays; an empty whole (point at or before the start) becomes
    // "0".
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    bool ok = false;
    // toULongLong fails past 18446744073709551615, reported as TooLarge; signed bounds are checked
    // later by the caller.
    const unsigned long long mag = whole.toULongLong(&ok);
    if (!ok)
        return IntegerReading::TooLarge;
    if (out) {
        out->negative = negative;
        out->magnitude = mag;
    }
    return IntegerReading::Ok;
}

CheckedValue checkedLiteral(const ColumnType& column, const QString& text, QuoteStyle quotes, bool isNull)
{
    // A stored NULL is written back as NULL whether or not the column is nullable.
    if (isNull)
        return {QStringLiteral("NULL"), QString()};
    const bool empty = text.trimmed().isEmpty();
    // Empty text in a nullable numeric or Other column becomes NULL. A non-nullable numeric column
    // refuses it, as does a non-nullable temporal one. Other non-nullable Other columns and every
    // Text column fall through and write a quoted empty string.
    if (empty && (column.isNumeric() || column.kind == ColumnType::Kind::Other)) {
        if (column.nullable)
            return {QStringLiteral("NULL"), QString()};
        if (column.kind != ColumnType::Kind::Other)
            return refused(QStringLiteral("a number is required"));
        if (isTemporal(column.dataType))
            return refused(QStringLiteral("a date or time is required"));
    }
    switch (column.kind) {
    case ColumnType::Kind::Integer:
    case ColumnType::Kind::Bit: {
        ExactInteger v;
        switch (readExactInteger(text, &v)) {
        case IntegerReading::NotANumber:
            // For BIT, a text that isSqlNumber also rejects is stored as its UTF-8 bytes, e.g. "A"
            // becomes 0x41.
            if (column.kind == ColumnType::Kind::Bit && !isSqlNumber(text))
                return {hexLiteral(text.toUtf8()), QString()}; // the bits as read
            return refused(QStringLiteral("'%1' is not a number").arg(text));
        case IntegerReading::NotWhole: return refused(QStringLiteral("'%1' is not a whole number").arg(text));
        case IntegerReading::TooLarge:
            return refused(QStringLiteral("'%1' is outside %2..%3").arg(text, column.minimum(), column.maximum()));
        case IntegerReading::Ok: break;
        }
        // Example: "-1" in TINYINT UNSIGNED reads as negative 1, compares below the minimum "0",
        // and is refused as outside 0..255.
        if (compare(v, integerOf(column.minimum())) < 0 || compare(v, integerOf(column.maximum())) > 0)
            return refused(QStringLiteral("'%1' is outside %2..%3").arg(text, column.minimum(), column.maximum()));
        // A decimal literal reaches the column exactly as typed; one with an exponent is a
        // double to the server and could lose digits, so its whole number is written instead.
        return {text.contains(QLatin1Char('e'), Qt::CaseInsensitive) ? canonical(v) : text, QString()};
    }
    case ColumnType::Kind::Float:
    case ColumnType::Kind::Double: {
        if (!hasNumberSyntax(text))
            return refused(QStringLiteral("'%1' is not a number").arg(text));
        const auto literal =
            column.kind == ColumnType::Kind::Float ? db::sqlFloatLiteral(text) : db::sqlDoubleLiteral(text);
        // No literal from db::sqlFloatLiteral/sqlDoubleLiteral is reported as outside the type's
        // range.
        if (!literal)
            return refused(QStringLiteral("'%1' is outside the range of %2").arg(text, column.dataType.toUpper()));
        // A text parseDouble cannot read counts as 0 here and so is not refused as negative.
        if (column.isUnsigned && db::parseDouble(text).value_or(0) < 0)
            return refused(QStringLiteral("'%1' is negative; the column is unsigned").arg(text));
        return {*literal, QString()};
    }
    case ColumnType::Kind::Decimal: {
        if (!isSqlNumber(text))
            return refused(QStringLiteral("'%1' is not a number").arg(text));
        const double d = *db::parseDouble(text);
        if (column.isUnsigned && d < 0)
            return refused(QStringLiteral("'%1' is negative; the column is unsigned").arg(text));
        // The limit counts integer digits only: DECIMAL(5,2) allows below 10^3, so 999.99 passes
        // and 1000 is refused. Digits beyond the scale are not checked here, and the text is kept
        // as typed.
        if (column.precision > 0 && std::abs(d) >= std::pow(10.0, column.precision - column.scale))
            return refused(QStringLiteral("'%1' has too many digits for DECIMAL(%2,%3)")
                               .arg(text)
                               .arg(column.precision)
                               .arg(column.scale));
        return {text, QString()};
    }
    case ColumnType::Kind::Binary: return {hexLiteral(text.toUtf8()), QString()};
    case ColumnType::Kind::Text: {
        // Counting UCS-4 code points makes a character outside the BMP count once, not as two
        // UTF-16 units.
        const qsizetype chars = text.toUcs4().size();
        if (column.charLength >= 0 && chars > column.charLength)
            return refused(QStringLiteral("the text has %1 characters; the column holds at most %2")
                               .arg(chars)
                               .arg(column.charLength));
        // "utf8" is looked up as "utf8mb3"; an unknown or empty character set skips the encoding
        // and byte-length checks.
        if (const auto cs = db::ConnectionCharset::byName(
                column.charset == QLatin1String("utf8") ? QStringLiteral("utf8mb3") : column.charset);
            cs && !column.charset.isEmpty()) {
            QString bad;
            const auto bytes = cs->encode(text, &bad);
            // On failure `bad` holds the character the character set cannot encode, named in the
            // reason.
            if (!bytes)
                return refused(QStringLiteral("the column's character set %1 cannot hold the character '%2'")
                                   .arg(column.charset, bad));
            if (column.octetLength >= 0 && bytes->size() > column.octetLength)
                return refused(QStringLiteral("the text takes %1 bytes; the column holds at most %2")
                                   .arg(bytes->size())
                                   .arg(column.octetLength));
        }
        return {quoted(text, quotes), QString()};
    }
    // Other columns (dates, enums and the like) are written as quoted text, the same as Text.
    case ColumnType::Kind::Other: break;
    }
    return {quoted(text, quotes), QString()};
}

} // namespace orv::binding
