/*
 * Moves values between one table row and the editors named "ed" or "cb" plus alias plus column.
 * Loading sets each editor's text or check state and records a LoadedValue; collecting and the
 * update builders read the editors back as SQL literals checked against the server's column types.
 * buildUpdate selects the keyed row, compares each editor with what loading that row would show,
 * and emits only the changed columns; the locale variant maps suffixed columns to unsuffixed
 * editors and may emit an INSERT instead. Clearing and default-filling use the prefixes and
 * template table an entity kind registered.
 */
#include "binding/FieldBinding.h"
#include "binding/EditorNaming.h"
#include "base/OrvError.h"
#include "binding/BindingTexts.h"
#include "binding/ColumnTypes.h"
#include "binding/ValueText.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <functional>

namespace orv::binding {

namespace {

bool decodesOnLoad(const QString& alias)
{
    const TableAlias* a = findAlias(alias);
    // An alias with no registered TableAlias decodes line breaks.
    return a ? a->decodeOnLoad : true;
}

// What a text editor shows for a stored value.
QString shownText(const QString& stored, bool decode)
{
    return decode ? decodeLineBreaks(stored) : stored;
}

// A stored value read as an integer: NULL is 0; std::nullopt when it is no integer.
std::optional<qint64> storedInteger(const QString& stored, bool isNull)
{
    if (isNull)
        return 0;
    bool ok = false;
    // The text is trimmed first, so " 2 " reads as 2. Texts such as "1.0" or an empty string give
    // nullopt.
    const qint64 v = stored.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// The literal of an editor's value in its column: an editor that still shows what loading
// put there writes the stored value back exactly; anything else is checked against the
// column's type. A value the column cannot take raises an OrvError naming editor and column.
QString editorLiteral(const EditorSet& editors, const QString& name, const QString& now, const ColumnType& column,
                      const TableRef& table, QuoteStyle quotes, bool encode)
{
    CheckedValue v;
    // This test compares the shown text only, not the row in the database. The stored NULL state
    // is passed on, so an untouched editor over NULL writes NULL.
    if (const auto l = editors.loaded(name); l && l->shown == now)
        v = checkedLiteral(column, l->stored, quotes, l->storedNull);
    else
        v = checkedLiteral(column, encode ? encodeLineBreaks(now) : now, quotes);
    if (!v.ok())
        throw OrvError(texts::refusedValue(name, column.name, table.table, v.error));
    return v.sql;
}

// The text and check editor names for one column. Only the locale variant sets localized.
struct UpdateNames {
    QString text;
    QString check;
    bool localized = false; // a column of the chosen locale
};

// The INSERT of a row that does not exist yet: the key and every localized column whose
// editor holds text; the other columns take their defaults. Empty when no editor holds text.
QString insertMissingRow(const db::Query& q, const EditorSet& editors, const TableRef& table, const QString& keyColumn,
                         const QString& key, const std::function<UpdateNames(const QString&)>& namesOf,
                         const std::vector<ColumnType>& types)
{
    // q matched no row, but its field list still names every column of SELECT *. The key literal
    // goes first. Non-localized columns, the key, columns without a text editor and empty texts
    // are skipped.
    QString columns = db::quoteIdentifier(keyColumn);
    QString values = key;
    bool any = false;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QString column = q.fieldName(i);
        const UpdateNames names = namesOf(column);
        if (!names.localized || column.compare(keyColumn, Qt::CaseInsensitive) == 0 || !editors.isText(names.text))
            continue;
        const QString now = editors.text(names.text);
        if (now.isEmpty())
            continue;
        QString value = insertValue(encodeLineBreaks(now), q.isNumericField(i));
        // A column type known from the server overrides the isNumericField guess. Backslash
        // quoting is used here, while the UPDATE path uses Doubled.
        if (const ColumnType* type = findColumn(types, column)) {
            const CheckedValue v = checkedLiteral(*type, encodeLineBreaks(now), QuoteStyle::Backslash);
            if (!v.ok())
                throw OrvError(texts::refusedValue(names.text, column, table.table, v.error));
            value = v.sql;
        }
        columns += QLatin1String(", ") + db::quoteIdentifier(column);
        values += QLatin1String(", ") + value;
        any = true;
    }
    if (!any)
        return QString();
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);").arg(table.sql(), columns, values);
}

QString buildUpdate(db::Connection& conn, const EditorSet& editors, const TableRef& table, const QString& alias,
                    const QString& keyColumn, const QString& keyValue,
                    const std::function<UpdateNames(const QString&)>& namesOf, bool insertWhenMissing = false)
{
    const QString key = keyValueSql(keyValue);
    db::Query q(conn,
                QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(table.sql(), db::quoteIdentifier(keyColumn), key));
    // More than one row means the WHERE clause would update all of them, so the key is refused.
    if (q.rowCount() > 1)
        throw OrvError(texts::keyNotUnique(QStringLiteral("%1 = %2").arg(keyColumn, key), table.table, q.rowCount()));
    // The types are read before the missing-row branch because insertMissingRow needs them.
    const std::vector<ColumnType> types = columnTypes(conn, table);
    // Without a row, buildUpdateScript gets an empty script, while the locale variant tries the
    // INSERT.
    if (!q.next())
        return insertWhenMissing ? insertMissingRow(q, editors, table, keyColumn, key, namesOf, types) : QString();
    const bool decode = decodesOnLoad(alias);
    QString set;
    auto append = [&](const QString& column, const QString& value) {
        set += set.isEmpty() ? QStringLiteral("SET ") : QStringLiteral(", ");
        set += db::quoteIdentifier(column);
        set += QLatin1String(" = ");
        set += value;
    };
    bool zoneBound = false;
    const int n = q.fieldCount();
    for (int i = 0; i < n; ++i) {
        const QString column = q.fieldName(i);
        const bool isNull = q.isNull(i);
        const QString stored = q.text(i);
        const UpdateNames names = namesOf(column);
        const ColumnType* type = findColumn(types, column);
        // Unchanged: the editor shows what loading the stored value shows, or still shows
        // what the last load of this very value put there (a control may present a text
        // in its own way, a memo its lone line feeds as line breaks).
        auto loadedUnchanged = [&](const QString& name, const QString& now) {
            const auto l = editors.loaded(name);
            return l && l->shown == now && l->storedNull == isNull && l->stored == stored;
        };
        auto literal = [&](const QString& name, const QString& value) {
            if (!type)
                return updateValue(value, q.isNumericField(i));
            const CheckedValue v = checkedLiteral(*type, value, QuoteStyle::Doubled);
            if (!v.ok())
                throw OrvError(texts::refusedValue(name, column, table.table, v.error));
            return v.sql;
        };
        // A column with both a text and a check editor is handled through its text editor only.
        if (editors.isText(names.text)) {
            const QString now = editors.text(names.text);
            // An editor counts as unchanged in two cases. In the first, it shows what loading the
            // current row would show. In the second, it still shows what the last load recorded,
            // and the row still holds that same value and NULL state.
            if (now != shownText(stored, decode) && !loadedUnchanged(names.text, now)) {
                append(column, literal(names.text, encodeLineBreaks(now)));
                // zoneBound is set only when a changed value goes to a timestamp column, and it
                // adds the header below.
                if (type && type->dataType == QLatin1String("timestamp"))
                    zoneBound = true;
            }
        } else if (editors.isCheck(names.check)) {
            const bool on = editors.isChecked(names.check);
            const QString now = on ? QStringLiteral("1") : QStringLiteral("0");
            const auto v = storedInteger(stored, isNull);
            // Only truth values are compared. For example, a stored 2 under a checked box is no
            // change, NULL reads as 0, and a non-integer stored value is always written unless the
            // loaded value is unchanged.
            if ((!v || (*v != 0) != on) && !loadedUnchanged(names.check, now))
                append(column, literal(names.check, now));
        }
    }
    if (set.isEmpty())
        return QString();
    // The time-zone line goes before the UPDATE in the same script.
    return (zoneBound ? timeZoneHeader() : QString())
        + QStringLiteral("UPDATE %1 %2 WHERE %3 = %4;").arg(table.sql(), set, db::quoteIdentifier(keyColumn), key);
}

} // namespace

