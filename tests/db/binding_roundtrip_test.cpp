// The round trip on the generated world (awkward texts, quotes, backslashes, comment marks,
// raw and marked line breaks, non-ASCII letters, NULLs, floats): for every table of the
// template table, rows are loaded into editors (one text editor per column), turned into
// REPLACE and DELETE/INSERT scripts, executed into an empty copy of the schema, and must come
// back identical in every column (FLOAT columns compared exactly). With the UPDATE style an untouched row gives no script, and
// after changing one editor only that column is set.
#include "binding/ColumnTypes.h"
#include "binding/FieldBinding.h"
#include "binding/RecordModel.h"
#include "binding/RecordScript.h"
#include "binding/ScriptExecution.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "support/TestDb.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <QDir>

using namespace orv;
using namespace orv::binding;
using orv::test::ScratchDatabase;

namespace {

constexpr int kRowsPerTable = 50;

struct Row {
    QStringList values; // "<NULL>" marks NULL
};

QString cellOf(const db::Query& q, int i)
{
    return q.isNull(i) ? QStringLiteral("\x01NULL") : q.text(i);
}

class BindingRoundTrip : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        world = new ScratchDatabase(test::genWorldDb());
        chars = new ScratchDatabase;
        for (const char* t : {"characters", "character_inventory"})
            chars->conn().exec(
                QStringLiteral("CREATE TABLE %1 LIKE %2")
                    .arg(QString::fromLatin1(t), db::qualifiedName(test::genCharactersDb(), QString::fromLatin1(t))));
    }
    static void TearDownTestSuite()
    {
        delete world;
        delete chars;
    }

    // The generated table of an alias, and its empty copy.
    static TableRef source(const TableAlias& a)
    {
        return {a.database == DatabaseOf::Characters ? test::genCharactersDb() : test::genWorldDb(), a.table};
    }
    static QString scratchChars() { return chars->name(); }

    void execute(const QString& script, const QString& what)
    {
        const ExecuteResult r = executeScript(world->conn(), script, ScriptLog(QDir::tempPath()));
        ASSERT_TRUE(r.ok) << what.toStdString() << ": " << r.logText.toStdString();
    }

    // Rows of `t` under the key condition, every column as text; FLOAT and DOUBLE columns in
    // the exact form the server computes (col*1e0: every digit, the sign of zero), never the
    // six digits of a FLOAT's text form.
    static QList<QStringList> rowsOf(db::Connection& c, const TableRef& t, const QString& where)
    {
        QStringList select;
        for (const ColumnType& col : columnTypes(c, t)) {
            const QString name = db::quoteIdentifier(col.name);
            select << (col.kind == ColumnType::Kind::Float || col.kind == ColumnType::Kind::Double
                           ? QStringLiteral("CONCAT(%1*1e0) AS %1").arg(name)
                           : name);
        }
        QList<QStringList> out;
        db::Query q(c, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(select.join(QLatin1Char(',')), t.sql(), where));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << cellOf(q, i);
            out << cells;
        }
        return out;
    }

    static inline ScratchDatabase* world = nullptr;
    static inline ScratchDatabase* chars = nullptr;
};

// The key values of a row, read from its loaded editors.
QStringList keysOf(const EditorSet& e, const TableAlias& a)
{
    QStringList keys;
    for (const QString& k : a.keyColumns)
        keys << e.text(QStringLiteral("ed") + a.alias + k);
    return keys;
}

