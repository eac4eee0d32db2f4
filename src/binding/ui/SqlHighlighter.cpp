/*
 * Colours each line of the script memo by running the SQL tokenizer over that line's text and
 * giving each token kind a character format: bold dark blue for listed keywords, purple for quoted
 * names, green for strings, and brown for decimal and hex numbers. Words outside the keyword set,
 * and all symbols, keep the memo's default format. Each block is tokenized on its own, so the
 * colouring of one line never depends on the lines around it.
 */
#include "binding/ui/SqlHighlighter.h"
#include "binding/SqlTokens.h"
#include <QColor>
#include <QSet>
#include <QTextCharFormat>

namespace orv::binding {

namespace {

QTextCharFormat coloured(const QColor& colour, bool bold = false)
{
    QTextCharFormat f;
    f.setForeground(colour);
    if (bold)
        f.setFontWeight(QFont::Bold);
    return f;
}

// The lookup ignores letter case because the word is upper-cased first, so "select" and "Select"
// are both keywords. The set is built once, on the first call.
bool isKeyword(const QString& word)
{
    static const QSet<QString> keywords{
        QStringLiteral("SELECT"), QStringLiteral("FROM"),    QStringLiteral("WHERE"),   QStringLiteral("AND"),
        QStringLiteral("OR"),     QStringLiteral("NOT"),     QStringLiteral("IN"),      QStringLiteral("INSERT"),
        QStringLiteral("INTO"),   QStringLiteral("VALUES"),  QStringLiteral("REPLACE"), QStringLiteral("UPDATE"),
        QStringLiteral("SET"),    QStringLiteral("DELETE"),  QStringLiteral("NULL"),    QStringLiteral("IS"),
        QStringLiteral("LIKE"),   QStringLiteral("ABS"),     QStringLiteral("LIMIT"),   QStringLiteral("ORDER"),
        QStringLiteral("BY"),     QStringLiteral("BETWEEN"), QStringLiteral("START"),   QStringLiteral("TRANSACTION"),
        QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK")};
    return keywords.contains(word.toUpper());
}

} // namespace

SqlHighlighter::SqlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{ }

void SqlHighlighter::highlightBlock(const QString& text)
{
    // These formats are static, so they are built once for the first block highlighted and not
    // again for every line.
    static const QTextCharFormat keyword = coloured(QColor(0, 0, 160), true);
    static const QTextCharFormat name = coloured(QColor(128, 0, 128));
    static const QTextCharFormat string = coloured(QColor(0, 128, 0));
    static const QTextCharFormat number = coloured(QColor(160, 80, 0));
    for (const SqlToken& t : tokenize(text)) {
        // setFormat takes a start and a length within the current block, so the token's begin and
        // end offsets are turned into that form.
        const int start = int(t.begin);
        const int length = int(t.end - t.begin);
        switch (t.kind) {
        case SqlToken::Kind::Word:
            // Only words in the keyword set are coloured; any other bare word, such as a table or
            // column written without quotes, stays plain.
            if (isKeyword(t.raw))
                setFormat(start, length, keyword);
            break;
        case SqlToken::Kind::Name: setFormat(start, length, name); break;
        case SqlToken::Kind::String: setFormat(start, length, string); break;
        case SqlToken::Kind::Number:
        case SqlToken::Kind::Hex: setFormat(start, length, number); break;
        // Symbols are left unformatted, and naming every kind keeps the switch complete.
        case SqlToken::Kind::Symbol: break;
        }
    }
}

} // namespace orv::binding