QString timeZoneHeader()
{
    return db::timeZoneStatement() + QLatin1String("\r\n");
}

// For each field the editor names are "ed" or "cb" plus alias plus field; one field may set both
// kinds. A non-integer under a check editor throws mid-loop, and the editors already set keep
// their new content.
void loadRecordIntoEditors(const db::Query& query, EditorSet& editors, const QString& alias)
{
    const bool decode = decodesOnLoad(alias);
    const QString ed = QStringLiteral("ed") + alias;
    const QString cb = QStringLiteral("cb") + alias;
    const int n = query.fieldCount();
    for (int i = 0; i < n; ++i) {
        const QString field = query.fieldName(i);
        const QString textName = ed + field;
        const QString checkName = cb + field;
        const bool isText = editors.isText(textName);
        const bool isCheck = editors.isCheck(checkName);
        if (!isText && !isCheck)
            continue;
        const bool isNull = query.isNull(i);
        const QString stored = query.text(i);
        if (isText) {
            editors.setText(textName, shownText(stored, decode));
            // The editor's own reading of the text, so the comparison later sees what it holds.
            editors.setLoaded(textName, {editors.text(textName), stored, isNull});
        }
        if (isCheck) {
            const auto v = storedInteger(stored, isNull);
            if (!v)
                throw OrvError(texts::notAnInteger(stored));
            const bool on = *v != 0;
            editors.setChecked(checkName, on);
            // The shown value "1"/"0" is the same text that collectEditorValues and buildUpdate
            // compute as now, so an untouched box matches.
            editors.setLoaded(checkName, {on ? QStringLiteral("1") : QStringLiteral("0"), stored, isNull});
        }
    }
}

