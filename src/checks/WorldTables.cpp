/*
 * Holds world-database tables in memory and reads them from the server. Each Table keeps its
 * numeric columns as doubles in one flat vector and its text columns as byte arrays in another,
 * one row after another, which appendRow and the row copies below keep. readWorld takes the tables
 * the chosen kinds need and asks information_schema which of their columns exist and which are
 * floating point. It then counts each table and its first column's range in one batch and reads
 * each table in key-range slices whose size adapts to how many rows and how much time the last
 * slice took. WorldTables maps names to tables and caches key sets built on demand; add() clears
 * that cache.
 */
#include "checks/WorldTables.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include <QElapsedTimer>
#include <charconv>
#include <map>

namespace orv::checks {

// The width is fixed by the numeric column list here; every row appended later takes exactly that
// many values.
Table::Table(QString name, QStringList columns, QStringList textColumns)
    : m_name(std::move(name)), m_columns(std::move(columns)), m_textColumns(std::move(textColumns)),
      m_width(int(m_columns.size()))
{ }

// Case-insensitive linear search; gives -1 for a name not in the list.
int Table::col(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Table::textCol(const QString& name) const
{
    for (int i = 0; i < m_textColumns.size(); ++i)
        if (m_textColumns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Short rows are padded with 0.0 and empty texts, and extra values beyond the width are dropped,
// so every row keeps the same size in both vectors.
void Table::appendRow(const std::vector<double>& values, const QList<QByteArray>& texts)
{
    for (int i = 0; i < m_width; ++i)
        m_values.push_back(i < int(values.size()) ? values[size_t(i)] : 0.0);
    for (int i = 0; i < m_textColumns.size(); ++i)
        m_texts.push_back(i < texts.size() ? texts.at(i) : QByteArray());
}

void Table::reserve(size_t rows)
{
    m_values.reserve(rows * size_t(m_width));
    m_texts.reserve(rows * size_t(m_textColumns.size()));
}

// Copies the rows whose value in `col` is in `keys`, in their order, and keeps the source's
// presence flag. An empty key set gives an empty table.
Table Table::filtered(int col, const QSet<qint64>& keys) const
{
    Table out(m_name, m_columns, m_textColumns);
    out.m_present = m_present;
    const size_t w = size_t(m_width), tw = size_t(m_textColumns.size());
    for (size_t r = 0; r < rows(); ++r) {
        if (!keys.contains(num(r, col)))
            continue;
        out.m_values.insert(out.m_values.end(), m_values.begin() + qsizetype(r * w),
                            m_values.begin() + qsizetype((r + 1) * w));
        out.m_texts.insert(out.m_texts.end(), m_texts.begin() + qsizetype(r * tw),
                           m_texts.begin() + qsizetype((r + 1) * tw));
    }
    return out;
}

// Rebuilds the table without the rows whose `col` equals `key`, then appends every row of `rows`,
// matching columns by name so their order may differ. The new rows go at the end, not where the
// removed ones stood.
void Table::replaceRows(int col, qint64 key, const Table& rows)
{
    Table kept(m_name, m_columns, m_textColumns);
    const size_t w = size_t(m_width), tw = size_t(m_textColumns.size());
    for (size_t r = 0; r < this->rows(); ++r) {
        if (num(r, col) == key)
            continue;
        kept.m_values.insert(kept.m_values.end(), m_values.begin() + qsizetype(r * w),
                             m_values.begin() + qsizetype((r + 1) * w));
        kept.m_texts.insert(kept.m_texts.end(), m_texts.begin() + qsizetype(r * tw),
                            m_texts.begin() + qsizetype((r + 1) * tw));
    }
    for (size_t r = 0; r < rows.rows(); ++r) {
        std::vector<double> v;
        QList<QByteArray> t;
        for (const QString& c : m_columns)
            v.push_back(rows.at(r, rows.col(c)));
        for (const QString& c : m_textColumns)
            t << rows.text(r, rows.textCol(c));
        kept.appendRow(v, t);
    }
    // Only the data vectors are swapped in; name, columns and presence stay as they were.
    m_values.swap(kept.m_values);
    m_texts.swap(kept.m_texts);
}

const Table& WorldTables::table(const QString& name) const
{
    // A single empty table marked absent, built once, is returned for any unknown name, so a
    // caller always gets a reference with zero rows.
    static const Table absent = [] {
        Table t;
        t.setPresent(false);
        return t;
    }();
    const auto it = m_tables.constFind(name);
    return it == m_tables.constEnd() ? absent : *it;
}

Table& WorldTables::add(Table table)
{
    // Cached key sets may describe the table about to be replaced, so the whole cache is dropped.
    // insert() then replaces any table of the same name.
    m_keys.clear();
    const QString name = table.name();
    return m_tables.insert(name, std::move(table)).value();
}

// Builds the set of values in `table`.`column` on first request and caches it under
// "table.column". Later requests return the cached set until the next add().
const QSet<qint64>& WorldTables::keys(const QString& table, const QString& column) const
{
    const QString id = table + QLatin1Char('.') + column;
    auto it = m_keys.find(id);
    if (it != m_keys.end())
        return *it;
    QSet<qint64> set;
    const Table& t = this->table(table);
    const int c = t.col(column);
    set.reserve(qsizetype(t.rows()));
    for (size_t r = 0; r < t.rows(); ++r)
        set.insert(t.num(r, c));
    return *m_keys.insert(id, std::move(set));
}

// --- which tables each kind reads ---------------------------------------------------------------

namespace {

// `to` is inclusive: numbered("data", 0, 2) gives data0, data1 and data2.
QStringList numbered(const char* stem, int from, int to, const char* suffix = "")
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("%1%2%3").arg(QLatin1String(stem)).arg(i).arg(QLatin1String(suffix));
    return out;
}

// Splits on single spaces and drops empty parts, so repeated spaces in a literal add no columns.
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const char* const kLootTables[] = {
    "creature_loot_template", "gameobject_loot_template", "item_loot_template",    "pickpocketing_loot_template",
    "skinning_loot_template", "disenchant_loot_template", "fishing_loot_template", "prospecting_loot_template",
    "milling_loot_template",  "mail_loot_template",       "spell_loot_template",   "reference_loot_template",
};

// Column lists per table: numeric columns first, text columns as the optional second list.
// readWorld slices every table by its first listed column, so that column must stay a key. A name
// that matches no case gets a lone `entry` column.
Table spec(const QString& name)
{
    if (name == QLatin1String("creature_template"))
        return Table(name,
                     words("entry difficulty_entry_1 difficulty_entry_2 difficulty_entry_3 KillCredit1 KillCredit2 "
                           "modelid_A modelid_A2 modelid_H modelid_H2 minhealth minmana faction_A faction_H npcflag "
                           "dmgschool unit_class trainer_type trainer_spell trainer_class trainer_race type family "
                           "InhabitType spell1 spell2 spell3 spell4 MovementType equipment_id lootid pickpocketloot "
                           "skinloot RegenHealth flags_extra PetSpellDataId"));
    if (name == QLatin1String("creature_model_info"))
        return Table(name, words("modelid gender modelid_other_gender"));
    if (name == QLatin1String("creature_equip_template"))
        return Table(name, words("entry equipentry1 equipentry2 equipentry3"));
    if (name == QLatin1String("creature_template_addon"))
        return Table(name, words("entry mount emote"), words("auras"));
    if (name == QLatin1String("creature_addon"))
        return Table(name, words("guid mount emote"), words("auras"));
    if (name == QLatin1String("creature"))
        return Table(name,
                     words("guid id map spawnMask phaseMask equipment_id spawndist MovementType curhealth curmana"));
    if (name == QLatin1String("gameobject_template"))
        return Table(name, words("entry type displayId") + numbered("data", 0, 23));
    if (name == QLatin1String("gameobject"))
        return Table(name, words("guid id map spawnMask phaseMask rotation2 rotation3 spawntimesecs state"));
    if (name == QLatin1String("item_template"))
        return Table(name,
                     words("entry class subclass Quality Flags BuyCount InventoryType RequiredSkill requiredspell "
                           "RequiredReputationFaction RequiredReputationRank maxcount stackable ContainerSlots "
                           "StatsCount")
                         + numbered("stat_type", 1, 10) + numbered("stat_value", 1, 10) + numbered("dmg_type", 1, 2)
                         + numbered("spellid_", 1, 5)
                         + words("bonding PageText lockid sheath RandomProperty RandomSuffix itemset area Map "
                                 "RequiredDisenchantSkill DisenchantID FoodType"));
    if (name == QLatin1String("quest_template"))
        return Table(name,
                     words("entry Method SpecialFlags QuestFlags PrevQuestId NextQuestId NextQuestInChain SrcItemId "
                           "SrcItemCount RepObjectiveFaction RequiredMinRepFaction RequiredMaxRepFaction")
                         + numbered("ReqItemId", 1, 6) + numbered("ReqItemCount", 1, 6) + numbered("ReqSourceId", 1, 4)
                         + numbered("ReqSourceCount", 1, 4) + numbered("ReqCreatureOrGOId", 1, 4)
                         + numbered("ReqCreatureOrGOCount", 1, 4) + numbered("RewChoiceItemId", 1, 6)
                         + numbered("RewChoiceItemCount", 1, 6) + numbered("RewItemId", 1, 4)
                         + numbered("RewItemCount", 1, 4) + words("RewSpell RewSpellCast SrcSpell"));
    // Covers the four quest and involved relation tables that Quest reads.
    if (name.endsWith(QLatin1String("relation")))
        return Table(name, words("id quest"));
    if (name.endsWith(QLatin1String("loot_template")))
        return Table(name, words("entry item ChanceOrQuestChance groupid mincountOrRef maxcount"));
    if (name == QLatin1String("npc_vendor"))
        return Table(name, words("entry item maxcount incrtime ExtendedCost"));
    if (name == QLatin1String("npc_trainer"))
        return Table(name, words("entry spell"));
    if (name == QLatin1String("creature_ai_scripts")) {
        QStringList cols = words("id creature_id event_type event_chance event_flags") + numbered("event_param", 1, 4);
        for (int a = 1; a <= 3; ++a)
            cols << QStringLiteral("action%1_type").arg(a)
                 << numbered(QStringLiteral("action%1_param").arg(a).toLatin1().constData(), 1, 3);
        return Table(name, cols);
    }
    if (name == QLatin1String("creature_ai_texts") || name == QLatin1String("page_text"))
        return Table(name, name == QLatin1String("page_text") ? words("entry next_page") : words("entry"));
    if (name == QLatin1String("creature_ai_summons"))
        return Table(name, words("id"));
    if (name == QLatin1String("game_event"))
        return Table(name, words("entry length holiday"));
    if (name == QLatin1String("game_event_creature") || name == QLatin1String("game_event_gameobject"))
        return Table(name, words("guid event"));
    return Table(name, words("entry"));
}

// Several kinds share tables, such as creature_template; tablesFor drops the repeats.
QStringList tableNamesFor(CheckKind kind)
{
    const QStringList relations = words("creature_questrelation creature_involvedrelation gameobject_questrelation "
                                        "gameobject_involvedrelation");
    switch (kind) {
    case CheckKind::Creature:
        return words("creature_template creature_model_info creature_equip_template creature_template_addon");
    case CheckKind::Spawn:
        return words(
            "creature creature_template creature_equip_template creature_addon gameobject gameobject_template");
    case CheckKind::GameObject: return words("gameobject_template page_text");
    case CheckKind::Item: return words("item_template page_text");
    case CheckKind::Quest:
        return words("quest_template item_template creature_template gameobject_template") + relations;
    case CheckKind::EventAI:
        return words("creature_ai_scripts creature_template creature_ai_texts creature_ai_summons quest_template");
    case CheckKind::Loot: {
        QStringList names = words("item_template creature_template gameobject_template");
        for (const char* t : kLootTables)
            names << QLatin1String(t);
        return names;
    }
    case CheckKind::Vendor: return words("npc_vendor creature_template item_template");
    case CheckKind::Trainer: return words("npc_trainer creature_template");
    case CheckKind::PageText: return words("page_text");
    case CheckKind::GameEvent: return words("game_event game_event_creature game_event_gameobject");
    }
    return {};
}

// Returns 0.0 for NULL or empty text. from_chars leaves v at 0.0 when the text does not start a
// number, and stops at the first character that does not belong to one.
double parseNumber(const char* p, unsigned long len)
{
    if (!p || len == 0)
        return 0.0;
    double v = 0.0;
    std::from_chars(p, p + len, v);
    return v;
}

QString quoted(const QString& name)
{
    return QLatin1Char('`') + name + QLatin1Char('`');
}

} // namespace

// Keeps the first-seen order of names across kinds, so each table is read once.
QList<Table> tablesFor(const QList<CheckKind>& kinds)
{
    QStringList names;
    for (CheckKind k : kinds)
        for (const QString& n : tableNamesFor(k))
            if (!names.contains(n))
                names << n;
    QList<Table> out;
    for (const QString& n : names)
        out << spec(n);
    return out;
}

// --- reading ------------------------------------------------------------------------------------

WorldTables readWorld(db::Connection& conn, const QList<CheckKind>& kinds,
                      const std::function<void(qint64, qint64)>& progress, const std::atomic<bool>* stop)
{
    // Only the flag's own value matters here, so a relaxed load is enough.
    auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    QList<Table> wanted = tablesFor(kinds);

    // The database's own columns of those tables: one statement.
    QStringList names;
    // Each name becomes a quoted string for the IN list of the schema query.
    for (const Table& t : wanted)
        names << QLatin1Char('\'') + t.name() + QLatin1Char('\'');
    std::map<QString, QHash<QString, bool>> existing; // table -> column -> is a FLOAT or DOUBLE
    {
        // LOWER on both names lets the lookups below use toLower() keys whatever case the server
        // reports. The third column is 1 for a float or double column.
        db::Query q(
            conn,
            QStringLiteral("SELECT LOWER(TABLE_NAME), LOWER(COLUMN_NAME), DATA_TYPE IN ('float', 'double') "
                           "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (%1)")
                .arg(names.join(QLatin1Char(','))));
        while (q.next())
            existing[q.text(0)].insert(q.text(1), q.toInt64(2) != 0);
    }

    // Row counts and key ranges of every table: one batch.
    struct Plan {
        Table table;
        QStringList select; // the select list (0 for a column the table lacks)
        // Name of the column the table is sliced by.
        QString key;
        // Row count and the key's min and max from the stats batch. They stay 0 for an absent
        // table, and also when the stats query returns no row.
        qint64 count = 0, min = 0, max = 0;
    };
    std::vector<Plan> plans;
    QStringList stats;
    for (Table& t : wanted) {
        const auto it = existing.find(t.name().toLower());
        // A table missing from the schema is kept, marked absent, with count 0. It is still added
        // to the world, with no rows and no query.
        if (it == existing.end()) {
            t.setPresent(false);
            plans.push_back({std::move(t), {}, {}, 0, 0, 0});
            continue;
        }
        Plan p{t, {}, t.columns().first(), 0, 0, 0}; // sliced by the first column, a key column
        // Whole numbers come as they are; a FLOAT's plain text has six digits only, so those few
        // columns come as DOUBLE (`col+0e0`), exact. (Turning every column into a DOUBLE would
        // cost the server far more than sending the rows.)
        for (const QString& c : t.columns()) {
            const auto column = it->second.constFind(c.toLower());
            // A missing numeric column selects constant 0 and a missing text column selects '', so
            // every fetched row still fills the full width.
            p.select << (column == it->second.constEnd() ? QStringLiteral("0")
                             : *column                   ? quoted(c) + QStringLiteral("+0e0")
                                                         : quoted(c));
        }
        for (const QString& c : t.textColumns())
            p.select << (it->second.contains(c.toLower()) ? quoted(c) : QStringLiteral("''"));
        // One COUNT/MIN/MAX statement per present table, all sent as a single batch.
        stats << QStringLiteral("SELECT COUNT(*), MIN(%1), MAX(%1) FROM %2").arg(quoted(p.key), quoted(t.name()));
        plans.push_back(std::move(p));
    }
    if (!stats.isEmpty()) {
        // Results come back in stats order, which is the order of the present plans; i advances
        // only on present tables to keep the two aligned.
        const auto results = db::Query::batch(conn, stats);
        size_t i = 0;
        for (Plan& p : plans) {
            if (!p.table.present())
                continue;
            db::Query& q = *results.at(i++);
            if (q.next()) {
                p.count = q.toInt64(0);
                p.min = q.toInt64(1);
                p.max = q.toInt64(2);
            }
        }
    }
    qint64 total = 0, done = 0;
    for (const Plan& p : plans)
        total += p.count;
    if (progress)
        progress(0, total);

    WorldTables world;
    for (Plan& p : plans) {
        Table& t = p.table;
        // A present table with no rows skips reading but is still added below.
        if (t.present() && p.count > 0) {
            t.reserve(size_t(p.count));
            const int width = int(t.columns().size());
            const int texts = int(t.textColumns().size());
            // Slices of about kSliceRows rows (fewer for a wide table: about kSliceCells values)
            // by ranges of the first key column. Each next range is scaled by how many rows the
            // last one brought, so crowded and sparse stretches of keys both come in slices of
            // about that size, and made smaller when the last one took longer than
            // kSliceMilliseconds: a stop waits for the slice being read, so no slice may take long.
            const qint64 sliceRows = qBound<qint64>(256, kSliceCells / qMax(1, width + texts), kSliceRows);
            // Inclusive key span: keys 1 to 1000 give 1000.
            const qint64 span = p.max - p.min + 1;
            // Ceiling division: for example, 1000 rows with sliceRows 256 give 4 slices.
            const qint64 slices = qMax<qint64>(1, (p.count + sliceRows - 1) / sliceRows);
            // The first range holds at most a quarter of a slice's keys: keys crowded at one end
            // (a few far-off entries widen the span) must not make the first slice the whole
            // table; the next ones grow fourfold a slice while they come back small.
            qint64 step = qBound<qint64>(1, (span + slices - 1) / slices, qMax<qint64>(1, sliceRows / 4));
            for (qint64 from = p.min; from <= p.max;) {
                // Checked before each slice; a slice already running is interrupted only by the
                // per-1024-row check below.
                if (stopped())
                    throw StopRequested{};
                // The last range is clamped to max, so no query goes past the table's key range.
                const qint64 to = qMin(p.max, from + step - 1);
                const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN %4 AND %5")
                                        .arg(p.select.join(QLatin1Char(',')), quoted(t.name()), quoted(p.key))
                                        .arg(from)
                                        .arg(to);
                QElapsedTimer took;
                took.start();
                // Each slice is sent as its own one-statement batch.
                auto results = db::Query::batch(conn, {sql});
                db::Query& q = *results.front();
                std::vector<double>& values = t.values();
                std::vector<QByteArray>& textStore = t.texts();
                qint64 n = 0;
                // Numbers are parsed from the raw column text, so the `+0e0` DOUBLE text of a
                // float column keeps its exact value. Text columns follow the numeric ones in the
                // select list, at index width + c.
                while (q.next()) {
                    for (int c = 0; c < width; ++c) {
                        unsigned long len = 0;
                        const char* raw = q.raw(c, &len);
                        values.push_back(parseNumber(raw, len));
                    }
                    for (int c = 0; c < texts; ++c)
                        textStore.push_back(q.bytes(width + c));
                    // Stop is also polled every 1024 rows inside a slice, so a large slice does
                    // not have to finish first.
                    if ((++n & 1023) == 0 && stopped())
                        throw StopRequested{};
                }
                done += n;
                if (progress)
                    progress(qMin(done, total), total);
                // Ends after the slice that reached max, so from = to + 1 is never computed past
                // the last key.
                if (to == p.max)
                    break;
                from = to + 1;
                // With sliceRows 256, a slice of 64 rows gives scale 4 (the range grows fourfold),
                // 1024 rows give 0.25, and an empty slice also grows fourfold. A slice slower than
                // kSliceMilliseconds caps the scale at their ratio, never below 0.25.
                double scale = n == 0 ? 4.0 : qBound(0.25, double(sliceRows) / double(n), 4.0);
                const qint64 ms = took.elapsed();
                if (ms > kSliceMilliseconds)
                    scale = qMin(scale, qMax(0.25, double(kSliceMilliseconds) / double(ms)));
                // The step never drops below one key, so the loop always moves forward.
                step = qMax<qint64>(1, qint64(double(step) * scale));
            }
        }
        // Every wanted table is added, present or not, so WorldTables::table finds each one by
        // name.
        world.add(std::move(t));
    }
    return world;
}

} // namespace orv::checks
