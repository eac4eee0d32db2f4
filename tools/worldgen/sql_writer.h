// Writing a stream of SQL statements for the mariadb command-line client.
//
// Rows are collected into multi-row INSERT statements with an explicit column
// list; a statement is closed after a fixed number of rows or bytes so that it
// stays far below the server's max_allowed_packet.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

// Appends `text` as a single-quoted SQL literal; quotes, backslashes, NUL,
// CR, LF and Ctrl-Z are escaped so the literal never spans lines.
void appendQuoted(std::string& out, std::string_view text);

// Appends the decimal text of scaled / 10^decimals ("-12.0340" for -120340, 4).
void appendFixed(std::string& out, int64_t scaled, int decimals);

// Quotes an identifier with backquotes, doubling embedded backquotes.
std::string quoteIdent(std::string_view name);

class SqlStream {
public:
    explicit SqlStream(std::FILE* out);
    ~SqlStream();
    SqlStream(const SqlStream&) = delete;
    SqlStream& operator=(const SqlStream&) = delete;

    void line(std::string_view text);
    std::string& buffer() { return buf_; }
    void maybeFlush();
    void flush();
    bool failed() const { return failed_; }

    // Row counts per table, in the order tables were first written.
    void addRows(const std::string& table, uint64_t rows);
    const std::vector<std::pair<std::string, uint64_t>>& rowCounts() const { return counts_; }

private:
    std::FILE* out_;
    std::string buf_;
    bool failed_ = false;
    std::vector<std::pair<std::string, uint64_t>> counts_;
};

enum class Engine { MyISAM, InnoDB };

// One table's rows. MyISAM tables are locked and have their non-unique keys
// disabled while the rows go in; InnoDB tables rely on the surrounding
// transaction.
class TableInsert {
public:
    TableInsert(SqlStream& out, std::string table, std::vector<std::string> columns, Engine engine = Engine::MyISAM);
    ~TableInsert();
    TableInsert(const TableInsert&) = delete;
    TableInsert& operator=(const TableInsert&) = delete;

    TableInsert& begin();
    TableInsert& u(uint64_t v);
    TableInsert& i(int64_t v);
    TableInsert& fx(int64_t scaled, int decimals);
    TableInsert& lit(std::string_view numericLiteral);
    TableInsert& s(std::string_view text);
    TableInsert& null();
    TableInsert& opt(const std::optional<std::string>& text);
    void end();
    void finish();

    uint64_t rows() const { return rows_; }

private:
    void sep();

    static constexpr std::size_t kRowsPerStatement = 1000;
    static constexpr std::size_t kBytesPerStatement = 2u << 20;

    SqlStream& out_;
    std::string table_;
    std::string header_;
    std::size_t columnCount_;
    Engine engine_;
    std::size_t valuesInRow_ = 0;
    std::size_t rowsInStatement_ = 0;
    std::size_t statementStart_ = 0;
    uint64_t rows_ = 0;
    bool inRow_ = false;
    bool finished_ = false;
};

} // namespace wg
