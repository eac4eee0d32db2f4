/*
 * SqlStream owns one text buffer and writes it to its FILE once the buffer passes 4 MiB, and again
 * on destruction. TableInsert appends each value straight into that buffer and groups rows into
 * multi-row INSERT statements. Every row must be begin, then exactly one value call per column,
 * then end, or the process aborts. finish, which the destructor also runs, closes the open
 * statement, emits the MyISAM unlock lines and adds the table's row count to the stream.
 */
#include "sql_writer.h"

#include <cstdlib>

namespace wg {

void appendQuoted(std::string& out, std::string_view text)
{
    out.push_back('\'');
    for (char c : text) {
        switch (c) {
        case '\0': out += "\\0"; break;
        case '\'': out += "\\'"; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\x1a': out += "\\Z"; break;
        default: out.push_back(c); break;
        }
    }
    out.push_back('\'');
}

// Digits come out least significant first and are copied back in reverse. Twenty digits cover the
// largest uint64_t, and the do-while still writes "0" for zero.
static void appendUnsigned(std::string& out, uint64_t v)
{
    char tmp[24];
    int n = 0;
    do {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        out.push_back(tmp[--n]);
}

static void appendSigned(std::string& out, int64_t v)
{
    if (v < 0) {
        out.push_back('-');
        // Negating in unsigned arithmetic keeps INT64_MIN exact, so it prints as
        // 9223372036854775808 after the minus sign.
        appendUnsigned(out, 0 - static_cast<uint64_t>(v));
    } else {
        appendUnsigned(out, static_cast<uint64_t>(v));
    }
}

void appendFixed(std::string& out, int64_t scaled, int decimals)
{
    uint64_t mag = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    uint64_t div = 1;
    for (int k = 0; k < decimals; ++k)
        div *= 10;
    if (scaled < 0)
        out.push_back('-');
    appendUnsigned(out, mag / div);
    if (decimals > 0) {
        out.push_back('.');
        std::string frac;
        appendUnsigned(frac, mag % div);
        // Pads the fraction with leading zeros: scaled 5 with 4 decimals gives fraction "5",
        // padded to "0.0005".
        out.append(static_cast<std::size_t>(decimals) - frac.size(), '0');
        out += frac;
    }
}

std::string quoteIdent(std::string_view name)
{
    std::string r = "`";
    for (char c : name) {
        if (c == '`')
            r += "``";
        else
            r.push_back(c);
    }
    r.push_back('`');
    return r;
}

SqlStream::SqlStream(std::FILE* out) : out_(out)
{
    // Reserves twice the 4 MiB flush threshold, so a buffer that just passes the threshold does
    // not need to grow.
    buf_.reserve(8u << 20);
}

SqlStream::~SqlStream()
{
    flush();
}

void SqlStream::line(std::string_view text)
{
    buf_.append(text);
    buf_.push_back('\n');
    maybeFlush();
}

void SqlStream::maybeFlush()
{
    if (buf_.size() >= (4u << 20))
        flush();
}

void SqlStream::flush()
{
    // After a failed write, later buffers are thrown away instead of kept, so memory stays
    // bounded; callers learn of the failure only through failed().
    if (!buf_.empty() && !failed_) {
        if (std::fwrite(buf_.data(), 1, buf_.size(), out_) != buf_.size())
            failed_ = true;
    }
    buf_.clear();
}

void SqlStream::addRows(const std::string& table, uint64_t rows)
{
    // A table written by two TableInserts, such as npc_text, adds into its existing entry, which
    // keeps the tables in first-seen order.
    for (auto& entry : counts_) {
        if (entry.first == table) {
            entry.second += rows;
            return;
        }
    }
    counts_.emplace_back(table, rows);
}

TableInsert::TableInsert(SqlStream& out, std::string table, std::vector<std::string> columns, Engine engine)
    : out_(out), table_(std::move(table)), columnCount_(columns.size()), engine_(engine)
{
    header_ = "INSERT INTO " + quoteIdent(table_) + " (";
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (k)
            header_ += ',';
        header_ += quoteIdent(columns[k]);
    }
    header_ += ") VALUES\n";
    // The constructor sends these lines straight to the stream, before any row is written.
    if (engine_ == Engine::MyISAM) {
        out_.line("LOCK TABLES " + quoteIdent(table_) + " WRITE;");
        out_.line("ALTER TABLE " + quoteIdent(table_) + " DISABLE KEYS;");
    }
}

TableInsert::~TableInsert()
{
    finish();
}

TableInsert& TableInsert::begin()
{
    if (inRow_) {
        std::fprintf(stderr, "orvane-worldgen: internal error: row of %s not ended\n", table_.c_str());
        std::abort();
    }
    std::string& b = out_.buffer();
    if (rowsInStatement_ == 0) {
        statementStart_ = b.size();
        b += header_;
    } else {
        b += ",\n";
    }
    b.push_back('(');
    inRow_ = true;
    valuesInRow_ = 0;
    return *this;
}

void TableInsert::sep()
{
    if (!inRow_) {
        std::fprintf(stderr, "orvane-worldgen: internal error: value outside a row of %s\n", table_.c_str());
        std::abort();
    }
    if (valuesInRow_++)
        out_.buffer().push_back(',');
}

TableInsert& TableInsert::u(uint64_t v)
{
    sep();
    appendUnsigned(out_.buffer(), v);
    return *this;
}

TableInsert& TableInsert::i(int64_t v)
{
    sep();
    appendSigned(out_.buffer(), v);
    return *this;
}

TableInsert& TableInsert::fx(int64_t scaled, int decimals)
{
    sep();
    appendFixed(out_.buffer(), scaled, decimals);
    return *this;
}

// The text is appended unquoted, so it must already be a valid SQL number.
TableInsert& TableInsert::lit(std::string_view numericLiteral)
{
    sep();
    out_.buffer().append(numericLiteral);
    return *this;
}

TableInsert& TableInsert::s(std::string_view text)
{
    sep();
    appendQuoted(out_.buffer(), text);
    return *this;
}

TableInsert& TableInsert::null()
{
    sep();
    out_.buffer() += "NULL";
    return *this;
}

TableInsert& TableInsert::opt(const std::optional<std::string>& text)
{
    return text ? s(*text) : null();
}

void TableInsert::end()
{
    if (valuesInRow_ != columnCount_) {
        std::fprintf(stderr, "orvane-worldgen: internal error: %s row has %zu values for %zu columns\n", table_.c_str(),
                     valuesInRow_, columnCount_);
        std::abort();
    }
    std::string& b = out_.buffer();
    b.push_back(')');
    inRow_ = false;
    ++rows_;
    // Closes the statement after 1000 rows or 2 MiB. Flushing only here, at a statement boundary,
    // keeps statementStart_ an offset inside the current buffer.
    if (++rowsInStatement_ >= kRowsPerStatement || b.size() - statementStart_ >= kBytesPerStatement) {
        b += ";\n";
        rowsInStatement_ = 0;
        out_.maybeFlush();
    }
}

void TableInsert::finish()
{
    // finished_ means an explicit finish followed by the destructor writes nothing twice.
    if (finished_)
        return;
    finished_ = true;
    if (rowsInStatement_ > 0) {
        out_.buffer() += ";\n";
        rowsInStatement_ = 0;
    }
    if (engine_ == Engine::MyISAM) {
        out_.line("ALTER TABLE " + quoteIdent(table_) + " ENABLE KEYS;");
        out_.line("UNLOCK TABLES;");
    }
    out_.addRows(table_, rows_);
    out_.maybeFlush();
}

} // namespace wg
