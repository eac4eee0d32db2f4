/*
 * Turns one table row held in editors into SQL text. A key condition is built from the template's
 * key columns, then a DELETE/INSERT, REPLACE, UPDATE or locale UPDATE is chosen from the alias's
 * styles and the chosen style. buildRecordScript checks the key values before querying, counts the
 * rows the condition matches, and then gathers column and value lists from the editors. The
 * overload without key values first reads them from the "ed" + alias + column editors. Every
 * statement ends with "\r\n".
 */
#include "binding/RecordScript.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "binding/BindingTexts.h"
#include "binding/ValueText.h"
#include "db/Query.h"
#include "db/SqlText.h"

namespace orv::binding {

namespace {

// A key value of the alias's table as SQL: a number, or a refusal naming the key's editor,
// column and table, as every refused value is named.
QString keyLiteral(const TableAlias& alias, qsizetype i, const QString& value)
{
    // Whatever isSqlNumber rejects is refused; an accepted value is returned exactly as written,
    // so "5" becomes the literal 5.
    if (!isSqlNumber(value)) {
        const QString column = alias.keyColumns.at(i);
        QString reason = texts::invalidKey(value);
        reason.chop(1); // the refusal ends the sentence
        // The editor is named as "ed" + alias + column, for example alias "ct" and column "entry"
        // give "edctentry".
        throw OrvError(texts::refusedValue(QStringLiteral("ed") + alias.alias + column, column, alias.table, reason));
    }
    return value;
}

} // namespace

QString keyCondition(const TableAlias& alias, const QStringList& keyValues)
{
    // Fewer values than key columns throw before any value is checked; extra values are ignored.
    if (keyValues.size() < alias.keyColumns.size())
        throw OrvError(
            QStringLiteral("The table %1 needs %2 key values").arg(alias.table).arg(alias.keyColumns.size()));
    // A spaced key uses only the first key column and value.
    if (alias.spacedKey)
        return QStringLiteral("%1 = %2").arg(db::quoteIdentifier(alias.keyColumns.at(0)),
                                             keyLiteral(alias, 0, keyValues.at(0)));
    QString w;
    // A value that fails throws at its own position, so no partial condition is ever returned.
    for (qsizetype i = 0; i < alias.keyColumns.size(); ++i) {
        if (i)
            w += QLatin1String(" AND ");
        w += QStringLiteral("(%1=%2)").arg(db::quoteIdentifier(alias.keyColumns.at(i)),
                                           keyLiteral(alias, i, keyValues.at(i)));
    }
    return w;
}

QString deleteInsertStatement(const TableAlias& alias, const TableRef& table, const QStringList& keyValues,
                              const ColumnValues& lists)
{
    const QString t = table.sql();
    QString s;
    // An estimate of the final length; a larger statement only reallocates.
    s.reserve(lists.columns.size() + lists.values.size() + 2 * t.size() + 64);
    s += QLatin1String("DELETE FROM ");
    s += t;
    s += QLatin1String(" WHERE ");
    // keyCondition may throw here, before any INSERT text exists.
    s += keyCondition(alias, keyValues);
    s += QLatin1String(";\r\nINSERT INTO ");
    s += t;
    s += QLatin1String(" (");
    s += lists.columns;
    s += QLatin1String(") VALUES (");
    s += lists.values;
    s += QLatin1String(");\r\n");
    return s;
}

QString replaceStatement(const TableRef& table, const ColumnValues& lists)
{
    QString s;
    s.reserve(lists.columns.size() + lists.values.size() + table.table.size() + 40);
    s += QLatin1String("REPLACE INTO ");
    s += table.sql();
    s += QLatin1String(" (");
    s += lists.columns;
    s += QLatin1String(") VALUES (");
    s += lists.values;
    s += QLatin1String(");\r\n");
    return s;
}

BuiltScript buildRecordScript(db::Connection& conn, const EditorSet& editors, const QString& alias,
                              SqlSyntaxStyle style, const QStringList& keyValues, const QString& charactersDb,
                              const QString& localeSuffix)
{
    const TableAlias* a = findAlias(alias);
    if (!a || a->styles == RecordStyles::None)
        throw OrvError(QStringLiteral("The alias %1 has no single-record script").arg(alias));
    BuiltScript out;
    // A missing or empty key value returns built = false, with no script and no warnings, before
    // the table or the database is touched.
    for (qsizetype i = 0; i < a->keyColumns.size(); ++i)
        if (i >= keyValues.size() || keyValues.at(i).isEmpty())
            return out;
    const TableRef table = tableOf(*a, charactersDb);

    if (a->styles == RecordStyles::LocaleUpdate) {
        // An empty suffix means the locale chosen in the settings.
        const QString suffix = localeSuffix.isEmpty() ? settings::loadLocales() : localeSuffix;
        out.script =
            buildLocaleUpdateScript(conn, editors, table, a->alias, a->keyColumns.at(0), keyValues.at(0), suffix);
        out.built = true;
        return out;
    }
    if (a->styles == RecordStyles::AllThree && style == SqlSyntaxStyle::Update) {
        // Checked before anything runs, so a malformed key is reported as such.
        keyLiteral(*a, 0, keyValues.at(0));
        // The UPDATE form is built on the first key column and value alone.
        out.script = buildUpdateScript(conn, editors, table, a->alias, a->keyColumns.at(0), keyValues.at(0));
        out.built = true;
        return out;
    }
    // The key condition is checked first, so nothing is queried for a malformed key. The key
    // must name at most one row: the DELETE would otherwise remove rows the script was not
    // built from (npc_vendor's template key leaves ExtendedCost out of its primary key).
    const QString where = keyCondition(*a, keyValues);
    {
        db::Query count(conn, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table.sql(), where));
        // A COUNT that returns no row counts as 0. Zero matching rows are allowed; only more than
        // one throws.
        const qint64 rows = count.next() ? count.toInt64(0) : 0;
        if (rows > 1)
            throw OrvError(texts::keyNotUnique(where, a->table, quint64(rows)));
    }
    const ColumnValues lists = collectEditorValues(conn, editors, a->alias, table);
    // Warnings are kept whichever statement form follows.
    out.warnings = lists.warnings;
    // REPLACE is used only for tables with all three forms; otherwise DELETE/INSERT is used even
    // when UPDATE or REPLACE was chosen.
    if (a->styles == RecordStyles::AllThree && style == SqlSyntaxStyle::Replace)
        out.script = replaceStatement(table, lists);
    else
        out.script = deleteInsertStatement(*a, table, keyValues, lists);
    // The header goes before all statements, including the DELETE.
    if (lists.zoneBound)
        out.script.prepend(timeZoneHeader());
    out.built = true;
    return out;
}

BuiltScript buildRecordScript(db::Connection& conn, const EditorSet& editors, const QString& alias,
                              SqlSyntaxStyle style, const QString& charactersDb, const QString& localeSuffix)
{
    const TableAlias* a = findAlias(alias);
    // An unknown alias throws here with its own message, before any editor is read.
    if (!a)
        throw OrvError(QStringLiteral("Unknown table alias %1").arg(alias));
    QStringList keys;
    // With RecordModel, an editor that does not exist reads as empty text, which makes the other
    // overload return an unbuilt script.
    for (const QString& k : a->keyColumns)
        keys << editors.text(QStringLiteral("ed") + a->alias + k);
    return buildRecordScript(conn, editors, alias, style, keys, charactersDb, localeSuffix);
}

} // namespace orv::binding
