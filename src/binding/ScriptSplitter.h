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

} // namespace orv::binding
