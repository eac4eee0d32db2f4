// The spell picker over a full-size client: a generated Spell.dbc of 50,000 records of 234
// fields with 20,000 used spells. Measures building the picker's list (read, filter, compose,
// model) against reading the file into memory, the search-mask keystroke over the list (also
// over all 50,000 spells), and name lookups by id of the involvement views.
#include "lookup/DBCBuilder.h"
#include "lookup/DBCLists.h"
#include "lookup/LookupSettings.h"
#include "lookup/LookupTableModel.h"
#include "lookup/UsedSpells.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <cstdio>
#include <vector>

using namespace orv::lookup;

namespace {

// The generated Spell.dbc holds this many records, with ids 1 through 50,000 in field 0.
constexpr quint32 kSpells = 50000;
constexpr quint32 kFields = 234;
// Spells marked as used in the first half of the benchmark, drawn from the shuffled ids in main;
// the picker's first list is built over these.
constexpr int kUsed = 20000;

// Takes the vector by value so sorting leaves the caller's timings alone; for an even count it
// returns the upper of the two middle values, e.g. index 4 of 8. An empty vector is out of range.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs `work` the given number of times and returns each run's wall time in milliseconds,
// converted from the nanoseconds of a fresh timer per run.
template<class F> std::vector<double> timings(int runs, F&& work)
{
    std::vector<double> out;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        out.push_back(t.nsecsElapsed() / 1e6);
    }
    return out;
}

// Sixteen words, indexed by rng.bounded(16), so every name pairs two of them.
const char* const kWords[] = {"Fire",   "Frost", "Arcane", "Shadow", "Holy", "Nature", "Bolt",  "Nova",
                              "Shield", "Blast", "Strike", "Heal",   "Wave", "Totem",  "Curse", "Ward"};

// Builds the full-size file in memory and writes it once at the end: fields 1 to 140 get 16-bit
// random values, 141 a name, 158 a rank and 175 onward 8-bit random values; the fields in between
// stay unset.
void writeSpellDbc(const QString& path)
{
    DBCBuilder b(kFields);
    b.reserve(kSpells);
    // A fixed seed makes every run of the benchmark write the same file.
    QRandomGenerator rng(7);
    for (quint32 i = 0; i < kSpells; ++i) {
        const quint32 r = b.addRecord();
        b.setUInt(r, 0, i + 1);
        for (quint32 f = 1; f < 141; ++f)
            b.setUInt(r, f, rng.generate() & 0xFFFF);
        // The record's id ends the name, e.g. "Frost Nova 17" for i = 16, so each name is distinct
        // even when the two words repeat.
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(QLatin1String(kWords[rng.bounded(16)]), QLatin1String(kWords[rng.bounded(16)]))
                                 .arg(i + 1);
        b.setString(r, 141, name);
        // Ranks cycle 1 to 12: i = 0 gives "Rank 1", i = 12 gives "Rank 1" again.
        b.setString(r, 158, QStringLiteral("Rank %1").arg(1 + i % 12));
        for (quint32 f = 175; f < kFields; ++f)
            b.setUInt(r, f, rng.generate() & 0xFF);
    }
    b.write(path);
}

// Writes the two files the name lookup reads: AreaTable.dbc with ids 1 to 4000 and names in field
// 11, QuestSort.dbc with ids 1 to 300 and names in field 1.
void writeAreaFiles(const QString& dir)
{
    DBCBuilder area(30);
    for (quint32 i = 1; i <= 4000; ++i) {
        const quint32 r = area.addRecord();
        area.setUInt(r, 0, i);
        area.setString(r, 11, QStringLiteral("Area %1").arg(i));
    }
    area.write(QDir(dir).filePath(QStringLiteral("AreaTable.dbc")));
    DBCBuilder sort(20);
    for (quint32 i = 1; i <= 300; ++i) {
        const quint32 r = sort.addRecord();
        sort.setUInt(r, 0, i);
        sort.setString(r, 1, QStringLiteral("Sort %1").arg(i));
    }
    sort.write(QDir(dir).filePath(QStringLiteral("QuestSort.dbc")));
}

// The masks of a user typing "shadow bolt 4": every prefix is one keystroke.
QStringList keystrokes(const QString& text)
{
    QStringList out;
    for (int i = 1; i <= text.size(); ++i)
        out << text.left(i);
    return out;
}

