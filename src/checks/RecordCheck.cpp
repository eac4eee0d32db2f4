/*
 * Runs the world checks on the single record open in the editors, not on the whole database.
 * checkEditedRecord keeps the record's parts whose tables have rule kinds, loads their stored rows
 * in one batch, then replaces them with what the editors or row lists currently hold. A second
 * batch loads rows of every table the rules read whose first column equals any whole number in the
 * record's rows, excluding the record's own stored rows. The merged tables go through checkTables
 * with client data cached per folder. Only findings on the record's own rows are returned, each
 * linked to its editor control or list row.
 */
#include "checks/RecordCheck.h"
#include "checks/WorldCheck.h"
#include "binding/RowList.h"
#include "binding/TableAliases.h"
#include "binding/TableLayouts.h"
#include "db/Query.h"
#include <QHash>
#include <QMutex>
#include <cmath>

namespace orv::checks {

namespace {

QString quoted(const QString& name)
{
    // Wraps the name in backticks to form the quoted identifier used in the generated SQL.
    return QLatin1Char('`') + name + QLatin1Char('`');
}

// A number as an editor shows it ("12", "-3", "0.5", "0x10"); anything else reads as 0.
double numberOf(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        return v;
    const qint64 i = t.toLongLong(&ok, 0);
    return ok ? double(i) : 0.0;
}

int indexOf(const QStringList& names, const QString& name)
{
    // Case-insensitive linear search returning the first match, or -1.
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The rows of one table that belong to the record.
struct Own {
    // Table name, lowercased when the entry is created.
    QString table;
    // Editor alias of the table, set only when one is found. Editor names and findings' controls
    // are built from it.
    QString alias;
    // WHERE clauses of the record's parts for this table. Parts of the same table are merged here.
    QStringList conditions;
    QString list;           // edited in this list
    bool singleRow = false; // edited in single editors ("ed" + alias + column)
    // First the stored rows; then replaced by the list's or the editors' rows when those exist.
    Table rows;
};

// The client data of `files` in `dir`, read once per folder and kept.
ClientData clientData(const QString& dir, const QStringList& files)
{
    // The static mutex guards the cache across threads. Entries are loaded once and never dropped.
    static QMutex mutex;
    static QHash<QString, ClientData> cache;
    QMutexLocker lock(&mutex);
    // The key keeps the files' order, so the same files listed in another order load a second
    // time.
    const QString key = dir + QLatin1Char('|') + files.join(QLatin1Char(','));
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, ClientData::load(dir, files));
    return *it;
}

// The select list of the checker's columns of `spec` (0 or '' for a column the table lacks).
QString selectList(const Table& spec, const binding::TableLayout& layout)
{
    QStringList out;
    for (const QString& c : spec.columns()) {
        const int i = indexOf(layout.columns, c);
        const QString type = i < 0 ? QString() : layout.types.value(i).toLower();
        // Numeric columns come first in spec order, then text columns; readRows depends on this
        // layout. A column the table lacks becomes literal 0 or ''. Float and double columns are
        // selected as the expression `c`+0e0 instead of the bare column.
        out << (i < 0 ? QStringLiteral("0")
                    : type == QLatin1String("float") || type == QLatin1String("double")
                    ? quoted(c) + QStringLiteral("+0e0")
                    : quoted(c));
    }
    for (const QString& c : spec.textColumns())
        out << (indexOf(layout.columns, c) < 0 ? QStringLiteral("''") : quoted(c));
    return out.join(QLatin1Char(','));
}

void readRows(db::Query& q, Table& t)
{
    const int width = int(t.columns().size()), texts = int(t.textColumns().size());
    while (q.next()) {
        std::vector<double> values;
        values.reserve(size_t(width));
        for (int c = 0; c < width; ++c)
            values.push_back(q.isNull(c) ? 0.0 : q.text(c).toDouble());
        QList<QByteArray> text;
        for (int c = 0; c < texts; ++c)
            text << q.bytes(width + c);
        t.appendRow(values, text);
    }
}

void appendRows(Table& to, const Table& from)
{
    // Cells are copied by column name, so `from` may order its columns differently from `to`.
    for (size_t r = 0; r < from.rows(); ++r) {
        std::vector<double> values;
        for (const QString& c : to.columns())
            values.push_back(from.at(r, from.col(c)));
        QList<QByteArray> texts;
        for (const QString& c : to.textColumns())
            texts << from.text(r, from.textCol(c));
        to.appendRow(values, texts);
    }
}

// The editor of a column: "ed" + alias + column, else "cb" + alias + column; empty when none.
QString editorOf(const QHash<QString, QString>& names, const QString& alias, const QString& column)
{
    for (const char* prefix : {"ed", "cb"}) {
        // Keys of `names` are lowercased, so lookup ignores case. An "ed" editor wins over a "cb"
        // one. For example, alias "ct" with column "Entry" tries "edctentry", then "cbctentry".
        const QString name = names.value((QLatin1String(prefix) + alias + column).toLower());
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

// The list of the editors where the rows of a table are edited (the editors' own names).
QString listOf(const QStringList& lists, const QString& table)
{
    // Fixed mapping from a table to the row list that edits it. Tables not listed get no list.
    static const QHash<QString, QString> listOfTable = {
        {QStringLiteral("creature_loot_template"), QStringLiteral("lvcoCreatureLoot")},
        {QStringLiteral("pickpocketing_loot_template"), QStringLiteral("lvcoPickpocketLoot")},
        {QStringLiteral("skinning_loot_template"), QStringLiteral("lvcoSkinLoot")},
        {QStringLiteral("npc_vendor"), QStringLiteral("lvcvNPCVendor")},
        {QStringLiteral("npc_trainer"), QStringLiteral("lvcrNPCTrainer")},
        {QStringLiteral("creature_ai_scripts"), QStringLiteral("lvcnEventAI")},
        {QStringLiteral("gameobject_loot_template"), QStringLiteral("lvgoGOLoot")},
        {QStringLiteral("item_loot_template"), QStringLiteral("lvitItemLoot")},
        {QStringLiteral("disenchant_loot_template"), QStringLiteral("lvitDisLoot")},
        {QStringLiteral("prospecting_loot_template"), QStringLiteral("lvitProsLoot")},
        {QStringLiteral("milling_loot_template"), QStringLiteral("lvitMillingLoot")},
        {QStringLiteral("reference_loot_template"), QStringLiteral("lvitReferenceLoot")},
        {QStringLiteral("fishing_loot_template"), QStringLiteral("lvotFishingLoot")},
    };
    const QString list = listOfTable.value(table.toLower());
    // Returns the list's name as the editors spell it, since editors.list is later called with
    // this name.
    for (const QString& l : lists)
        if (l.compare(list, Qt::CaseInsensitive) == 0)
            return l;
    return QString();
}

// The list's rows as rows of `spec`. A list whose captions are the table's columns is read by
// caption; one with captions of its own (short names) holds the table's columns in order.
Table listRows(binding::RowList& list, const Table& spec, const binding::TableLayout& layout)
{
    Table out(spec.name(), spec.columns(), spec.textColumns());
    const QStringList captions = list.captions();
    // A list counts as named when at least one caption equals a layout column.
    bool named = false;
    for (const QString& c : captions)
        named = named || indexOf(layout.columns, c) >= 0;
    auto cellOf = [&](const QString& column) {
        const int i = named ? indexOf(captions, column) : indexOf(layout.columns, column);
        // A position beyond the list's cells becomes -1. For example, in an unnamed three-cell
        // list, a table column at layout position 3 reads as 0 or empty text.
        return i < list.columnCount() ? i : -1;
    };
    QList<int> cells, textCells;
    for (const QString& c : spec.columns())
        cells << cellOf(c);
    for (const QString& c : spec.textColumns())
        textCells << cellOf(c);
    for (int r = 0; r < list.rowCount(); ++r) {
        std::vector<double> values;
        for (int i : std::as_const(cells))
            values.push_back(i < 0 ? 0.0 : numberOf(list.cell(r, i)));
        QList<QByteArray> texts;
        for (int i : std::as_const(textCells))
            texts << (i < 0 ? QByteArray() : list.cell(r, i).toUtf8());
        out.appendRow(values, texts);
    }
    return out;
}

// The single row of the alias's editors: the stored row (zeros when there is none) with every
// column that has an editor as edited. No row when the key's editor is empty.
Table editorRow(binding::EditorSet& editors, const QHash<QString, QString>& names, const QString& alias,
                const QStringList& keyColumns, const Table& stored)
{
    // The result starts empty. If any key column's editor is blank, for instance a record with no
    // key yet, no row is checked.
    Table out(stored.name(), stored.columns(), stored.textColumns());
    for (const QString& k : keyColumns) {
        const QString e = editorOf(names, alias, k);
        if (!e.isEmpty() && editors.text(e).trimmed().isEmpty())
            return out;
    }
    std::vector<double> values;
    for (int c = 0; c < stored.columns().size(); ++c) {
        const QString e = editorOf(names, alias, stored.columns().at(c));
        // A column without an editor keeps the stored first row's value, or 0 when nothing is
        // stored. A check box gives 1 or 0. Any other editor's text goes through numberOf.
        values.push_back(e.isEmpty()              ? (stored.rows() ? stored.at(0, c) : 0.0)
                             : editors.isCheck(e) ? (editors.isChecked(e) ? 1.0 : 0.0)
                                                  : numberOf(editors.text(e)));
    }
    QList<QByteArray> texts;
    for (int c = 0; c < stored.textColumns().size(); ++c) {
        const QString e = editorOf(names, alias, stored.textColumns().at(c));
        texts << (e.isEmpty() ? (stored.rows() ? stored.text(0, c) : QByteArray()) : editors.text(e).toUtf8());
    }
    out.appendRow(values, texts);
    return out;
}

// "entry=5, item=7" -> its pairs.
QList<std::pair<QString, qint64>> keyPairs(const QString& key)
{
    QList<std::pair<QString, qint64>> out;
    // Parts without '=' or starting with it are dropped. A value that is not a number becomes 0.
    // "entry=5, item=7" gives (entry,5) and (item,7).
    for (const QString& part : key.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq > 0)
            out.append({part.left(eq).trimmed(), part.mid(eq + 1).trimmed().toLongLong()});
    }
    return out;
}

// The row of `rows` the key names; -1 when none.
int rowOfKey(const Table& rows, const QString& key)
{
    const auto pairs = keyPairs(key);
    if (pairs.isEmpty())
        return -1;
    for (size_t r = 0; r < rows.rows(); ++r) {
        bool all = true;
        // A pair naming a column the table lacks makes the row fail. The first row matching every
        // pair wins.
        for (const auto& [column, value] : pairs) {
            const int c = rows.col(column);
            all = all && c >= 0 && rows.num(r, c) == value;
        }
        if (all)
            return int(r);
    }
    return -1;
}

} // namespace

QList<CheckKind> kindsOfTable(const QString& table)
{
    const QString t = table.toLower();
    static const QHash<QString, CheckKind> kinds = {
        {QStringLiteral("creature_template"), CheckKind::Creature},
        {QStringLiteral("creature_model_info"), CheckKind::Creature},
        {QStringLiteral("creature_equip_template"), CheckKind::Creature},
        {QStringLiteral("creature_template_addon"), CheckKind::Creature},
        {QStringLiteral("creature"), CheckKind::Spawn},
        {QStringLiteral("creature_addon"), CheckKind::Spawn},
        {QStringLiteral("gameobject"), CheckKind::Spawn},
        {QStringLiteral("gameobject_template"), CheckKind::GameObject},
        {QStringLiteral("item_template"), CheckKind::Item},
        {QStringLiteral("quest_template"), CheckKind::Quest},
        {QStringLiteral("creature_questrelation"), CheckKind::Quest},
        {QStringLiteral("creature_involvedrelation"), CheckKind::Quest},
        {QStringLiteral("gameobject_questrelation"), CheckKind::Quest},
        {QStringLiteral("gameobject_involvedrelation"), CheckKind::Quest},
        {QStringLiteral("creature_ai_scripts"), CheckKind::EventAI},
        {QStringLiteral("npc_vendor"), CheckKind::Vendor},
        {QStringLiteral("npc_trainer"), CheckKind::Trainer},
        {QStringLiteral("page_text"), CheckKind::PageText},
        {QStringLiteral("game_event"), CheckKind::GameEvent},
        {QStringLiteral("game_event_creature"), CheckKind::GameEvent},
        {QStringLiteral("game_event_gameobject"), CheckKind::GameEvent},
    };
    // Every *_loot_template table is Loot, checked before the map. An unknown table gets an empty
    // list, and each known table gets exactly one kind.
    if (t.endsWith(QLatin1String("_loot_template")))
        return {CheckKind::Loot};
    const auto it = kinds.constFind(t);
    return it == kinds.constEnd() ? QList<CheckKind>{} : QList<CheckKind>{*it};
}

binding::RecordCheckResult checkEditedRecord(db::Connection& conn, binding::EditorSet& editors,
                                             const QList<binding::RecordPart>& parts, const QString& dbcDir)
{
    // The record's tables that rules check, and the kinds of those rules.
    QList<Own> owns;
    QList<CheckKind> kinds;
    for (const binding::RecordPart& p : parts) {
        const QList<CheckKind> of = kindsOfTable(p.table.table);
        // Skipped are parts in another database, parts of tables no rule checks, and parts without
        // a condition.
        if (!p.table.database.isEmpty() || of.isEmpty() || p.condition.isEmpty())
            continue;
        for (CheckKind k : of)
            if (!kinds.contains(k))
                kinds << k;
        auto it = std::find_if(owns.begin(), owns.end(),
                               [&](const Own& o) { return o.table.compare(p.table.table, Qt::CaseInsensitive) == 0; });
        if (it == owns.end()) {
            owns.append(Own{});
            // The element just appended; the iterator is not reused after further appends.
            it = owns.end() - 1;
            it->table = p.table.table.toLower();
        }
        it->conditions << p.condition;
    }
    binding::RecordCheckResult out;
    if (owns.isEmpty())
        return out;

    // Layouts come in the same order as specs, so one index s serves both.
    QList<Table> specs = tablesFor(kinds);
    QList<binding::TableRef> refs;
    for (const Table& s : specs)
        refs << binding::TableRef{QString(), s.name()};
    const QList<binding::TableLayout> layouts = binding::tableLayouts(conn, refs);
    auto specIndex = [&](const QString& table) {
        for (int i = 0; i < specs.size(); ++i)
            if (specs.at(i).name().compare(table, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };

    // The record's stored rows: one batch.
    QStringList stored;
    QList<Own*> storedOf;
    for (Own& o : owns) {
        const int s = specIndex(o.table);
        if (s < 0 || !layouts.at(s).exists())
            continue;
        o.rows = Table(specs.at(s).name(), specs.at(s).columns(), specs.at(s).textColumns());
        for (const QString& c : std::as_const(o.conditions)) {
            stored << QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                          .arg(selectList(specs.at(s), layouts.at(s)), quoted(o.rows.name()), c);
            // Pointers into owns stay valid only because owns is not resized after this point.
            // There is one entry per query, in query order.
            storedOf << &o;
        }
    }
    if (!stored.isEmpty()) {
        auto results = db::Query::batch(conn, stored);
        for (int i = 0; i < storedOf.size(); ++i)
            readRows(*results.at(size_t(i)), storedOf.at(i)->rows);
    }

    // The rows as edited: a list's rows, or the single row of the editors.
    QHash<QString, QString> editorNames;
    for (const QString& n : editors.names())
        editorNames.insert(n.toLower(), n);
    const QStringList lists = editors.listNames();
    for (Own& o : owns) {
        const binding::TableAlias* alias = binding::findAliasOfTable(o.table);
        const int s = specIndex(o.table);
        if (!alias || s < 0 || !layouts.at(s).exists())
            continue;
        o.alias = alias->alias;
        // A part whose condition names every key column is one row: its editors hold it.
        bool single = !alias->keyColumns.isEmpty();
        // Only the first condition is examined. A table whose alias has no key columns is never
        // treated as a single row.
        for (const QString& k : alias->keyColumns)
            single = single && o.conditions.constFirst().contains(quoted(k), Qt::CaseInsensitive);
        if (!single) {
            o.list = listOf(lists, o.table);
            if (binding::RowList* l = o.list.isEmpty() ? nullptr : editors.list(o.list))
                o.rows = listRows(*l, specs.at(s), layouts.at(s));
            else
                o.list.clear();
            continue;
        }
        bool edited = false;
        for (const QString& c : specs.at(s).columns())
            edited = edited || !editorOf(editorNames, o.alias, c).isEmpty();
        // Stored rows are replaced only when at least one spec column has an editor for this
        // alias.
        if (edited) {
            o.singleRow = true;
            o.rows = editorRow(editors, editorNames, o.alias, alias->keyColumns, o.rows);
        }
    }

    // The rows of the other tables the rules read, by the values the record's rows hold: one batch.
    QSet<qint64> values;
    for (const Own& o : std::as_const(owns))
        for (size_t r = 0; r < o.rows.rows(); ++r)
            for (int c = 0; c < o.rows.columns().size(); ++c) {
                const double v = o.rows.at(r, c);
                // Every nonzero whole value of any numeric cell is collected as its absolute
                // value. The 9e15 limit keeps it within the range where doubles hold integers
                // exactly. For example, cells 5, -7 and 0.5 give {5, 7}.
                if (v != 0 && v == std::floor(v) && std::fabs(v) < 9.0e15)
                    values.insert(qint64(std::fabs(v)));
            }
    QStringList inList;
    for (qint64 v : std::as_const(values))
        inList << QString::number(v);
    QStringList others;
    QList<int> othersOf;
    for (int s = 0; s < specs.size(); ++s) {
        if (!layouts.at(s).exists()) {
            // A table missing from the database is still added to the world, marked as not
            // present.
            specs[s].setPresent(false);
            continue;
        }
        // With no candidate values, no other rows are fetched.
        if (inList.isEmpty())
            continue;
        QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                          .arg(selectList(specs.at(s), layouts.at(s)), quoted(specs.at(s).name()),
                               quoted(specs.at(s).columns().constFirst()), inList.join(QLatin1Char(',')));
        for (const Own& o : std::as_const(owns))
            if (o.table.compare(specs.at(s).name(), Qt::CaseInsensitive) == 0)
                sql += QStringLiteral(" AND ((%1)) IS NOT TRUE").arg(o.conditions.join(QStringLiteral(") OR (")));
        others << sql;
        othersOf << s;
    }
    if (!others.isEmpty()) {
        auto results = db::Query::batch(conn, others);
        for (int i = 0; i < othersOf.size(); ++i)
            readRows(*results.at(size_t(i)), specs[othersOf.at(i)]);
    }
    WorldTables world;
    // The record's rows are appended to their table's spec. The specs are then moved into the
    // world and must not be used afterwards.
    for (Table& s : specs) {
        for (const Own& o : std::as_const(owns))
            if (o.table.compare(s.name(), Qt::CaseInsensitive) == 0)
                appendRows(s, o.rows);
        world.add(std::move(s));
    }

    const CheckResult result = checkTables(world, clientData(dbcDir, clientFilesFor(kinds)), kinds);
    out.note = result.skippedLine(dbcDir);
    // Findings are kept only for the record's tables, and only when their key names one of its
    // current rows. Findings on rows loaded from other tables are dropped.
    for (const Finding& f : result.findings) {
        const auto own = std::find_if(owns.cbegin(), owns.cend(),
                                      [&](const Own& o) { return o.table.compare(f.table, Qt::CaseInsensitive) == 0; });
        if (own == owns.cend())
            continue;
        const int row = rowOfKey(own->rows, f.key);
        if (row < 0)
            continue;
        binding::RecordFinding rf;
        rf.error = f.severity == Severity::Error;
        rf.rule = f.rule;
        rf.table = f.table;
        rf.row = f.key;
        rf.column = f.column;
        rf.message = f.message;
        // The control is empty when no editor matches the column.
        if (!own->alias.isEmpty() && !f.column.isEmpty())
            rf.control = editorOf(editorNames, own->alias, f.column);
        if (!own->list.isEmpty()) {
            rf.list = own->list;
            // Own rows of a list record come from listRows in list order, so the row index is also
            // the list row.
            rf.listRow = row;
        }
        out.findings.push_back(std::move(rf));
    }
    return out;
}

} // namespace orv::checks
