/*
 * Builds id/text lookup lists from client DBC files as kDbcLists prescribes. Some texts are
 * composed from names in other files, such as maps, areas, factions and enchantments. Item
 * subclasses are read from DBC, with a CSV fallback. Single names come from GetDBCName, which
 * keeps up to eight per-file column indexes in a most-recently-used list under g_cacheMutex. Each
 * index is checked against the file's size and time stamp. Spell names come instead from a
 * pluggable source under its own mutex. Reading strings can set the program's DBC locale index
 * when automatic detection is on, so the locale seen before a read may change after it.
 */
#include "lookup/DBCLists.h"
#include "base/OrvError.h"
#include "lookup/DBCFile.h"
#include "lookup/LookupSettings.h"
#include "lookup/TextFile.h"
#include "lookup/UsedSpells.h"
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QMutex>
#include <exception>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#include <limits>
#include <list>

namespace orv::lookup {

namespace {

// How composeRows makes the id and the text of a row, chosen per list in kDbcLists.
enum class Compose { Column, NegatedId, AreaTable, AreaTrigger, FactionTemplate, GemProperties, Spell };

// One row of kDbcLists. list is the name findList matches, file is the DBC file name without
// ".dbc", and localized is passed to TDBCFile::setLocalized before any string is read.
struct DbcListDef {
    const char* list;
    const char* file;
    quint32 column; // the text's string column
    Compose compose;
    bool localized;
};

// The lists built from client data: file, text column and how the text is composed.
const DbcListDef kDbcLists[] = {
    {"AreaTable", "AreaTable", 11, Compose::AreaTable, true},
    {"AreaTrigger", "AreaTrigger", 0, Compose::AreaTrigger, true},
    {"ChrClasses", "ChrClasses", 4, Compose::Column, true},
    {"ChrRaces", "ChrRaces", 14, Compose::Column, true},
    {"Class", "ChrClasses", 4, Compose::NegatedId, true},
    {"CreatureFamily", "CreatureFamily", 10, Compose::Column, true},
    {"CreatureType", "CreatureType", 1, Compose::Column, true},
    {"Emotes", "Emotes", 1, Compose::Column, false},
    {"Faction", "Faction", 23, Compose::Column, true},
    {"FactionTemplate", "FactionTemplate", 0, Compose::FactionTemplate, true},
    {"GemProperties", "GemProperties", 0, Compose::GemProperties, true},
    {"ItemClass", "ItemClass", 3, Compose::Column, true},
    {"ItemPetFood", "ItemPetFood", 1, Compose::Column, true},
    {"ItemSet", "ItemSet", 1, Compose::Column, true},
    {"Languages", "Languages", 1, Compose::Column, true},
    {"Map", "Map", 4, Compose::Column, true},
    {"PageTextMaterial", "PageTextMaterial", 1, Compose::Column, false},
    {"QuestInfo", "QuestInfo", 1, Compose::Column, true},
    {"QuestSort", "QuestSort", 1, Compose::NegatedId, true},
    {"SkillLine", "SkillLine", 3, Compose::Column, true},
    {"Spell", "Spell", 141, Compose::Spell, true},
    {"SpellItemEnchantment", "SpellItemEnchantment", 14, Compose::Column, true},
};

// Columns of the names looked up in other files, and of the spell's rank.
constexpr quint32 kMapNameColumn = 4;
constexpr quint32 kAreaNameColumn = 11;
constexpr quint32 kFactionNameColumn = 23;
constexpr quint32 kEnchantmentNameColumn = 14;
constexpr quint32 kSpellRankColumn = 158;
constexpr quint32 kQuestSortNameColumn = 1;
constexpr quint32 kSubClassTextColumn = 10;

// Linear search with an exact, case-sensitive match on the list name; nullptr for an unknown list.
const DbcListDef* findList(const QString& listName)
{
    for (const DbcListDef& d : kDbcLists) {
        if (listName == QLatin1String(d.list))
            return &d;
    }
    return nullptr;
}

// Returns "X - " for a known non-empty name X and an empty text otherwise, so an unknown part
// leaves no dangling dash.
QString partWithDash(const DbcNames& names, quint32 id)
{
    const QString name = names.value(id);
    return name.isEmpty() ? QString() : name + QStringLiteral(" - ");
}

// Loads the companion name lists first; a missing companion file just leaves its map empty. It
// then clears rows and appends one row per record. Reading errors propagate to LoadDBCList, which
// reports them as failure.
void composeRows(TDBCFile& dbc, const DbcListDef& def, LookupRows& rows)
{
    DbcNames maps, areas, factions, enchantments;
    switch (def.compose) {
    case Compose::AreaTrigger: LoadDBCIdNameList(maps, QStringLiteral("Map"), kMapNameColumn); break;
    case Compose::AreaTable:
        LoadDBCIdNameList(maps, QStringLiteral("Map"), kMapNameColumn);
        LoadDBCIdNameList(areas, QStringLiteral("AreaTable"), kAreaNameColumn);
        break;
    case Compose::FactionTemplate: LoadDBCIdNameList(factions, QStringLiteral("Faction"), kFactionNameColumn); break;
    case Compose::GemProperties:
        LoadDBCIdNameList(enchantments, QStringLiteral("SpellItemEnchantment"), kEnchantmentNameColumn);
        break;
    default: break;
    }
    dbc.setLocalized(def.localized);

    // Only the Spell list is filtered by the used-spells set, and its reserve is sized to that set
    // rather than to the record count.
    QSet<quint32> usedSpells;
    if (def.compose == Compose::Spell)
        usedSpells = usedSpellsSnapshot();

    const quint32 count = dbc.RecordCount();
    rows.clear();
    rows.reserve(def.compose == Compose::Spell ? usedSpells.size() : qsizetype(count));
    for (quint32 r = 0; r < count; ++r) {
        dbc.SetRecord(r);
        const quint32 id = dbc.GetUInt(0);
        if (def.compose == Compose::Spell && !usedSpells.contains(id))
            continue;
        QString idText = QString::number(id);
        QString text;
        switch (def.compose) {
        case Compose::Column: text = dbc.GetString(def.column); break;
        case Compose::NegatedId:
            text = dbc.GetString(def.column);
            // The id is negated: record 7 becomes "-7". This matches GetZoneOrSortName, which
            // reads negative values as QuestSort ids.
            idText = QString::number(-qint64(id));
            break;
        case Compose::AreaTable:
            // Fields 1 and 2 are looked up as map and area ids. Map "M", area "P" and name "N"
            // give "M - P - N"; with no known area the result is "M - N".
            text = partWithDash(maps, dbc.GetUInt(1)) + partWithDash(areas, dbc.GetUInt(2)) + dbc.GetString(def.column);
            break;
        case Compose::AreaTrigger: {
            const quint32 map = dbc.GetUInt(1);
            QString mapName = maps.value(map);
            if (mapName.isEmpty())
                mapName = QStringLiteral("< unknown map %1>").arg(map);
            // The map name is followed by the floats of fields 2, 3 and 4 with three decimals
            // each.
            text = mapName
                + QString::asprintf(" (%.3f, %.3f, %.3f)", double(dbc.GetFloat(2)), double(dbc.GetFloat(3)),
                                    double(dbc.GetFloat(4)));
            break;
        }
        case Compose::FactionTemplate: {
            const quint32 faction = dbc.GetUInt(1);
            text = factions.value(faction);
            if (text.isEmpty())
                text = QStringLiteral("< unknown faction %1>").arg(faction);
            break;
        }
        case Compose::GemProperties: {
            const quint32 enchantment = dbc.GetUInt(1);
            text = enchantments.value(enchantment);
            if (text.isEmpty())
                text = QStringLiteral("< unknown SpellItemEnchantment %1>").arg(enchantment);
            break;
        }
        case Compose::Spell:
            // The name and the rank are joined by a space, so this text is never empty and every
            // used spell gets a row.
            text = dbc.GetString(def.column) + QLatin1Char(' ') + dbc.GetString(kSpellRankColumn);
            break;
        }
        // Records whose composed text is empty give no row.
        if (!text.isEmpty())
            rows.append({std::move(idText), std::move(text)});
    }
}

} // namespace

// Looks for "<name>.dbc" in the DBC folder, ignoring case. Callers treat an empty result as "no
// such file".
QString dbcFilePath(const QString& fileName)
{
    return findFileIgnoringCase(dbcDirectory(), fileName + QStringLiteral(".dbc"));
}

bool hasDBCSource(const QString& listName)
{
    return findList(listName) != nullptr;
}

// False for an unknown list, a missing or unreadable file, or a std::exception while composing.
// That includes errors thrown by the companion LoadDBCIdNameList calls.
bool LoadDBCList(LookupRows& rows, const QString& listName)
{
    const DbcListDef* def = findList(listName);
    if (!def)
        return false;
    const QString path = dbcFilePath(QLatin1String(def->file));
    if (path.isEmpty())
        return false;
    TDBCFile dbc;
    if (!dbc.Open(path))
        return false;
    try {
        composeRows(dbc, *def, rows);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Adds to names without clearing it. Only the first record of each id is kept, and ids already in
// names keep their existing text. Reading errors are not caught here.
bool LoadDBCIdNameList(DbcNames& names, const QString& fileName, quint32 column)
{
    const QString path = dbcFilePath(fileName);
    if (path.isEmpty())
        return false;
    TDBCFile dbc;
    if (!dbc.Open(path))
        return false;
    names.reserve(names.size() + dbc.RecordCount());
    for (quint32 r = 0; r < dbc.RecordCount(); ++r) {
        dbc.SetRecord(r);
        const quint32 id = dbc.GetUInt(0);
        QString text = dbc.GetString(column);
        if (!names.contains(id))
            names.insert(id, std::move(text));
    }
    return true;
}

bool LoadDBCIdList(QStringList& ids, const QString& fileName)
{
    const QString path = dbcFilePath(fileName);
    if (path.isEmpty())
        return false;
    TDBCFile dbc;
    if (!dbc.Open(path))
        return false;
    // Open refuses a file with records but no fields. A file with no fields therefore has no
    // records and yields true with no ids.
    if (dbc.FieldCount() == 0)
        return dbc.RecordCount() == 0;
    ids.reserve(ids.size() + dbc.RecordCount());
    for (quint32 r = 0; r < dbc.RecordCount(); ++r) {
        dbc.SetRecord(r);
        ids.append(QString::number(dbc.GetUInt(0)));
    }
    return true;
}

// Collects the records whose field 0, written as a decimal number, equals key: key "2" matches,
// "02" never does. Each row is field 1 with the text of column 10. The rows are gathered in a
// local list, so a throw partway leaves rows untouched.
bool LoadDBCSubList(LookupRows& rows, const QString& fileName, const QString& key, bool sortByText)
{
    const QString path = dbcFilePath(fileName);
    TDBCFile dbc;
    if (path.isEmpty() || !dbc.Open(path))
        return false;
    LookupRows found;
    try {
        for (quint32 r = 0; r < dbc.RecordCount(); ++r) {
            dbc.SetRecord(r);
            if (QString::number(dbc.GetUInt(0)) != key)
                continue;
            found.append({QString::number(dbc.GetUInt(1)), dbc.GetString(kSubClassTextColumn)});
        }
    } catch (const std::exception&) {
        return false; // a file without these columns gives no rows, like a list that fails to build
    }
    if (sortByText)
        SortLookupList(found, true);
    rows.append(found);
    return true;
}

// Tries the DBC file first. Otherwise it reads ItemSubClass CSV rows whose id is the class and
// whose text is "subclass;text": id "2" with "7;Name" gives row 7 with "Name" for classText "2". A
// missing CSV file appends nothing.
void LoadItemSubClassList(LookupRows& rows, const QString& classText, bool sortByText)
{
    const QString name = QStringLiteral("ItemSubClass");
    if (LoadDBCSubList(rows, name, classText, sortByText))
        return;
    LookupRows all;
    const QString path = csvFilePath(name);
    if (!path.isEmpty())
        LoadCSVList(all, path);
    LookupRows found;
    for (const LookupRow& r : all) {
        // id = the class; text = "subclass;text"
        const qsizetype p = r.text.indexOf(QLatin1Char(';'));
        // CSV texts without a ';' are skipped.
        if (r.id == classText && p >= 0)
            found.append({r.text.left(p), r.text.mid(p + 1)});
    }
    if (sortByText)
        SortLookupList(found, true);
    rows.append(found);
}

// ---- single names -------------------------------------------------------------------------

namespace {

// g_spellSource is called while this mutex is held, so a source must not call setSpellNameSource
// or GetDBCName for "Spell" itself.
QMutex g_spellSourceMutex;
std::function<QString(qint64)> g_spellSource;

// Size and modification time of a file, the identity the name index is valid for.
struct FileStamp {
    // -1 means the file could not be examined, and GetDBCName never trusts an index stamped that
    // way.
    qint64 size = -1;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// On Unix the time comes from stat with nanoseconds. Elsewhere QFileInfo's UTC milliseconds are
// scaled to nanoseconds. Both are compared only with stamps made the same way.
FileStamp stampOf(const QString& path)
{
    FileStamp s;
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        s.size = st.st_size;
        s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
#else
    const QFileInfo info(path);
    if (info.exists()) {
        s.size = info.size();
        s.modifiedNs = info.lastModified(QTimeZone::UTC).toMSecsSinceEpoch() * 1000000;
    }
#endif
    return s;
}

// An index of one string column of one file, valid while the file keeps its size and time and
// the locale column stays the same.
struct NameIndex {
    // dir, fileName, column and locale together are the key of an entry; path is where the file
    // was found.
    QString dir; // the DBC folder and file name asked for
    QString fileName;
    QString path; // the file found for them
    quint32 column = 0;
    quint32 locale = 0;
    FileStamp stamp;
    DbcNames names;
    QSet<quint32> failing; // ids whose first record has no readable string in the column
};

QMutex g_cacheMutex;
// Holds at most kCacheEntries entries. A hit moves its entry to the front, and a new index pushes
// out the last one.
std::list<NameIndex> g_cache; // most recently used first
constexpr size_t kCacheEntries = 8;

// Scans the records from the first for `id` (the locale column may be detected on the way).
QString scanForName(TDBCFile& dbc, quint32 id, quint32 column)
{
    // Returns the first record with the id, the same record an index would keep. GetString may set
    // the locale index on the way, and its errors propagate.
    for (quint32 r = 0; r < dbc.RecordCount(); ++r) {
        dbc.SetRecord(r);
        if (dbc.GetUInt(0) == id)
            return dbc.GetString(column);
    }
    return QString();
}

} // namespace

// True when a Spell file exists but the used-spells file does not. The Spell list keeps only ids
// in the used-spells set.
bool spellListLacksUsedSpellsFile()
{
    return !dbcFilePath(QStringLiteral("Spell")).isEmpty() && usedSpellsFilePath().isEmpty();
}

// An empty function makes every Spell name empty.
void setSpellNameSource(std::function<QString(qint64)> source)
{
    QMutexLocker lock(&g_spellSourceMutex);
    g_spellSource = std::move(source);
}

// Later lookups rebuild their indexes from the files.
void clearDBCNameCache()
{
    QMutexLocker lock(&g_cacheMutex);
    g_cache.clear();
}

// "Spell" goes to the installed source and never to a file. Ids outside the quint32 range give an
// empty text. Other names come from a cached index when the locale is known and the file's stamp
// is unchanged; otherwise the file is read again. An id whose first record has a bad string offset
// throws, as a direct read would.
QString GetDBCName(const QString& fileName, qint64 id, quint32 column)
{
    if (fileName == QLatin1String("Spell")) {
        QMutexLocker lock(&g_spellSourceMutex);
        return g_spellSource ? g_spellSource(id) : QString();
    }
    if (id < 0 || id > qint64(std::numeric_limits<quint32>::max()))
        return QString();
    const quint32 key = quint32(id);
    const quint32 locale = dbcLocaleIndex();
    const QString dir = dbcDirectory();

    QMutexLocker lock(&g_cacheMutex);
    // With the locale still undetected there is no fixed column, so no cache entry can match.
    if (locale < kDbcLocaleCount) {
        for (auto it = g_cache.begin(); it != g_cache.end(); ++it) {
            if (it->column != column || it->locale != locale || it->fileName != fileName || it->dir != dir)
                continue;
            // One stat per lookup: the index answers while the file keeps its size and time.
            if (stampOf(it->path) != it->stamp || it->stamp.size < 0)
                break;
            // The hit is moved to the front; splice keeps the iterator valid for the next lines.
            g_cache.splice(g_cache.begin(), g_cache, it);
            if (it->failing.contains(key))
                throw OrvError(TDBCFile::incorrectFieldText());
            return it->names.value(key);
        }
    }

    const QString path = dbcFilePath(fileName);
    if (path.isEmpty())
        return QString();
    // The stamp is taken before the file is read, so a change after this point shows as a
    // different stamp on the next lookup.
    const FileStamp stamp = stampOf(path);
    TDBCFile dbc;
    if (!dbc.Open(path))
        return QString();
    // Nothing is cached here, because an index is keyed by a fixed locale column and detection may
    // set the locale during this very read.
    if (locale >= kDbcLocaleCount) {
        // Not yet detected: read this one record the plain way, which may detect the locale.
        return scanForName(dbc, key, column);
    }
    NameIndex index;
    index.dir = dir;
    index.fileName = fileName;
    index.path = path;
    index.column = column;
    index.locale = locale;
    index.stamp = stamp;
    index.names.reserve(dbc.RecordCount());
    for (quint32 r = 0; r < dbc.RecordCount(); ++r) {
        dbc.SetRecord(r);
        const quint32 recordId = dbc.GetUInt(0);
        // The first record of an id decides, as in scanForName. A later duplicate neither replaces
        // a name nor retries a failing id.
        if (index.names.contains(recordId) || index.failing.contains(recordId))
            continue;
        // The catch is per record, so one bad string offset marks only its own id as failing and
        // the rest of the file is still indexed.
        try {
            index.names.insert(recordId, dbc.GetString(column));
        } catch (const OrvError&) {
            index.failing.insert(recordId);
        }
    }
    const bool failing = index.failing.contains(key);
    QString name = index.names.value(key);
    // Drops the stale entry of the same key, left by the stamp mismatch above, before the new
    // index goes to the front.
    g_cache.remove_if([&](const NameIndex& n) {
        return n.dir == dir && n.fileName == fileName && n.column == column && n.locale == locale;
    });
    g_cache.push_front(std::move(index));
    if (g_cache.size() > kCacheEntries)
        g_cache.pop_back();
    // The throw comes after caching, so the index is kept and later lookups of this id throw from
    // the cache.
    if (failing)
        throw OrvError(TDBCFile::incorrectFieldText());
    return name;
}

QString GetZoneOrSortName(qint64 value)
{
    // Positive values are areas and negative values are quest sorts under their negated id: -5
    // reads QuestSort record 5. Zero has no name.
    if (value > 0)
        return GetDBCName(QStringLiteral("AreaTable"), value, kAreaNameColumn);
    if (value < 0)
        return GetDBCName(QStringLiteral("QuestSort"), -value, kQuestSortNameColumn);
    return QString();
}

} // namespace orv::lookup