ColumnValues collectEditorValues(db::Connection& conn, const EditorSet& editors, const QString& alias,
                                 const TableRef& table)
{
    const std::vector<ColumnType> types = columnTypes(conn, table);
    ColumnValues out;
    const QString ed = QStringLiteral("ed") + alias;
    const QString cb = QStringLiteral("cb") + alias;
    // The reserve sizes are only capacity estimates for the joined texts.
    const qsizetype n = qsizetype(types.size());
    out.columns.reserve(n * 24);
    out.values.reserve(n * 16);
    for (const ColumnType& type : types) {
        const QString& column = type.name;
        QString value;
        const QString textName = ed + column;
        const QString checkName = cb + column;
        if (editors.isText(textName)) {
            value = editorLiteral(editors, textName, editors.text(textName), type, table, QuoteStyle::Backslash, true);
        } else if (editors.isCheck(checkName)) {
            const QString now = editors.isChecked(checkName) ? QStringLiteral("1") : QStringLiteral("0");
            value = editorLiteral(editors, checkName, now, type, table, QuoteStyle::Backslash, false);
        } else {
            // Skipping a column here and separating the lists only when they are non-empty keep
            // columns and values aligned one to one.
            out.warnings << texts::noEditorWarning(column);
            continue;
        }
        if (!out.columns.isEmpty()) {
            out.columns += QLatin1String(", ");
            out.values += QLatin1String(", ");
        }
        out.columns += db::quoteIdentifier(column);
        out.values += value;
        if (type.dataType == QLatin1String("timestamp"))
            out.zoneBound = true;
    }
    return out;
}

QString buildUpdateScript(db::Connection& conn, const EditorSet& editors, const TableRef& table, const QString& alias,
                          const QString& keyColumn, const QString& keyValue)
{
    const QString ed = QStringLiteral("ed") + alias;
    const QString cb = QStringLiteral("cb") + alias;
    // The lambda captures ed and cb by reference; this holds because buildUpdate finishes before
    // they go out of scope.
    return buildUpdate(conn, editors, table, alias, keyColumn, keyValue, [&](const QString& column) {
        return UpdateNames{ed + column, cb + column};
    });
}

QString buildLocaleUpdateScript(db::Connection& conn, const EditorSet& editors, const TableRef& table,
                                const QString& alias, const QString& keyColumn, const QString& keyValue,
                                const QString& localeSuffix)
{
    const QString ed = QStringLiteral("ed") + alias;
    const QString cb = QStringLiteral("cb") + alias;
    return buildUpdate(
        conn, editors, table, alias, keyColumn, keyValue,
        [&](const QString& column) {
            QString base = column;
            if (!localeSuffix.isEmpty())
                base.remove(localeSuffix);
            return UpdateNames{ed + base, cb + base, base != column};
        },
        true);
}

void setLabelsFromNames(EditorSet& editors)
{
    const QStringList prefixes = registeredLabelPrefixes();
    for (const QString& name : editors.names()) {
        // Only plain one-line edits are relabelled; a null caption means there is no label.
        if (editors.kind(name) != EditorKind::Line)
            continue;
        const QString caption = editors.label(name);
        if (caption.isNull())
            continue;
        for (const QString& p : prefixes) {
            if (caption.startsWith(p, Qt::CaseSensitive)) {
                // mid(4) drops the first four characters of the editor name, for example
                // "edqtTitle" becomes "Title".
                editors.setLabel(name, name.mid(4));
                break;
            }
        }
    }
}

QStringList clearEditorPrefixes(EntityKind kind)
{
    const std::optional<EditorNaming> naming = editorNamingOf(kind);
    // A kind with no registered naming gets empty lists, so clearEditors then empties nothing.
    return naming ? naming->clearEditorPrefixes : QStringList();
}

QStringList clearListPrefixes(EntityKind kind)
{
    const std::optional<EditorNaming> naming = editorNamingOf(kind);
    return naming ? naming->clearListPrefixes : QStringList();
}

void clearEditors(EditorSet& editors, EntityKind kind)
{
    const QStringList edPrefixes = clearEditorPrefixes(kind);
    const QStringList lvPrefixes = clearListPrefixes(kind);
    auto matches = [](const QString& name, const QStringList& prefixes) {
        for (const QString& p : prefixes)
            if (name.startsWith(p, Qt::CaseSensitive))
                return true;
        return false;
    };
    for (const QString& name : editors.names())
        if (isTextKind(editors.kind(name)) && matches(name, edPrefixes))
            editors.setText(name, QString());
    for (const QString& name : editors.listNames())
        if (matches(name, lvPrefixes))
            if (RowList* list = editors.list(name))
                list->clear();
}

