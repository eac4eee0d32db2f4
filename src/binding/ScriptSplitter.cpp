/*
 * Scans a UTF-8 script once, byte by byte, cutting statements at each ";" while skipping quoted
 * strings, backquoted names and comments; `batchRanges` then groups the resulting spans into
 * size-limited requests, and `spanViews` turns a range into views. Spans are byte offsets into the
 * scanned buffer, so `spanViews` needs the very bytes that were split. The QString overload
 * converts to UTF-8 once and decodes each span back.
 */
#include "binding/ScriptSplitter.h"

namespace orv::binding {

std::vector<StatementSpan> splitStatements(QByteArrayView s)
{
    std::vector<StatementSpan> out;
    const qsizetype n = s.size();
    const char* p = s.data();
    qsizetype start = 0;
    bool hasCode = false;
    // Closes the statement ending at `end` (a ";" or the input's end) and keeps it only when a
    // byte outside blanks and comments was seen; e.g. "a;;b" gives spans {0,1} and {3,1}, the
    // empty middle one dropped.
    auto finish = [&](qsizetype end) {
        if (hasCode)
            out.push_back({start, end - start});
        start = end + 1;
        hasCode = false;
    };
    qsizetype i = 0;
    while (i < n) {
        const char c = p[i];
        switch (c) {
        case ';':
            finish(i);
            ++i;
            break;
        case '\'':
        case '"': {
            hasCode = true;
            ++i;
            while (i < n && p[i] != c) {
                // A backslash skips the byte after it, so \' stays inside the string; an
                // unterminated string runs to the end, leaving i at n+1, which still ends the
                // loop.
                if (p[i] == '\\' && i + 1 < n)
                    ++i;
                ++i;
            }
            ++i; // the closing quote (a doubled quote reopens the string at once)
            break;
        }
        case '`':
            hasCode = true;
            ++i;
            while (i < n && p[i] != '`')
                ++i;
            // Steps over the closing backquote; when none exists i also passes n and the scan
            // stops.
            ++i;
            break;
        // The comment ends before the newline, which the default case then treats as a blank.
        case '#':
            while (i < n && p[i] != '\n')
                ++i;
            break;
        case '-':
            // "--" starts a comment only when a blank, a control character or the end follows.
            if (i + 1 < n && p[i + 1] == '-' && (i + 2 >= n || static_cast<unsigned char>(p[i + 2]) <= ' ')) {
                while (i < n && p[i] != '\n')
                    ++i;
            } else {
                hasCode = true;
                ++i;
            }
            break;
        case '/':
            if (i + 1 < n && p[i + 1] == '*') {
                // Executable comments, "/*!...*/" and MariaDB's "/*M!...*/": the server runs
                // what they hold, so a statement made of one is sent.
                if (i + 2 < n && (p[i + 2] == '!' || (p[i + 2] == 'M' && i + 3 < n && p[i + 3] == '!')))
                    hasCode = true;
                i += 2;
                while (i < n && !(p[i] == '*' && i + 1 < n && p[i + 1] == '/'))
                    ++i;
                i += 2;
            } else {
                hasCode = true;
                ++i;
            }
            break;
        default:
            // Bytes of non-ASCII characters are above ' ' as unsigned values, so they count as
            // code.
            if (static_cast<unsigned char>(c) > ' ')
                hasCode = true;
            ++i;
            break;
        }
    }
    // Catches a last statement without a ";"; when the script ends right after one, start equals n
    // and nothing is added.
    if (start < n)
        finish(n);
    return out;
}

std::vector<std::pair<size_t, size_t>> batchRanges(const std::vector<StatementSpan>& spans, qsizetype limit,
                                                   const std::function<qsizetype(qsizetype)>& sizeOf,
                                                   const std::function<bool(size_t)>& startsBatch)
{
    std::vector<std::pair<size_t, size_t>> out;
    size_t first = 0;
    qsizetype size = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        const qsizetype n = sizeOf(spans[i].length);
        // i > first keeps every request non-empty, so an oversized statement still gets a request
        // of its own: with limit 100 and sizes 60, 60, 150 the ranges are [0,1), [1,2), [2,3).
        if (i > first && (size + n > limit || (startsBatch && startsBatch(i)))) {
            out.emplace_back(first, i);
            first = i;
            size = 0;
        }
        size += n;
    }
    if (first < spans.size())
        out.emplace_back(first, spans.size());
    return out;
}

std::vector<QByteArrayView> spanViews(const QByteArray& script, const std::vector<StatementSpan>& spans, size_t first,
                                      size_t end)
{
    std::vector<QByteArrayView> out;
    out.reserve(end - first);
    for (size_t i = first; i < end; ++i)
        out.emplace_back(script.constData() + spans[i].begin, spans[i].length);
    return out;
}

QStringList splitStatements(const QString& script)
{
    const QByteArray utf8 = script.toUtf8();
    QStringList out;
    for (const StatementSpan& sp : splitStatements(QByteArrayView(utf8)))
        out << QString::fromUtf8(utf8.constData() + sp.begin, sp.length);
    return out;
}

} // namespace orv::binding
