/*
 * Classifies one statement from its tokens alone. analyseStatement tokenizes the text and refuses
 * damaged text or executable comments. It sorts the first word into transaction-ending, no-change
 * or data statements, and hands DELETE, UPDATE, INSERT and REPLACE to their own readers. Those
 * readers share a Reader, a cursor that consumes expected words and symbols and cuts spans of
 * source text, and fill an AnalysedStatement passed by value and returned. unknown() marks a
 * reader's failure with a reason while keeping what was already read, and tablesRead adds the
 * tables named after FROM and JOIN once a data statement is recognised.
 */
#include "binding/StatementAnalysis.h"
#include "db/SqlText.h"
#include <cstring>

namespace orv::binding {

QString TableName::sql() const
{
    // Without a database the name is quoted alone and resolves in the connection's default
    // database.
    return database.isEmpty() ? db::quoteIdentifier(table) : db::qualifiedName(database, table);
}

QString TableName::key() const
{
    // World.Creature and world.creature share the key "world.creature"; an empty database gives
    // ".creature", a different key from any explicitly qualified name.
    return (database + QLatin1Char('.') + table).toLower();
}

namespace {

using Kind = AnalysedStatement::Kind;
using Tokens = std::vector<SqlToken>;

// Statements after which the transaction is over: the server commits before (and often after)
// them, or they end the transaction themselves.
const char* const kEndingWords[] = {
    "COMMIT",    "ROLLBACK", "BEGIN",  "START",   "ALTER",     "CREATE",  "DROP",   "RENAME",   "TRUNCATE", "GRANT",
    "REVOKE",    "LOCK",     "UNLOCK", "ANALYZE", "OPTIMIZE",  "REPAIR",  "CHECK",  "FLUSH",    "RESET",    "INSTALL",
    "UNINSTALL", "CACHE",    "LOAD",   "XA",      "SAVEPOINT", "RELEASE", "BACKUP", "SHUTDOWN",
};
// SET is listed so a plain SET of a variable is NoChange; the SET forms that matter are sorted out
// before this list is consulted.
const char* const kNoChangeWords[] = {"SELECT", "SHOW", "DESCRIBE", "DESC", "EXPLAIN", "DO", "HELP", "SET"};

bool isName(const SqlToken& t)
{
    return t.kind == SqlToken::Kind::Name || t.kind == SqlToken::Kind::Word;
}

// `text` is the statement the tokens came from; `i` is the next unread token and advances only
// when a word or symbol matches.
struct Reader {
    const QString& text;
    const Tokens& t;
    size_t i = 0;