// Times each keystroke of a mask that finds rows and of one that finds none, five runs per prefix:
// 2 texts of 13 characters give 26 masks and 130 timings, whose median and maximum are printed.
void keystrokeFigures(const char* label, LookupTableModel& model)
{
    std::vector<double> all;
    for (const QString& typed : {QStringLiteral("shadow bolt 4"), QStringLiteral("zzz not there")}) {
        for (const QString& mask : keystrokes(typed)) {
            for (double ms : timings(5, [&] { (void)model.findByMask(mask); }))
                all.push_back(ms);
        }
    }
    const double med = median(all);
    std::printf("search-mask keystroke over %d rows (%s): median %.3f ms, worst %.3f ms (goal < 50 ms) %s\n",
                model.size(), label, med, *std::max_element(all.begin(), all.end()), med < 50 ? "OK" : "OVER");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The temporary directory and every file written into it are removed when `dir` goes out of
    // scope at the end of main.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Points the lookup code at the temporary directory before any list or name is loaded, so it
    // reads the generated files.
    setDbcDirectory(dir.path());
    setDbcLocaleIndex(0);
    const QString spellPath = QDir(dir.path()).filePath(QStringLiteral("Spell.dbc"));
    writeSpellDbc(spellPath);
    std::printf("Spell.dbc: %u records x %u fields, %.1f MB\n", kSpells, kFields, QFile(spellPath).size() / 1048576.0);

    QList<qint32> used;
    {
        std::vector<qint32> ids(kSpells);
        for (quint32 i = 0; i < kSpells; ++i)
            ids[i] = qint32(i + 1);
        // Shuffling with a fixed seed before taking the first 20,000 spreads the used ids over the
        // whole id range, the same ones on every run.
        std::shuffle(ids.begin(), ids.end(), std::mt19937(11));
        used = QList<qint32>(ids.begin(), ids.begin() + kUsed);
    }
    setUsedSpells(used);

    // Reading the file into memory, as the reader does (one read of the whole file).
    const auto readFile = [&] {
        QFile f(spellPath);
        f.open(QIODevice::ReadOnly);
        QByteArray data(f.size(), Qt::Uninitialized);
        f.read(data.data(), data.size());
    };
    // The first read is discarded so the nine timed reads measure memory copies rather than disk
    // access.
    readFile(); // warm the page cache
    const double read = median(timings(9, readFile));

    LookupTableModel model;
    std::vector<double> listMs, modelMs;
    // Each run times the list from the file and the model fill separately, pushing into listMs and
    // modelMs, while the outer timer measures both together.
    const double build = median(timings(9, [&] {
        QElapsedTimer t;
        t.start();
        LookupRows rows;
        // Builds the rows from Spell.dbc as filtered by the used spells set above; the rows are
        // then moved into the model, so each run rebuilds them.
        LoadLookupList(rows, QStringLiteral("Spell"), false);
        listMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        model.setRows(std::move(rows));
        modelMs.push_back(t.nsecsElapsed() / 1e6);
    }));
    // The goal compares the whole build with the raw file read: e.g. a 20 ms read allows a build
    // of up to 60 ms.
    std::printf("spell picker list (%d rows): build %.2f ms (list from the file %.2f ms, model %.2f ms), "
                "file read %.2f ms, ratio %.2f (goal <= 3.00) %s\n",
                model.size(), build, median(listMs), median(modelMs), read, build / read,
                build <= 3 * read ? "OK" : "OVER");
    keystrokeFigures("used spells", model);

    // Marking every id used makes the second list hold all 50,000 spells, for the keystroke and
    // sort figures over the largest list.
    QList<qint32> everySpell;
    for (quint32 i = 1; i <= kSpells; ++i)
        everySpell << qint32(i);
    setUsedSpells(everySpell);
    LookupRows rows;
    LoadLookupList(rows, QStringLiteral("Spell"), false);
    model.setRows(std::move(rows));
    keystrokeFigures("every spell", model);
    // Each timed run sorts twice, so the printed median covers both sorts together.
    const double sortMs = median(timings(5, [&] {
        model.sortRows(1, 1);
        model.sortRows(0, 1);
    }));
    std::printf("header sort over %d rows (text then id): median %.2f ms\n", model.size(), sortMs);

    // Names by id, once per displayed row of an involvement view.
    writeAreaFiles(dir.path());
    QElapsedTimer first;
    first.start();
    (void)GetZoneOrSortName(17);
    const double firstMs = first.nsecsElapsed() / 1e6;
    constexpr int kLookups = 100000;
    QElapsedTimer t;
    t.start();
    int found = 0;
    // Alternates positive ids 1 to 4000 on odd i with negative ids -1 to -300 on even i, the
    // ranges written to the two files: i = 3 asks for 4, i = 4 for -5.
    for (int i = 0; i < kLookups; ++i)
        found += !GetZoneOrSortName(i % 2 ? 1 + i % 4000 : -(1 + i % 300)).isEmpty();
    // Nanoseconds divided by 1000 give microseconds, then divided by the lookup count give the
    // cost of one lookup.
    const double perLookupUs = t.nsecsElapsed() / 1e3 / kLookups;
    std::printf("GetZoneOrSortName: first lookup %.2f ms (index of the file), then %.2f us per lookup "
                "(%d of %d found)\n",
                firstMs, perLookupUs, found, kLookups);
    return 0;
}
