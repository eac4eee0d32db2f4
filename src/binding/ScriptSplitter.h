#pragma once
// Splits a SQL script into statements at every ";" outside quoted strings ('...' and "...",
// with backslash escapes), backquoted names and comments ("-- " and "#" to the end of the
// line, "/* ... */"). Statements are returned as written, without the ";"; statements that
// hold nothing but blanks and comments are dropped. An executable comment "/*! ... */" counts
// as statement text.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace orv::binding {

struct StatementSpan {
    qsizetype begin = 0;
    qsizetype length = 0;
};

// Spans of the statements of a UTF-8 script (every character the splitter looks at is ASCII,
// so the bytes of other characters pass through untouched).
std::vector<StatementSpan> splitStatements(QByteArrayView script);
// The statements of a script as texts.
QStringList splitStatements(const QString& script);

// The statements of `spans` grouped into requests, as [first, end) index ranges: consecutive
// statements while their batched size (`sizeOf` of a span's length) stays within `limit`
// bytes; a statement for which `startsBatch` says so begins a new request, and one larger than
// the limit goes alone.
std::vector<std::pair<size_t, size_t>> batchRanges(const std::vector<StatementSpan>& spans, qsizetype limit,
                                                   const std::function<qsizetype(qsizetype)>& sizeOf,
                                                   const std::function<bool(size_t)>& startsBatch = {});
// The statements [first, end) of `spans` as views into `script`.
std::vector<QByteArrayView> spanViews(const QByteArray& script, const std::vector<StatementSpan>& spans, size_t first,
                                      size_t end);

} // namespace orv::binding
