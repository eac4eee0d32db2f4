#include "binding/StatementAnalysis.h"
#include "db/SqlText.h"

namespace orv::binding {

QString TableName::sql() const
{
    return database.isEmpty() ? db::quoteIdentifier(table) : db::qualifiedName(database, table);
}

QString TableName::key() const
{
    return (database + QLatin1Char('.') + table).toLower();
}

namespace {

using Kind = AnalysedStatement::Kind;
using Tokens = std::vector<SqlToken>;

// Statements after which the transaction is over: the server commits before (and often after)
// them, or they end the transaction themselves.
const char* const kEndingWords[] = {
    "COMMIT", "ROLLBACK", "BEGIN", "START", "ALTER", "CREATE", "DROP", "RENAME", "TRUNCATE",
    "GRANT", "REVOKE", "LOCK", "UNLOCK", "ANALYZE", "OPTIMIZE", "REPAIR", "CHECK", "FLUSH",
    "RESET", "INSTALL", "UNINSTALL", "CACHE", "LOAD", "XA", "SAVEPOINT", "RELEASE", "BACKUP",
    "SHUTDOWN",
};
const char* const kNoChangeWords[] = {"SELECT", "SHOW", "DESCRIBE", "DESC", "EXPLAIN", "DO", "HELP", "SET"};

bool isName(const SqlToken& t)
{
    return t.kind == SqlToken::Kind::Name || t.kind == SqlToken::Kind::Word;
}

struct Reader {
    const QString& text;
    const Tokens& t;
    size_t i = 0;