    bool atEnd() const { return i >= t.size(); }
    // Null past the end, so callers test atEnd first.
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
        // A single name is the table; if a dot and a second name follow, the first becomes the
        // database. A dot without a name after it fails the whole reference.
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
        // Cut from the source text by token positions, so the span keeps the original spacing, and
        // any comment between the tokens, as written.
        return text.mid(t[from].begin, t[to - 1].end - t[from].begin);
    }
    // Index of the first token at depth 0 from i on that is one of the words, or the end.
    size_t findTopLevel(std::initializer_list<const char*> words) const
    {
        // Words inside parentheses are ignored, so a LIMIT inside a subquery does not end a WHERE
        // condition.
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
    // Leading signs are allowed, any number of them, but only before a Number: "- -5" passes,
    // "-'a'" and "-NULL" do not.
    while (j < to && (t[j].is(QLatin1Char('-')) || t[j].is(QLatin1Char('+'))))
        ++j;
    // After the signs exactly one token must remain.
    if (j + 1 != to)
        return false;
    const SqlToken& v = t[j];
    if (j > from)
        return v.kind == SqlToken::Kind::Number;
    // A double-quoted text is a name when the session's sql_mode has ANSI_QUOTES: not taken
    // for a literal.
    if (v.kind == SqlToken::Kind::String && v.raw.startsWith(QLatin1Char('"')))
        return false;
    return v.isLiteral() || v.isWord("NULL") || v.isWord("TRUE") || v.isWord("FALSE");
}

// A condition made only of `column = literal` terms joined by AND, each term optionally in
// parentheses: the pairs, or nothing when the condition has any other form.
std::optional<std::vector<std::pair<QString, QString>>> equalityConjunction(const Tokens& t, size_t from, size_t to)
{
    std::vector<std::pair<QString, QString>> out;
    size_t i = from;
    // Each pass reads one term: opening parentheses, a name, '=', the literal, as many closing
    // parentheses as were opened, then AND or && before the next term.
    while (i < to) {
        size_t open = 0;
        while (i < to && t[i].is(QLatin1Char('('))) {
            ++open;
            ++i;
        }
        // A term needs at least a column, '=' and one more token; a user variable such as @x, or a
        // qualified column such as t.c, fails here.
        if (i + 2 >= to || !isName(t[i]) || t[i].raw.startsWith(QLatin1Char('@')) || !t[i + 1].is(QLatin1Char('=')))
            return std::nullopt;
        const QString column = t[i].name();
        i += 2;
        // The literal: an optionally signed number or a single-quoted text.
        const size_t litFrom = i;
        while (i < to && (t[i].is(QLatin1Char('-')) || t[i].is(QLatin1Char('+'))))
            ++i;
        if (i >= to)
            return std::nullopt;
        ++i;
        // NULL, TRUE and FALSE are plain literals but are refused here, so `c = NULL` makes the
        // condition not simple.
        if (!isLiteral(t, litFrom, i) || t[i - 1].isWord("NULL") || t[i - 1].isWord("TRUE") || t[i - 1].isWord("FALSE"))
            return std::nullopt;
        for (size_t k = 0; k < open; ++k) {
            if (i >= to || !t[i].is(QLatin1Char(')')))
                return std::nullopt;
            ++i;
        }
        QString literal;
        // The literal's text joins its raw tokens without the closing parentheses and without
        // spaces: "(a = - 5)" gives the pair ("a", "-5").
        for (size_t k = litFrom; k < i - open; ++k)
            literal += t[k].raw;
        out.emplace_back(column, literal);
        if (i == to)
            return out;
        // && arrives as two '&' Symbol tokens, so both must be present; anything else between
        // terms, such as OR, makes the condition not simple.
        if (!t[i].isWord("AND")
            && !(t[i].raw == QLatin1String("&") && i + 1 < to && t[i + 1].raw == QLatin1String("&")))
            return std::nullopt;
        i += t[i].isWord("AND") ? 1 : 2;
        // A condition ending in AND is refused.
        if (i == to)
            return std::nullopt;
    }
    // Reached only for an empty range, so an empty condition is never simple.
    return std::nullopt;
}

// Words that end a table reference instead of naming its alias.
const char* const kNotAlias[] = {
    "WHERE",     "JOIN",      "INNER", "LEFT",  "RIGHT",  "CROSS",     "NATURAL",   "STRAIGHT_JOIN",
    "ON",        "USING",     "GROUP", "ORDER", "LIMIT",  "HAVING",    "UNION",     "WINDOW",
    "FOR",       "LOCK",      "INTO",  "SET",   "VALUES", "PROCEDURE", "RETURNING", "EXCEPT",
    "INTERSECT", "PARTITION", "FORCE", "USE",   "IGNORE", "LATERAL",   "WITH",      "OUTER",
    "AS",        "SELECT",    "FROM",  "AND",   "OR",     "NOT",
};

// The tables after every FROM and JOIN of the statement (the first `skipFirstFrom` FROMs
// excepted: a DELETE's own table), with their aliases.
std::vector<TableUse> tablesRead(const Tokens& t, int skipFirstFrom)
{
    std::vector<TableUse> out;
    // Every token is scanned, including those inside subqueries and INSERT ... SELECT, so tables
    // read at any depth are collected.
    for (size_t i = 0; i < t.size(); ++i) {
        const bool from = t[i].isWord("FROM");
        if (!from && !t[i].isWord("JOIN"))
            continue;
        if (from && skipFirstFrom > 0) {
            --skipFirstFrom;
            continue;
        }
        size_t j = i + 1;
        // Reads one reference per pass: [db.]table, an optional AS, and an alias unless the next
        // word is in kNotAlias. A comma continues the list only after FROM; a JOIN names a single
        // table.
        while (j < t.size() && isName(t[j])) {
            TableUse u;
            u.table.table = t[j++].name();
            if (j + 1 < t.size() && t[j].is(QLatin1Char('.')) && isName(t[j + 1])) {
                u.table.database = u.table.table;
                u.table.table = t[j + 1].name();
                j += 2;
            }
            if (j < t.size() && t[j].isWord("AS"))
                ++j;
            if (j < t.size() && isName(t[j])) {
                bool keyword = false;
                for (const char* w : kNotAlias)
                    keyword = keyword || t[j].isWord(w);
                if (!keyword)
                    u.alias = t[j++].name();
            }
            // DUAL names no real table and is not recorded.
            if (u.table.table.compare(QLatin1String("DUAL"), Qt::CaseInsensitive) != 0)
                out.push_back(u);
            if (from && j + 1 < t.size() && t[j].is(QLatin1Char(',')))
                ++j;
            else
                break;
        }
    }
    return out;
}

AnalysedStatement unknown(AnalysedStatement s, const QString& why)
{
    // What was read before the failure, such as the table, stays in the result.
    s.kind = Kind::Unknown;
    s.reason = why;
    return s;
}

// WHERE ... up to ORDER BY / LIMIT (which only narrow what is touched) or the end.
bool readWhere(Reader& r, AnalysedStatement& s)
{
    // True when nothing, or only ORDER BY / LIMIT, follows the condition; false for an empty WHERE
    // or any other trailing text, such as RETURNING or USING.
    if (r.atEnd())
        return true;
    if (r.word("WHERE")) {
        const size_t from = r.i;
        // The condition ends at the first top-level ORDER, LIMIT or RETURNING; a RETURNING there
        // then fails the check at the end.
        const size_t to = r.findTopLevel({"ORDER", "LIMIT", "RETURNING"});
        if (to == from)
            return false;
        s.where = r.span(from, to);
        if (const auto eq = equalityConjunction(r.t, from, to)) {
            s.whereSimple = true;
            s.whereEqualities = *eq;
        }
        r.i = to;
    }
    if (r.atEnd())
        return true;
    // ORDER BY and LIMIT are accepted without being read further.
    return r.peek()->isWord("ORDER") || r.peek()->isWord("LIMIT");
}

AnalysedStatement analyseDelete(Reader& r, AnalysedStatement s)
{
    // The modifiers may come in any order and any number of times.
    while (r.word("LOW_PRIORITY") || r.word("QUICK") || r.word("IGNORE")) { }
    // Forms such as DELETE t1 FROM t1 JOIN t2 have no FROM right after the modifiers and are
    // refused here.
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
    while (r.word("LOW_PRIORITY") || r.word("IGNORE")) { }
    const auto table = r.table();
    if (!table)
        return unknown(s, QStringLiteral("no table name"));
    s.table = *table;
    // SET must follow the table directly, so an alias, a comma list or a JOIN before it ends the
    // analysis.
    if (!r.word("SET"))
        return unknown(s, QStringLiteral("multi-table UPDATE"));
    // The bound is fixed once, before the assignments are read: the first top-level WHERE, ORDER
    // or LIMIT.
    const size_t end = r.findTopLevel({"WHERE", "ORDER", "LIMIT"});
    while (r.i < end) {
        // [table.]column = value
        if (!isName(r.t[r.i]))
            return unknown(s, QStringLiteral("unreadable SET list"));
        QString column = r.t[r.i++].name();
        // For t.c or db.t.c only the last name is kept as the column.
        while (r.symbol(QLatin1Char('.'))) {
            if (r.atEnd() || !isName(r.t[r.i]))
                return unknown(s, QStringLiteral("unreadable SET list"));
            column = r.t[r.i++].name();
        }
        if (!r.symbol(QLatin1Char('=')))
            return unknown(s, QStringLiteral("unreadable SET list"));
        const size_t from = r.i;
        int depth = 0;
        // The value runs to the next top-level comma or the list's end, so f(a, b) stays one
        // value.
        while (r.i < end && !(depth == 0 && r.t[r.i].is(QLatin1Char(',')))) {
            if (r.t[r.i].is(QLatin1Char('(')))
                ++depth;
            else if (r.t[r.i].is(QLatin1Char(')')))
                --depth;
            ++r.i;
        }
        if (from == r.i)
            return unknown(s, QStringLiteral("unreadable SET list"));
        // c = -5 goes to setLiterals as ("c", "-5") with the text as written; c = c + 1 puts c
        // into setOther.
        if (isLiteral(r.t, from, r.i))
            s.setLiterals.emplace_back(column, r.span(from, r.i));
        else
            s.setOther << column;
        if (r.i < end)
            ++r.i; // the comma
    }
    if (!readWhere(r, s))
        return unknown(s, QStringLiteral("UPDATE with RETURNING"));
    s.kind = Kind::Update;
    return s;
}

AnalysedStatement analyseInsert(Reader& r, AnalysedStatement s, bool replace)
{
    while (r.word("LOW_PRIORITY") || r.word("DELAYED") || r.word("HIGH_PRIORITY") || r.word("IGNORE")) { }
    // INTO is optional.
    r.word("INTO");
    const auto table = r.table();
    if (!table)
        return unknown(s, QStringLiteral("no table name"));
    s.table = *table;
    // A column list, if present, must be bare names separated by commas; an empty "()" is refused.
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
    // Returns a copy of s as Insert or Replace with no rows and rowsListed false; columns already
    // read stay.
    const auto otherForm = [&](const QString& why) {
        // INSERT ... SELECT, ... SET: the table is certain, the rows are not.
        s.kind = replace ? Kind::Replace : Kind::Insert;
        s.rows.clear();
        s.rowsListed = false;
        s.reason = why;
        return s;
    };
    if (!r.word("VALUES") && !r.word("VALUE")) {
        // A parenthesised SELECT, WITH or TABLE also count as rows taken from a query.
        if (!r.atEnd()
            && (r.peek()->isWord("SELECT") || r.peek()->isWord("SET") || r.peek()->is(QLatin1Char('('))
                || r.peek()->isWord("WITH") || r.peek()->isWord("TABLE")))
            return otherForm(QStringLiteral("rows not written as VALUES"));
        return unknown(s, QStringLiteral("INSERT without VALUES"));
    }
    while (true) {
        if (!r.symbol(QLatin1Char('(')))
            return unknown(s, QStringLiteral("unreadable row"));
        std::vector<std::optional<QString>> row;
        while (true) {
            const size_t from = r.i;
            int depth = 0;
            // A value ends at a top-level comma or closing parenthesis; a nested call like f(2, 3)
            // is one value.
            while (!r.atEnd() && !(depth == 0 && (r.t[r.i].is(QLatin1Char(',')) || r.t[r.i].is(QLatin1Char(')'))))) {
                if (r.t[r.i].is(QLatin1Char('(')))
                    ++depth;
                else if (r.t[r.i].is(QLatin1Char(')')))
                    --depth;
                ++r.i;
            }
            // Running off the end means the row never closed; an empty value, as in (1,,2), is
            // refused as well.
            if (r.atEnd() || from == r.i)
                return unknown(s, QStringLiteral("unreadable row"));
            // An expression does not refuse the row: its value is kept as an empty optional and
            // the reason is set, while the statement stays Insert or Replace with rowsListed true.
            if (!isLiteral(r.t, from, r.i))
                s.reason = QStringLiteral("a value written as an expression");
            if (isLiteral(r.t, from, r.i))
                row.emplace_back(r.span(from, r.i));
            else
                row.emplace_back(std::nullopt);
            if (r.symbol(QLatin1Char(')')))
                break;
            ++r.i; // the comma
        }
        // The length check applies only when columns were named; without a list, rows of different
        // lengths are kept as they are.
        if (!s.columns.isEmpty() && qsizetype(row.size()) != s.columns.size())
            return unknown(s, QStringLiteral("row and column list differ in length"));
        s.rows.push_back(std::move(row));
        if (!r.symbol(QLatin1Char(',')))
            break;
    }
    // Text after the rows: ON starts ON DUPLICATE KEY UPDATE, which leaves the rows uncertain;
    // anything else is refused.
    if (!r.atEnd()) {
        if (r.peek()->isWord("ON"))
            return otherForm(QStringLiteral("ON DUPLICATE KEY UPDATE"));
        return unknown(s, QStringLiteral("INSERT with RETURNING"));
    }
    s.kind = replace ? Kind::Replace : Kind::Insert;
    s.rowsListed = true;
    return s;
}

} // namespace

AnalysedStatement analyseStatement(const QString& statement)
{
    AnalysedStatement s;
    s.text = statement;
    // Text of only whitespace and comments has no tokens and counts as changing nothing.
    const Tokens tokens = tokenize(statement);
    if (tokens.empty()) {
        s.kind = Kind::NoChange;
        return s;
    }
    Reader r{statement, tokens};
    const SqlToken& first = tokens.front();
    // Multi-character Symbol tokens come only from unterminated runs or executable comments; this
    // check runs before the first word is looked at.
    for (const SqlToken& t : tokens)
        if (t.kind == SqlToken::Kind::Symbol && t.raw.size() > 1)
            return unknown(s, QStringLiteral("an unterminated quote or comment, or an executable comment"));
    if (first.kind != SqlToken::Kind::Word)
        return unknown(s, QStringLiteral("does not start with a keyword"));
    s.keyword = first.raw.toUpper();
    // The first word alone decides, so CREATE TEMPORARY TABLE and BEGIN WORK both end the
    // transaction here.
    for (const char* w : kEndingWords)
        if (first.isWord(w)) {
            s.kind = Kind::EndsTransaction;
            return s;
        }
    if (first.isWord("SET")) {
        // SET STATEMENT vars FOR statement: the statement is what runs.
        size_t end = tokens.size();
        // For SET STATEMENT the variable list runs from the third token to the first top-level
        // FOR, and a token must follow that FOR.
        const bool forStatement = tokens.size() > 1 && tokens[1].isWord("STATEMENT");
        if (forStatement) {
            r.i = 2;
            end = r.findTopLevel({"FOR"});
            if (end + 1 >= tokens.size())
                return unknown(s, QStringLiteral("SET STATEMENT without FOR"));
        }
        // Each Word token of the list, names and values alike, is checked on its own; strings are
        // skipped, so SET @x = 'autocommit' passes.
        for (size_t k = 1; k < end; ++k) {
            const SqlToken& t = tokens[k];
            if (t.kind != SqlToken::Kind::Word)
                continue;
            // SET autocommit=1 commits, SET PASSWORD too.
            if (t.raw.contains(QLatin1String("autocommit"), Qt::CaseInsensitive) || (k == 1 && t.isWord("PASSWORD"))) {
                s.kind = Kind::EndsTransaction;
                return s;
            }
            // Settings that change how the statements after it are read.
            QString name = t.raw.toLower();
            // Leading @ characters and a session., local. or global. prefix are removed before
            // comparing: @@sql_mode and sql_mode both give "sql_mode".
            while (name.startsWith(QLatin1Char('@')))
                name.remove(0, 1);
            for (const char* scope : {"session.", "local.", "global."})
                if (name.startsWith(QLatin1String(scope)))
                    name.remove(0, qsizetype(strlen(scope)));
            // "names" catches SET NAMES, "character" catches SET CHARACTER SET.
            if (name == QLatin1String("sql_mode") || name == QLatin1String("names")
                || name == QLatin1String("character") || name == QLatin1String("charset")
                || name == QLatin1String("old_mode") || name.startsWith(QLatin1String("character_set"))
                || name.startsWith(QLatin1String("collation")))
                return unknown(s, QStringLiteral("changes how the statements after it are read (%1)").arg(t.raw));
        }
        if (forStatement) {
            // The statement after FOR is analysed on its own and then given the full text back:
            // SET STATEMENT max_statement_time=1 FOR DELETE FROM t WHERE id = 3 is a Delete on t.
            const QString inner = statement.mid(tokens[end + 1].begin);
            AnalysedStatement in = analyseStatement(inner);
            in.text = statement;
            return in;
        }
    }
    // A plain SET reaches this list and is NoChange; its reads come from any FROM in it, as in a
    // subquery.
    for (const char* w : kNoChangeWords)
        if (first.isWord(w)) {
            // SELECT ... INTO OUTFILE writes a file, not a row; it is still no change of data.
            s.kind = Kind::NoChange;
            s.reads = tablesRead(tokens, 0);
            return s;
        }
    // The readers start after the first word.
    r.i = 1;
    AnalysedStatement out;
    if (first.isWord("DELETE"))
        out = analyseDelete(r, s);
    else if (first.isWord("UPDATE"))
        out = analyseUpdate(r, s);
    else if (first.isWord("INSERT"))
        out = analyseInsert(r, s, false);
    else if (first.isWord("REPLACE"))
        out = analyseInsert(r, s, true);
    else
        return unknown(s, QStringLiteral("statement %1").arg(s.keyword));
    // A DELETE's first FROM introduces its own table and is skipped; the tables of an Unknown
    // statement are not collected.
    if (out.kind != Kind::Unknown)
        out.reads = tablesRead(tokens, first.isWord("DELETE") ? 1 : 0);
    return out;
}

bool endsTransaction(const AnalysedStatement& s)
{
    // An Unknown statement gives false here, even though it might end the transaction; Unknown is
    // a separate kind.
    return s.kind == Kind::EndsTransaction;
}

} // namespace orv::binding
