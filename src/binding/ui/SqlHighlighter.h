#pragma once
// The colours of a script in the Script page's memo: keywords, `names`, 'texts' and numbers,
// line by line (the scripts keep a statement's rows on lines of their own).
#include <QSyntaxHighlighter>

namespace orv::binding {

class SqlHighlighter : public QSyntaxHighlighter {
public:
    explicit SqlHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

} // namespace orv::binding
