/*
 * Builds pieces of SQL text: backquoted identifiers, single-quoted string literals in two quoting
 * styles, and LIKE filter patterns. It also scans a statement's first word to tell reads apart
 * from statements that may change data. literal() serves both literal forms, which differ only in
 * how a single quote is written. likePattern() builds its pattern and hands it to stringLiteral()
 * for quoting.
 */
#include "db/SqlText.h"
#include <QStringList>

namespace orv::db {

QString quoteIdentifier(const QString& name)
{
    QString out;
    out.reserve(name.size() + 2);
    out += QLatin1Char('`');
    for (QChar c : name) {
        // Doubling is the only escape a backquoted identifier has, so a`b becomes `a``b`.
        if (c == QLatin1Char('`'))
            out += QLatin1Char('`');
        out += c;
    }
    out += QLatin1Char('`');
    return out;
}

QString qualifiedName(const QString& database, const QString& table)
{
    return quoteIdentifier(database) + QLatin1Char('.') + quoteIdentifier(table);
}

static QString literal(const QString& text, QLatin1String quote)
{
    QString out;
    out.reserve(text.size() + 8);
    out += QLatin1Char('\'');
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        // `quote` is the only part that differs between the two literal forms.
        case '\'': out += quote; break;
        case 0: out += QLatin1String("\\0"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case 0x1A: out += QLatin1String("\\Z"); break;
        default: out += c;
        }
    }
    out += QLatin1Char('\'');
    return out;
}

QString stringLiteral(const QString& text)
{
    return literal(text, QLatin1String("\\'"));
}

QString doubledQuoteLiteral(const QString& text)
{
    return literal(text, QLatin1String("''"));
}

QString likePattern(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() + 4);
    pattern += QLatin1Char('%');
    for (QChar c : text) {
        // So "a b" gives %a%b%; a typed backslash becomes two here and four once the literal
        // escapes them.
        if (c == QLatin1Char(' '))
            pattern += QLatin1Char('%');
        else if (c == QLatin1Char('\\'))
            pattern += QLatin1String("\\\\"); // LIKE's own escape: one literal backslash
        else
            pattern += c;
    }
    pattern += QLatin1Char('%');
    // The literal doubles the pattern's backslashes once more and escapes the quotes.
    return stringLiteral(pattern);
}

bool statementChangesData(const QString& sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    // Blanks and comments ("-- ", "#", "/* */") before the first word.
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql[i] == QLatin1Char('#')
                   || (sql[i] == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')
                       && (i + 2 == n || sql[i + 2].isSpace()))) {
            // Skips to the line feed, which the loop then takes as a blank.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            // "/*!" and "/*M!" hold statements the server runs: not a comment to skip.
            if (sql.mid(i + 2, 1) == QLatin1String("!") || sql.mid(i + 2, 2) == QLatin1String("M!"))
                return true;
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed comment leaves no statement, so the text is taken as changing nothing.
            if (end < 0)
                return false;
            i = end + 2;
        } else {
            break;
        }
    }
    // Only blanks and comments, so nothing runs.
    if (i == n)
        return false;
    // A statement that opens with "(" is taken as a parenthesized query.
    if (sql[i] == QLatin1Char('('))
        return false;
    qsizetype j = i;
    while (j < n && (sql[j].isLetter() || sql[j] == QLatin1Char('_')))
        ++j;
    const QString word = sql.mid(i, j - i).toUpper();
    static const QStringList queries = {QStringLiteral("SELECT"), QStringLiteral("SHOW"),    QStringLiteral("DESCRIBE"),
                                        QStringLiteral("DESC"),   QStringLiteral("EXPLAIN"), QStringLiteral("HELP"),
                                        QStringLiteral("WITH")};
    // Any other first word counts as changing data, including an empty one when a digit or a
    // symbol comes first.
    return !queries.contains(word);
}

} // namespace orv::db
