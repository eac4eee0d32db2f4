// Fuzzes the DBC reader. Input: one byte choosing the list to build, one byte choosing the
// locale index, then the bytes of the file. The file is written as every client data file the
// list reads (so composed texts look names up in damaged files too); then the list is built,
// every field and string of the file is read directly, and names are looked up by id.
#include "base/OrvError.h"
#include "lookup/DBCFile.h"
#include "lookup/DBCLists.h"
#include "lookup/LookupSettings.h"
#include "lookup/UsedSpells.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

using namespace orv::lookup;

namespace {

struct Target {
    const char* list;
    const char* files[3];
};
const Target kTargets[] = {
    {"AreaTable", {"AreaTable", "Map", nullptr}},
    {"AreaTrigger", {"AreaTrigger", "Map", nullptr}},
    {"FactionTemplate", {"FactionTemplate", "Faction", nullptr}},
    {"GemProperties", {"GemProperties", "SpellItemEnchantment", nullptr}},
    {"Spell", {"Spell", nullptr, nullptr}},
    {"Emotes", {"Emotes", nullptr, nullptr}},
    {"Class", {"ChrClasses", nullptr, nullptr}},
    {"QuestSort", {"QuestSort", nullptr, nullptr}},
};
constexpr size_t kTargetCount = sizeof kTargets / sizeof kTargets[0];

QTemporaryDir& folder()
{
    static std::unique_ptr<QTemporaryDir> dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        auto d = QDir(shm).exists() ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/dbcfuzz-XXXXXX"))
                                    : std::make_unique<QTemporaryDir>();
        setDbcDirectory(d->path());
        setCsvDirectory(d->path());
        setUsedSpells({0, 1, 2, 3, 7, 100, -1});
        return d;
    }();
    return *dir;
}

void readEverything(const QString& path, quint32 locale)
{
    TDBCFile dbc;
    if (!dbc.Open(path))
        return;
    const quint32 records = std::min<quint32>(dbc.RecordCount(), 2048);
    const quint32 fields = std::min<quint32>(dbc.FieldCount() + 2, 64);
    for (quint32 r = 0; r < records; ++r) {
        dbc.SetRecord(r);
        for (quint32 f = 0; f < fields; ++f) {
            for (bool localized : {false, true}) {
                dbc.setLocalized(localized);
                setDbcLocaleIndex(locale);
                try {
                    (void)dbc.GetUInt(f);
                    (void)dbc.GetFloat(f);
                    (void)dbc.GetString(f);
                } catch (const orv::OrvError&) { }
            }
        }
    }
    try {
        dbc.SetRecord(dbc.RecordCount());
    } catch (const orv::OrvError&) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const Target& target = kTargets[data[0] % kTargetCount];
    const quint32 locale = data[1] % 20; // 16..19: automatic detection
    const QByteArray file(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const QDir dir(folder().path());
    for (const char* name : target.files) {
        if (!name)
            break;
        QFile f(dir.filePath(QLatin1String(name) + QStringLiteral(".dbc")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(file);
    }
    clearDBCNameCache();

    setDbcLocaleIndex(locale);
    LookupRows rows;
    (void)LoadDBCList(rows, QLatin1String(target.list));
    setDbcLocaleIndex(locale);
    QStringList ids;
    (void)LoadDBCIdList(ids, QLatin1String(target.files[0]));
    rows.clear();
    LoadDBCSubList(rows, QLatin1String(target.files[0]), QStringLiteral("1"), true);
    for (qint64 id : {0, 1, 2, 61}) {
        for (quint32 column : {1u, 4u, 11u}) {
            try {
                (void)GetDBCName(QLatin1String(target.files[0]), id, column);
            } catch (const orv::OrvError&) { }
        }
    }
    readEverything(dir.filePath(QLatin1String(target.files[0]) + QStringLiteral(".dbc")), locale);
    return 0;
}