namespace {

bool isNumericType(const QString& dataType)
{
    // Unlike formOf, this list also counts the float types as numeric.
    static const QStringList numeric{QStringLiteral("tinyint"), QStringLiteral("smallint"), QStringLiteral("mediumint"),
                                     QStringLiteral("int"),     QStringLiteral("integer"),  QStringLiteral("bigint"),
                                     QStringLiteral("decimal"), QStringLiteral("numeric"),  QStringLiteral("float"),
                                     QStringLiteral("double"),  QStringLiteral("real"),     QStringLiteral("year"),
                                     QStringLiteral("bit")};
    return numeric.contains(dataType.toLower());
}

// The text of a quoted default as the server reports it ('It''s' -> It's).
QString unquoteDefault(const QString& quoted)
{
    QString out;
    // The first and last characters are dropped. Inside, a quote or backslash followed by another
    // character is dropped, and that next character is kept as it is.
    const QString body = quoted.mid(1, quoted.size() - 2);
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if ((c == QLatin1Char('\'') || c == QLatin1Char('\\')) && i + 1 < body.size()) {
            out += body.at(++i);
            continue;
        }
        out += c;
    }
    return out;
}

struct ColumnDefault {
    QString name;
    QString text;
    bool isNull = false;
};

std::vector<ColumnDefault> columnDefaults(db::Connection& conn, const QString& table)
{
    std::vector<ColumnDefault> out;
    std::vector<std::pair<size_t, QString>> expressions;
    {
        db::Query q(
            conn,
            QStringLiteral("SELECT COLUMN_NAME, COLUMN_DEFAULT, IS_NULLABLE, DATA_TYPE FROM information_schema.COLUMNS "
                           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = %1 ORDER BY ORDINAL_POSITION")
                .arg(db::stringLiteral(table)));
        while (q.next()) {
            ColumnDefault c;
            c.name = q.text(0);
            const QString def = q.text(1);
            const bool nullable = q.text(2).compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
            const bool numeric = isNumericType(q.text(3));
            if (q.isNull(1) || def.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                // No default: NULL when allowed, otherwise the server's implicit value.
                c.isNull = nullable;
                // For example, a NOT NULL int without a default gets text "0" and is not NULL; a
                // nullable column gets an empty text with isNull set.
                c.text = !nullable && numeric ? QStringLiteral("0") : QString();
            } else if (def.size() >= 2 && def.startsWith(QLatin1Char('\'')) && def.endsWith(QLatin1Char('\''))) {
                c.text = unquoteDefault(def);
            } else if (isNumericText(def)) {
                c.text = def;
            } else {
                // The index kept here is the slot this column will take in out, filled after the
                // loop.
                expressions.emplace_back(out.size(), def);
            }
            out.push_back(c);
        }
    }
    if (out.empty()) {
        // Let the server name the missing table in its own words.
        db::Query probe(conn, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(db::quoteIdentifier(table)));
        throw OrvError(QStringLiteral("Table '%1' has no columns").arg(table));
    }
    // A default given as an expression (current_timestamp() ...) is what the server computes now.
    for (const auto& [index, expr] : expressions) {
        // When the SELECT gives no row, the default stays an empty, non-NULL text.
        db::Query q(conn, QStringLiteral("SELECT ") + expr);
        if (q.next()) {
            out[index].text = q.text(0);
            out[index].isNull = q.isNull(0);
        }
    }
    return out;
}

} // namespace

void fillDefaults(db::Connection& conn, EditorSet& editors, EntityKind kind)
{
    const std::optional<EditorNaming> naming = editorNamingOf(kind);
    // A kind without a template prefix is left untouched.
    if (!naming || naming->templatePrefix.value.isEmpty())
        return;
    const QString prefix = naming->templatePrefix.value;
    const QString table = naming->templateTable.value;
    for (const ColumnDefault& c : columnDefaults(conn, table)) {
        // The editor name is the template prefix plus the column name.
        const QString name = prefix + c.name;
        if (!editors.isText(name))
            continue;
        if (c.name.compare(QLatin1String("entry"), Qt::CaseInsensitive) == 0) {
            // The entry editor gets no LoadedValue, unlike the other defaults.
            editors.setText(name, QString::number(kNewRecordKey));
            continue;
        }
        editors.setText(name, c.text);
        // Recording the default as loaded makes an untouched editor write the exact default back,
        // NULL included.
        editors.setLoaded(name, {editors.text(name), c.text, c.isNull});
    }
}

} // namespace orv::binding