    bool atEnd() const { return i >= t.size(); }
    const SqlToken* peek(size_t ahead = 0) const { return i + ahead < t.size() ? &t[i + ahead] : nullptr; }
    bool word(const char* w)
    {
        if (!atEnd() && t[i].isWord(w)) {
            ++i;
            return true;
        }
        return false;
    }
    bool symbol(QChar c)
    {
        if (!atEnd() && t[i].is(c)) {
            ++i;
            return true;
        }
        return false;
    }
    std::optional<TableName> table()
    {
        if (atEnd() || !isName(t[i]))
            return std::nullopt;
        TableName n;
        n.table = t[i++].name();
        if (symbol(QLatin1Char('.'))) {
            if (atEnd() || !isName(t[i]))
                return std::nullopt;
            n.database = n.table;
            n.table = t[i++].name();
        }
        return n;
    }
    // The text from token `from` to the token before `to`.
    QString span(size_t from, size_t to) const
    {
        if (from >= to)
            return QString();
        return text.mid(t[from].begin, t[to - 1].end - t[from].begin);
    }
    // Index of the first token at depth 0 from i on that is one of the words, or the end.
    size_t findTopLevel(std::initializer_list<const char*> words) const
    {
        int depth = 0;
        for (size_t j = i; j < t.size(); ++j) {
            if (t[j].is(QLatin1Char('(')))
                ++depth;
            else if (t[j].is(QLatin1Char(')')))
                --depth;
            else if (depth == 0)
                for (const char* w : words)
                    if (t[j].isWord(w))
                        return j;
        }
        return t.size();
    }
};

// A plain literal value spanning tokens [from, to): an optionally signed number, a string, a
// hexadecimal literal, NULL, TRUE or FALSE.
bool isLiteral(const Tokens& t, size_t from, size_t to)
{
    if (from >= to)
        return false;
    size_t j = from;
    while (j < to && (t[j].is(QLatin1Char('-')) || t[j].is(QLatin1Char('+'))))
        ++j;
    if (j + 1 != to)
        return false;
    const SqlToken& v = t[j];
    if (j > from)
        return v.kind == SqlToken::Kind::Number;
    return v.isLiteral() || v.isWord("NULL") || v.isWord("TRUE") || v.isWord("FALSE");
}

AnalysedStatement unknown(AnalysedStatement s, const QString& why)
{
    s.kind = Kind::Unknown;
    s.reason = why;
    return s;
}

// WHERE ... up to ORDER BY / LIMIT (which only narrow what is touched) or the end.
bool readWhere(Reader& r, AnalysedStatement& s)
{
    if (r.atEnd())
        return true;
    if (r.word("WHERE")) {
        const size_t from = r.i;
        const size_t to = r.findTopLevel({"ORDER", "LIMIT", "RETURNING"});
        if (to == from)
            return false;
        s.where = r.span(from, to);
        r.i = to;
    }
    if (r.atEnd())
        return true;
    return r.peek()->isWord("ORDER") || r.peek()->isWord("LIMIT");
}

AnalysedStatement analyseDelete(Reader& r, AnalysedStatement s)
{
    while (r.word("LOW_PRIORITY") || r.word("QUICK") || r.word("IGNORE")) {
    }
    if (!r.word("FROM"))
        return unknown(s, QStringLiteral("multi-table DELETE"));
    const auto table = r.table();
    if (!table)
        return unknown(s, QStringLiteral("no table name"));
    s.table = *table;
    if (!readWhere(r, s))
        return unknown(s, QStringLiteral("DELETE with joins or RETURNING"));
    s.kind = Kind::Delete;
    return s;
}

AnalysedStatement analyseUpdate(Reader& r, AnalysedStatement s)
{
    while (r.word("LOW_PRIORITY") || r.word("IGNORE")) {
    }
    const auto table = r.table();
    if (!table)
        return unknown(s, QStringLiteral("no table name"));
    s.table = *table;
    if (!r.word("SET"))
        return unknown(s, QStringLiteral("multi-table UPDATE"));
    const size_t end = r.findTopLevel({"WHERE", "ORDER", "LIMIT"});
    while (r.i < end) {
        // [table.]column = value
        if (!isName(r.t[r.i]))
            return unknown(s, QStringLiteral("unreadable SET list"));
        QString column = r.t[r.i++].name();
        while (r.symbol(QLatin1Char('.'))) {
            if (r.atEnd() || !isName(r.t[r.i]))
                return unknown(s, QStringLiteral("unreadable SET list"));
            column = r.t[r.i++].name();
        }
        if (!r.symbol(QLatin1Char('=')))
            return unknown(s, QStringLiteral("unreadable SET list"));
        const size_t from = r.i;
        int depth = 0;
        while (r.i < end && !(depth == 0 && r.t[r.i].is(QLatin1Char(',')))) {
            if (r.t[r.i].is(QLatin1Char('(')))
                ++depth;
            else if (r.t[r.i].is(QLatin1Char(')')))
                --depth;
            ++r.i;
        }
        if (from == r.i)
            return unknown(s, QStringLiteral("unreadable SET list"));
        if (isLiteral(r.t, from, r.i))
            s.setLiterals.emplace_back(column, r.span(from, r.i));
        else
            s.setOther << column;
        if (r.i < end)
            ++r.i;      // the comma
    }
    if (!readWhere(r, s))
        return unknown(s, QStringLiteral("UPDATE with RETURNING"));
    s.kind = Kind::Update;
    return s;
}

AnalysedStatement analyseInsert(Reader& r, AnalysedStatement s, bool replace)
{
    while (r.word("LOW_PRIORITY") || r.word("DELAYED") || r.word("HIGH_PRIORITY") || r.word("IGNORE")) {
    }
    r.word("INTO");
    const auto table = r.table();
    if (!table)
        return unknown(s, QStringLiteral("no table name"));
    s.table = *table;
    if (r.symbol(QLatin1Char('('))) {
        while (true) {
            if (r.atEnd() || !isName(r.t[r.i]))
                return unknown(s, QStringLiteral("unreadable column list"));
            s.columns << r.t[r.i++].name();
            if (r.symbol(QLatin1Char(')')))
                break;
            if (!r.symbol(QLatin1Char(',')))
                return unknown(s, QStringLiteral("unreadable column list"));
        }
    }
    if (!r.word("VALUES") && !r.word("VALUE"))
        return unknown(s, QStringLiteral("INSERT without VALUES"));
    while (true) {
        if (!r.symbol(QLatin1Char('(')))
            return unknown(s, QStringLiteral("unreadable row"));
        std::vector<std::optional<QString>> row;
        while (true) {
            const size_t from = r.i;
            int depth = 0;
            while (!r.atEnd() && !(depth == 0 && (r.t[r.i].is(QLatin1Char(',')) || r.t[r.i].is(QLatin1Char(')'))))) {
                if (r.t[r.i].is(QLatin1Char('(')))
                    ++depth;
                else if (r.t[r.i].is(QLatin1Char(')')))
                    --depth;
                ++r.i;
            }
            if (r.atEnd() || from == r.i)
                return unknown(s, QStringLiteral("unreadable row"));
            if (isLiteral(r.t, from, r.i))
                row.emplace_back(r.span(from, r.i));
            else
                row.emplace_back(std::nullopt);
            if (r.symbol(QLatin1Char(')')))
                break;
            ++r.i;  // the comma
        }
        if (!s.columns.isEmpty() && qsizetype(row.size()) != s.columns.size())
            return unknown(s, QStringLiteral("row and column list differ in length"));
        s.rows.push_back(std::move(row));
        if (!r.symbol(QLatin1Char(',')))
            break;
    }
    if (!r.atEnd())
        return unknown(s, QStringLiteral("INSERT with ON DUPLICATE KEY UPDATE or RETURNING"));
    s.kind = replace ? Kind::Replace : Kind::Insert;
    return s;
}

} // namespace

AnalysedStatement analyseStatement(const QString& statement)
{
    AnalysedStatement s;
    s.text = statement;
    const Tokens tokens = tokenize(statement);
    if (tokens.empty()) {
        s.kind = Kind::NoChange;
        return s;
    }
    Reader r{statement, tokens};
    const SqlToken& first = tokens.front();
    for (const SqlToken& t : tokens)
        if (t.kind == SqlToken::Kind::Symbol && t.raw.size() > 1)
            return unknown(s, QStringLiteral("an unterminated quote or comment, or an executable comment"));
    if (first.kind != SqlToken::Kind::Word)
        return unknown(s, QStringLiteral("does not start with a keyword"));
    s.keyword = first.raw.toUpper();
    for (const char* w : kEndingWords)
        if (first.isWord(w)) {
            s.kind = Kind::EndsTransaction;
            return s;
        }
    if (first.isWord("SET")) {
        // SET autocommit=1 commits; SET TRANSACTION and variables change no row.
        for (const SqlToken& t : tokens)
            if (t.kind == SqlToken::Kind::Word && t.raw.contains(QLatin1String("autocommit"), Qt::CaseInsensitive)) {
                s.kind = Kind::EndsTransaction;
                return s;
            }
    }
    for (const char* w : kNoChangeWords)
        if (first.isWord(w)) {
            // SELECT ... INTO OUTFILE writes a file, not a row; it is still no change of data.
            s.kind = Kind::NoChange;
            return s;
        }
    r.i = 1;
    if (first.isWord("DELETE"))
        return analyseDelete(r, s);
    if (first.isWord("UPDATE"))
        return analyseUpdate(r, s);
    if (first.isWord("INSERT"))
        return analyseInsert(r, s, false);
    if (first.isWord("REPLACE"))
        return analyseInsert(r, s, true);
    return unknown(s, QStringLiteral("statement %1").arg(s.keyword));
}

bool endsTransaction(const AnalysedStatement& s)
{
    return s.kind == Kind::EndsTransaction;
}

} // namespace orv::binding
