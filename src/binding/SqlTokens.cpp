/*
 * Cuts one SQL statement into tokens in a single left-to-right pass. tokenize looks at the
 * character at the current position and the one after it, then applies the rule for comments,
 * quoted runs, prefixed literals, numbers, words or single symbols. Each token records its raw
 * text and its [begin, end) positions in the statement. quotedEnd finds where any quoted run
 * stops, so strings, backquoted names and X'..', B'..' or N'..' literals share one scanner.
 */
#include "binding/SqlTokens.h"

namespace orv::binding {

QString SqlToken::name() const
{
    if (kind == Kind::Name) {
        // Strips the enclosing backquotes and turns each doubled backquote into one, so `a``b`
        // gives a`b; a Word token is returned as written.
        QString n = raw.mid(1, raw.size() - 2);
        n.replace(QLatin1String("``"), QLatin1String("`"));
        return n;
    }
    return raw;
}

namespace {

bool isWordChar(QChar c)
{
    // Any non-ASCII character counts as part of a word, so unquoted names in other scripts stay
    // one token.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 127;
}

// End (exclusive) of a quoted run starting at `i` with quote `q`; -1 when unterminated.
qsizetype quotedEnd(const QString& s, qsizetype i, QChar q)
{
    const qsizetype n = s.size();
    for (qsizetype j = i + 1; j < n; ++j) {
        const QChar c = s.at(j);
        // Inside ' and " a backslash skips the next character, so \' does not end the string;
        // inside backquotes a backslash is ordinary text.
        if (c == QLatin1Char('\\') && q != QLatin1Char('`')) {
            ++j;
            continue;
        }
        if (c == q) {
            // A doubled quote stays inside the run: 'it''s' ends after the final quote, not at the
            // second one.
            if (j + 1 < n && s.at(j + 1) == q) {
                ++j;
                continue;
            }
            return j + 1;
        }
    }
    return -1;
}

} // namespace

std::vector<SqlToken> tokenize(const QString& s)
{
    std::vector<SqlToken> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto push = [&](SqlToken::Kind kind, qsizetype begin, qsizetype end) {
        out.push_back({kind, s.mid(begin, end - begin), begin, end});
    };
    // Used when a quote or comment never closes: everything from `begin` on becomes one Symbol
    // token longer than one character, and tokenizing stops.
    auto rest = [&](qsizetype begin) { push(SqlToken::Kind::Symbol, begin, n); };
    while (i < n) {
        const QChar c = s.at(i);
        const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // '#' and '-- ' comments run to the end of the line; "--" not followed by whitespace or
        // the end, as in 5--3, falls through and becomes two '-' symbols.
        if (c == QLatin1Char('#')
            || (c == QLatin1Char('-') && next == QLatin1Char('-') && (i + 2 >= n || s.at(i + 2).isSpace()))) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                rest(i);
                return out;
            }
            // An executable comment is statement text the server runs: kept as one token that
            // no analysis recognises.
            if (i + 2 < n && (s.at(i + 2) == QLatin1Char('!') || s.at(i + 2) == QLatin1Char('M')))
                push(SqlToken::Kind::Symbol, i, end + 2);
            i = end + 2;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const qsizetype end = quotedEnd(s, i, c);
            if (end < 0) {
                rest(i);
                return out;
            }
            push(c == QLatin1Char('`') ? SqlToken::Kind::Name : SqlToken::Kind::String, i, end);
            i = end;
            continue;
        }
        // One of these letters directly followed by a quote starts a prefixed literal: X'0A' is
        // Hex, while b'101' and N'text' are String tokens whose raw text keeps the prefix.
        if ((c == QLatin1Char('x') || c == QLatin1Char('X') || c == QLatin1Char('b') || c == QLatin1Char('B')
             || c == QLatin1Char('n') || c == QLatin1Char('N'))
            && next == QLatin1Char('\'')) {
            const qsizetype end = quotedEnd(s, i + 1, QLatin1Char('\''));
            if (end < 0) {
                rest(i);
                return out;
            }
            const bool hex = c == QLatin1Char('x') || c == QLatin1Char('X');
            push(hex ? SqlToken::Kind::Hex : SqlToken::Kind::String, i, end);
            i = end;
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            qsizetype j = i;
            // 0x0A is Hex, but if a word character follows the hex digits, as in 0x1G, the whole
            // run becomes one Word.
            if (c == QLatin1Char('0') && (next == QLatin1Char('x') || next == QLatin1Char('X'))) {
                j = i + 2;
                while (j < n && isxdigit(s.at(j).toLatin1()))
                    ++j;
                if (j < n && isWordChar(s.at(j))) {
                    while (j < n && isWordChar(s.at(j)))
                        ++j;
                    push(SqlToken::Kind::Word, i, j);
                } else {
                    push(SqlToken::Kind::Hex, i, j);
                }
                i = j;
                continue;
            }
            while (j < n && s.at(j).isDigit())
                ++j;
            if (j < n && s.at(j) == QLatin1Char('.')) {
                ++j;
                while (j < n && s.at(j).isDigit())
                    ++j;
            }
            // The exponent is taken only when a digit follows the e and its optional sign; in 1e+
            // the scan stops before the e, which the check below then turns into the Word 1e.
            if (j < n && (s.at(j) == QLatin1Char('e') || s.at(j) == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < n && (s.at(k) == QLatin1Char('+') || s.at(k) == QLatin1Char('-')))
                    ++k;
                if (k < n && s.at(k).isDigit()) {
                    while (k < n && s.at(k).isDigit())
                        ++k;
                    j = k;
                }
            }
            if (j < n && isWordChar(s.at(j))) {
                // 1abc is a name, not a number.
                while (j < n && isWordChar(s.at(j)))
                    ++j;
                push(SqlToken::Kind::Word, i, j);
            } else {
                push(SqlToken::Kind::Number, i, j);
            }
            i = j;
            continue;
        }
        // '@' may begin and continue a word, so @var and @@sql_mode stay single Word tokens; a dot
        // after them is a separate symbol.
        if (isWordChar(c) || c == QLatin1Char('@')) {
            qsizetype j = i + 1;
            while (j < n && (isWordChar(s.at(j)) || s.at(j) == QLatin1Char('@')))
                ++j;
            push(SqlToken::Kind::Word, i, j);
            i = j;
            continue;
        }
        // Every other character is a one-character Symbol, so a longer Symbol can only come from
        // an unterminated run or an executable comment.
        push(SqlToken::Kind::Symbol, i, i + 1);
        ++i;
    }
    return out;
}

} // namespace orv::binding
