#pragma once
// A small tokenizer for one SQL statement, enough to recognise the statements the program
// writes (DELETE, INSERT, REPLACE, UPDATE with literal values) and the statements that end a
// transaction. Comments and blanks are dropped; every token keeps its exact text.
#include <QString>
#include <vector>

namespace orv::binding {

struct SqlToken {
    enum class Kind {
        Word,   // unquoted name or keyword: DELETE, entry, NULL
        Name,   // `backquoted` name; text() gives it without quotes
        String, // '...' or "..." literal
        Number, // 12, 1.5, .5, 1e-7 (without sign)
        Hex,    // X'0A' or 0x0A
        Symbol, // any other character: ( ) , . = ; + - * ...
    };
    Kind kind = Kind::Symbol;
    QString raw;         // as written
    qsizetype begin = 0; // position of the token in the statement
    qsizetype end = 0;   // one past its last character

    bool is(QChar c) const { return kind == Kind::Symbol && raw.size() == 1 && raw.at(0) == c; }
    // A keyword or unquoted name, letter case ignored.
    bool isWord(const char* w) const
    {
        return kind == Kind::Word && raw.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    // The name of a Word or Name token (a backquoted name without its quotes).
    QString name() const;
    bool isLiteral() const { return kind == Kind::String || kind == Kind::Number || kind == Kind::Hex; }
};

// The tokens of one statement. An unterminated quote or comment ends the token list with the
// rest of the text as one Symbol token, so a damaged statement is never read as a clean one.
std::vector<SqlToken> tokenize(const QString& statement);

} // namespace orv::binding