QString whereOf(const TableAlias& a, const QStringList& keys)
{
    QStringList parts;
    for (qsizetype i = 0; i < a.keyColumns.size(); ++i)
        parts << QStringLiteral("%1 = %2").arg(db::quoteIdentifier(a.keyColumns.at(i)), keys.at(i));
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

TEST_F(BindingRoundTrip, EveryTemplateTable)
{
    db::Connection& c = world->conn();
    int tablesWithRows = 0;
    for (const TableAlias& a : tableAliases()) {
        if (a.styles == RecordStyles::None)
            continue;
        SCOPED_TRACE(a.table.toStdString());
        const TableRef src = source(a);
        const TableRef dst = tableOf(a, scratchChars());
        QStringList order;
        for (const QString& k : a.keyColumns)
            order << db::quoteIdentifier(k);
        db::Query rows(c,
                       QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT %3")
                           .arg(src.sql(), order.join(QLatin1Char(',')))
                           .arg(kRowsPerTable));
        if (rows.rowCount() > 0)
            ++tablesWithRows;
        // A locale page shows one locale: its columns are loaded under their names without
        // the suffix, the way the locale editors read them.
        const QString suffix = QStringLiteral("_loc1");
        QStringList localeColumns;
        for (const QString& f : rows.fieldNames()) {
            if (a.keyColumns.contains(f))
                localeColumns << db::quoteIdentifier(f);
            else if (f.endsWith(suffix))
                localeColumns << QStringLiteral("%1 AS %2")
                                     .arg(db::quoteIdentifier(f), db::quoteIdentifier(f.chopped(suffix.size())));
        }
        while (rows.next()) {
            RecordModel e;
            if (a.styles == RecordStyles::LocaleUpdate) {
                const QString key = QStringLiteral("%1 = %2").arg(db::quoteIdentifier(a.keyColumns.first()),
                                                                  rows.text(a.keyColumns.first()));
                db::Query one(c,
                              QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                  .arg(localeColumns.join(QStringLiteral(", ")), src.sql(), key));
                ASSERT_TRUE(one.next());
                for (const QString& f : one.fieldNames())
                    e.addText(QStringLiteral("ed") + a.alias + f, QString(), EditorKind::Memo);
                loadRecordIntoEditors(one, e, a.alias);
            } else {
                for (const QString& f : rows.fieldNames())
                    e.addText(QStringLiteral("ed") + a.alias + f, QString(), EditorKind::Memo);
                loadRecordIntoEditors(rows, e, a.alias);
            }
            const QStringList keys = keysOf(e, a);
            const QString where = whereOf(a, keys);
            SCOPED_TRACE(where.toStdString());
            const QList<QStringList> original = rowsOf(c, src, where);
            ASSERT_EQ(original.size(), 1) << "the template key must name one row";

            if (a.styles == RecordStyles::LocaleUpdate) {
                // Only the UPDATE of a locale's columns: copy the row, then compare.
                c.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE %3").arg(dst.sql(), src.sql(), where));
            } else {
                for (SqlSyntaxStyle style : {SqlSyntaxStyle::Replace, SqlSyntaxStyle::DeleteInsert}) {
                    const BuiltScript s = buildRecordScript(c, e, a.alias, style, scratchChars());
                    ASSERT_TRUE(s.built);
                    EXPECT_TRUE(s.warnings.isEmpty());
                    execute(s.script, s.script);
                    ASSERT_EQ(rowsOf(c, dst, where), original) << s.script.toStdString();
                }
            }
            if (a.styles != RecordStyles::AllThree && a.styles != RecordStyles::LocaleUpdate)
                continue;

            // UPDATE: nothing changed, nothing to write.
            EXPECT_EQ(buildRecordScript(c, e, a.alias, SqlSyntaxStyle::Update, scratchChars(), suffix).script,
                      QString());

            // Change the last non-key column whose editor exists; only it is set.
            db::Query cols(c, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(dst.sql()));
            int changed = -1;
            for (int i = cols.fieldCount() - 1; i >= 0 && changed < 0; --i) {
                QString editorColumn = cols.fieldName(i);
                if (a.styles == RecordStyles::LocaleUpdate) {
                    if (!editorColumn.endsWith(suffix))
                        continue;
                    editorColumn.chop(suffix.size());
                }
                if (!a.keyColumns.contains(cols.fieldName(i))
                    && e.isText(QStringLiteral("ed") + a.alias + editorColumn))
                    changed = i;
            }
            ASSERT_GE(changed, 0);
            QString column = cols.fieldName(changed);
            QString editor = QStringLiteral("ed") + a.alias + column;
            if (a.styles == RecordStyles::LocaleUpdate)
                editor.chop(suffix.size());
            const bool numeric = cols.isNumericField(changed);
            const QString now = e.text(editor);
            const QString next = numeric ? (now == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"))
                                         : QStringLiteral("It's \\ new\r\nline");
            e.setText(editor, next);
            const QString update =
                buildRecordScript(c, e, a.alias, SqlSyntaxStyle::Update, scratchChars(), suffix).script;
            const QString expectedValue = numeric ? next : QStringLiteral("'It''s \\\\ new$Bline'");
            EXPECT_EQ(update,
                      QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4;")
                          .arg(dst.sql(), db::quoteIdentifier(column), expectedValue,
                               keyCondition(a, keys)
                                   .remove(QLatin1Char('('))
                                   .remove(QLatin1Char(')'))
                                   .replace(QLatin1String("`="), QLatin1String("` = "))));
            execute(update, update);
            QStringList expected = original.first();
            expected[changed] = numeric ? next : QStringLiteral("It's \\ new$Bline");
            EXPECT_EQ(rowsOf(c, dst, where), QList<QStringList>{expected});
        }
    }
    // The generated world fills every template table.
    EXPECT_EQ(tablesWithRows, 34);
}
