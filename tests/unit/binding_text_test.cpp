// The value rules of the binding: the numeric test, the two literal forms, line breaks, the
// value written for a column, and the statement splitter.
#include "base/OrvError.h"
#include "binding/ScriptSplitter.h"
#include "binding/ValueText.h"
#include "db/SqlText.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::binding;

// The table pins down isNumericText case by case. A sign, digits, one dot and an exponent marker
// are accepted even when incomplete (".", "-.", "1e", "1e+"). Spaces around the text are allowed
// but a tab is not. Empty text, sign-only text and digits outside ASCII are refused. A failing
// case prints its text through the streamed message.
TEST(BindingText, IsNumericText)
{
    struct Case {
        const char* text;
        bool numeric;
    };
    const Case cases[] = {
        {"12", true},   {"-3.5", true},   {"+7", true},     {"1e3", true},   {"1E+3", true},      {"2e-05", true},
        {" 7 ", true},  {"   12", true},  {".", true},      {".5", true},    {"5.", true},        {"-.", true},
        {"1e", true},   {"1e+", true},    {"007", true},    {"", false},     {"   ", false},      {"+", false},
        {"-", false},   {"e5", false},    {"1,5", false},   {"0x1F", false}, {"1 2", false},      {"\t7", false},
        {"7\t", false}, {"1.2.3", false}, {"--5", false},   {"1e3e", false}, {"5 OR 1=1", false}, {"1;", false},
        {"١٢", false},  {"It's", false},  {"1e3.5", false}, {"+-1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNumericText(QString::fromUtf8(c.text)), c.numeric) << c.text;
}

// Each case compares two escaping rules. db::stringLiteral escapes a quote with a backslash, while
// updateLiteral doubles it. Both escape backslash, NUL, line feed, carriage return and 0x1A, so
// "It's" becomes 'It\'s' for an insert and 'It''s' for an update. Double quotes, U+2029 and
// non-ASCII letters pass through unchanged, and a null QString gives ''.
TEST(BindingText, LiteralForms)
{
    struct Case {
        QString text;
        QString insertForm;
        QString updateForm;
    };
    const Case cases[] = {
        {QStringLiteral("It's"), QStringLiteral("'It\\'s'"), QStringLiteral("'It''s'")},
        {QStringLiteral("ends\\"), QStringLiteral("'ends\\\\'"), QStringLiteral("'ends\\\\'")},
        {QString(), QStringLiteral("''"), QStringLiteral("''")},
        {QStringLiteral("a\\'b"), QStringLiteral("'a\\\\\\'b'"), QStringLiteral("'a\\\\''b'")},
        {QStringLiteral("say \"hi\""), QStringLiteral("'say \"hi\"'"), QStringLiteral("'say \"hi\"'")},
        {QStringLiteral("x") + QChar(0) + QStringLiteral("y"), QStringLiteral("'x\\0y'"), QStringLiteral("'x\\0y'")},
        {QStringLiteral("Grüße"), QStringLiteral("'Grüße'"), QStringLiteral("'Grüße'")},
        // Line breaks are escapes, so the literal holds no raw line break to be rewritten.
        {QStringLiteral("a\nb\rc\r\nd") + QChar(0x2029),
         QStringLiteral("'a\\nb\\rc\\r\\nd") + QChar(0x2029) + QStringLiteral("'"),
         QStringLiteral("'a\\nb\\rc\\r\\nd") + QChar(0x2029) + QStringLiteral("'")},
        {QStringLiteral("z") + QChar(0x1A), QStringLiteral("'z\\Z'"), QStringLiteral("'z\\Z'")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db::stringLiteral(c.text), c.insertForm) << c.text.toStdString();
        EXPECT_EQ(updateLiteral(c.text), c.updateForm) << c.text.toStdString();
    }
}

// For a numeric column, a value that passes isNumericText is written bare, exactly as typed and
// with its blanks. Anything else, empty text included, falls back to the quoted literal of its
// statement kind. A text column always gets the literal, so "007" stays '007' rather than becoming
// a number.
TEST(BindingText, ColumnValues)
{
    struct Case {
        const char* text;
        bool numericColumn;
        const char* insert;
        const char* update;
    };
    const Case cases[] = {
        {"12", true, "12", "12"},
        {"-3.5", true, "-3.5", "-3.5"},
        {"1e3", true, "1e3", "1e3"},
        {" 7 ", true, " 7 ", " 7 "},
        {".", true, ".", "."},
        {"1,5", true, "'1,5'", "'1,5'"},
        {"0x1F", true, "'0x1F'", "'0x1F'"},
        {"", true, "''", "''"},
        {"It's", false, "'It\\'s'", "'It''s'"},
        // Text columns keep numbers as written.
        {"007", false, "'007'", "'007'"},
        {"1e3", false, "'1e3'", "'1e3'"},
        {" 7 ", false, "' 7 '", "' 7 '"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(insertValue(QString::fromUtf8(c.text), c.numericColumn), QString::fromUtf8(c.insert)) << c.text;
        EXPECT_EQ(updateValue(QString::fromUtf8(c.text), c.numericColumn), QString::fromUtf8(c.update)) << c.text;
    }
}

// keyValueSql is stricter than isNumericText. It keeps " 42" as written but throws OrvError for
// "." and "1e", which isNumericText accepts, and also for "1e999". Text with SQL after a number is
// refused outright instead of being quoted.
TEST(BindingText, KeyValuesMustBeNumbers)
{
    EXPECT_EQ(keyValueSql(QStringLiteral("42")), QStringLiteral("42"));
    EXPECT_EQ(keyValueSql(QStringLiteral(" 42")), QStringLiteral(" 42"));
    for (const char* bad : {"", "1 OR 1=1", "1); DROP TABLE x; --", "abc", "5a", ".", "+.", "1e", "1e999"})
        EXPECT_THROW(keyValueSql(QString::fromUtf8(bad)), OrvError) << bad;
}

// Decoding turns each "$B" into CR LF and leaves "$b" alone. "$$B" yields "$" plus CR LF, so a
// dollar sign before the marker is not an escape of it. Encoding maps only CR LF pairs back to
// "$B": a lone LF or CR stays, and "a\r\r\n" shows the pair is still found right after a stray CR.
TEST(BindingText, LineBreaks)
{
    struct Case {
        QString stored;
        QString shown;
    };
    const Case decode[] = {
        {QStringLiteral("Go$Bnow"), QStringLiteral("Go\r\nnow")},
        {QStringLiteral("$B$Bx$B"), QStringLiteral("\r\n\r\nx\r\n")},
        {QStringLiteral("$b stays"), QStringLiteral("$b stays")},
        {QStringLiteral("$$B"), QStringLiteral("$\r\n")},
        {QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const Case& c : decode)
        EXPECT_EQ(decodeLineBreaks(c.stored), c.shown) << c.stored.toStdString();
    const Case encode[] = {
        {QStringLiteral("a$Bb"), QStringLiteral("a\r\nb")},
        {QStringLiteral("a\nb"), QStringLiteral("a\nb")}, // a lone line feed stays
        {QStringLiteral("a\rb"), QStringLiteral("a\rb")},
        {QStringLiteral("a\r$B"), QStringLiteral("a\r\r\n")},
        {QStringLiteral("$B$B"), QStringLiteral("\r\n\r\n")},
    };
    for (const Case& c : encode)
        EXPECT_EQ(encodeLineBreaks(c.shown), c.stored) << c.stored.toStdString();
}

TEST(BindingText, Splitter)
{
    struct Case {
        const char* script;
        QStringList statements;
    };
    const Case cases[] = {
        {"", {}},
        {"  \r\n ; ;", {}},
        {"SELECT 1", {"SELECT 1"}},
        {"SELECT 1;SELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"INSERT INTO t VALUES ('a;b');\r\nSELECT 2;", {"INSERT INTO t VALUES ('a;b')", "\r\nSELECT 2"}},
        {"SELECT \"x;y\"; SELECT 3", {"SELECT \"x;y\"", " SELECT 3"}},
        {"SELECT `we;ird`", {"SELECT `we;ird`"}},
        {"SELECT `a``;b`;", {"SELECT `a``;b`"}},
        {"SELECT 'It\\';s';", {"SELECT 'It\\';s'"}},
        {"SELECT 'It'';s';", {"SELECT 'It'';s'"}},
        {"SELECT 'ends\\\\';SELECT 2", {"SELECT 'ends\\\\'", "SELECT 2"}},
        {"-- a; comment\nSELECT 1;", {"-- a; comment\nSELECT 1"}},
        {"SELECT 5--3;", {"SELECT 5--3"}},
        {"SELECT 1 -- trailing; here\n;", {"SELECT 1 -- trailing; here\n"}},
        {"# hash; comment\nSELECT 1", {"# hash; comment\nSELECT 1"}},
        {"/* block; comment */ SELECT 1; /* only a comment */;", {"/* block; comment */ SELECT 1"}},
        {"SELECT 1; -- nothing after\n", {"SELECT 1"}},
        {"/*!40000 ALTER TABLE t DISABLE KEYS */;", {"/*!40000 ALTER TABLE t DISABLE KEYS */"}},
        {"/*M!100100 SET @x = 1 */;\nSELECT 1", {"/*M!100100 SET @x = 1 */", "\nSELECT 1"}},
        {"/*M not executable; */ SELECT 1", {"/*M not executable; */ SELECT 1"}},
        {"SELECT 'unterminated; x", {"SELECT 'unterminated; x"}},
        {"SELECT 'Grüße; ok';SELECT 'Привет'", {"SELECT 'Grüße; ok'", "SELECT 'Привет'"}},
        {"SELECT '-- not; a comment', '#; nor', '/* nor; this */';",
         {"SELECT '-- not; a comment', '#; nor', '/* nor; this */'"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitStatements(QString::fromUtf8(c.script)), c.statements) << c.script;
}

TEST(BindingText, StatementsThatChangeData)
{
    struct Case {
        const char* sql;
        bool changes;
    };
    const Case cases[] = {
        {"SELECT * FROM quest_template", false},
        {"  select 1", false},
        {"(SELECT 1) UNION (SELECT 2)", false},
        {"SHOW TABLES", false},
        {"DESCRIBE quest_template", false},
        {"desc quest_template", false},
        {"EXPLAIN SELECT 1", false},
        {"WITH t AS (SELECT 1) SELECT * FROM t", false},
        {"-- a note\nSELECT 1", false},
        {"# a note\n/* another */ SELECT 1", false},
        {"", false},
        {"   \n", false},
        {"UPDATE quest_template SET Title='x'", true},
        {"delete from creature", true},
        {"INSERT INTO t VALUES (1)", true},
        {"REPLACE INTO t VALUES (1)", true},
        {"DROP TABLE t", true},
        {"TRUNCATE t", true},
        {"SET @a=1", true},
        {"CALL p()", true},
        {"/* SELECT */ DELETE FROM t", true},
        {"-- SELECT\nDELETE FROM t", true},
        {"--SELECT", true}, // "--" without a blank is no comment for the server
        {"/*!40000 DELETE FROM t */", true},
        {"/*M!100000 DELETE FROM t */", true},
        {"SELECTED FROM t", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::statementChangesData(QString::fromUtf8(c.sql)), c.changes) << c.sql;
}
