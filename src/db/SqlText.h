#pragma once
#include <QString>

namespace orv::db {

// `name` with every backquote inside doubled.
QString quoteIdentifier(const QString& name);
// `db`.`table`, each part quoted on its own.
QString qualifiedName(const QString& database, const QString& table);
// A single-quoted SQL literal: every backslash doubled, every single quote preceded by a
// backslash, a NUL byte written as \0, so the text can never end the literal early.
// Line feeds and carriage returns are written as \n and \r (Ctrl-Z as \Z): a literal holds
// no raw line break, so a script keeps its texts exactly through display, copy and log, and
// a lone LF, a lone CR and CR LF stay what they were.
QString stringLiteral(const QString& text);
// The same literal with every single quote doubled instead ('It''s'), the form UPDATE
// statements and script-command texts are written in; backslashes are still doubled.
QString doubledQuoteLiteral(const QString& text);
// The single-quoted literal that follows LIKE in a name or text filter: every blank becomes
// "%", the text is wrapped in "%", a typed backslash matches a literal backslash (escaped for
// LIKE and again for the literal) and a quote cannot end the literal early. Typed "%" and "_"
// stay wildcards. An empty text gives '%%', which matches every non-NULL value.
QString likePattern(const QString& text);

} // namespace orv::db
