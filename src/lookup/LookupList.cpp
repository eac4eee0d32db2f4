/*
 * Reads the CSV lookup and flag files into rows, falls back from client data to CSV in
 * LoadLookupList, and sorts and compares rows. Both readers split each line at its first ';' and
 * cut the text with csvText.
 */
#include "lookup/LookupList.h"
#include "base/OrvError.h"
#include "lookup/DBCLists.h"
#include "lookup/LookupSettings.h"
#include "lookup/TextFile.h"
#include <algorithm>

namespace orv::lookup {

namespace {

// The first `kMaxCsvText` characters of `s` from `from`, never splitting a surrogate pair.
QString csvText(const QString& s, qsizetype from)
{
    QString t = s.mid(from, kMaxCsvText);
    // Only a cut exactly at the limit can strand a high surrogate: if character 1000 starts a
    // pair, the first 999 characters are kept.
    if (!t.isEmpty() && t.size() == kMaxCsvText && t.back().isHighSurrogate())
        t.chop(1);
    return t;
}

} // namespace

QString csvFilePath(const QString& listName)
{
    // An empty name yields no path rather than a search for ".csv".
    if (listName.isEmpty())
        return QString();
    return findFileIgnoringCase(csvDirectory(), listName + QStringLiteral(".csv"));
}

void LoadCSVList(LookupRows& rows, const QString& path)
{
    const std::optional<QStringList> lines = readTextLines(path);
    if (!lines)
        return;
    // Rows are appended after any already present, so the reservation adds to the current size.
    rows.reserve(rows.size() + lines->size());
    for (const QString& line : *lines) {
        const qsizetype p = line.indexOf(QLatin1Char(';'));
        if (p < 0)
            rows.append({QString(), csvText(line, 0)});
        else
            rows.append({line.left(p), csvText(line, p + 1)});
    }
}

void LoadLookupList(LookupRows& rows, const QString& listName, bool sortByText)
{
    // A failed client-data load leaves rows unspecified, so they are cleared before the CSV read;
    // sorting then applies to either source.
    if (!LoadDBCList(rows, listName)) {
        rows.clear();
        const QString path = csvFilePath(listName);
        if (!path.isEmpty())
            LoadCSVList(rows, path);
    }
    if (sortByText)
        SortLookupList(rows, true);
}

bool LoadFlagList(FlagList& list, const QString& listName)
{
    const QString path = csvFilePath(listName);
    if (path.isEmpty())
        return false;
    const std::optional<QStringList> lines = readTextLines(path);
    if (!lines)
        return false;
    FlagList items;
    items.reserve(lines->size());
    for (const QString& line : *lines) {
        const qsizetype p = line.indexOf(QLatin1Char(';'));
        // Without ';', p is -1, so the text below starts at 0 and keeps the whole line.
        const QString idPart = p < 0 ? QString() : line.left(p);
        const std::optional<qint32> id = parseInt32(idPart);
        // Items are built in a local list, so a throw here leaves `list` as it was.
        if (!id)
            throw OrvError(notAnIntegerText(idPart));
        items.append({csvText(line, p + 1), *id});
    }
    list = std::move(items);
    return true;
}

qint64 idNumber(const QString& id)
{
    return parseInt64(id).value_or(0);
}

int CompareById(const LookupRow& a, const LookupRow& b, int direction)
{
    const qint64 x = idNumber(a.id);
    const qint64 y = idNumber(b.id);
    // Comparing instead of subtracting keeps the result at -1, 0 or 1 without qint64 overflow.
    const int r = x > y ? 1 : (x < y ? -1 : 0);
    return direction < 0 ? -r : r;
}

int CompareByText(const LookupRow& a, const LookupRow& b, int direction)
{
    const int c = QString::compare(a.text, b.text, Qt::CaseSensitive);
    const int r = c > 0 ? 1 : (c < 0 ? -1 : 0);
    return direction < 0 ? -r : r;
}

void SortLookupList(LookupRows& rows, bool byText)
{
    if (byText) {
        // stable_sort keeps equal rows in their file order.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const LookupRow& a, const LookupRow& b) { return CompareByText(a, b, 1) < 0; });
    } else {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const LookupRow& a, const LookupRow& b) { return CompareById(a, b, 1) < 0; });
    }
}

QString GetRaceName(qint64 mask)
{
    // Only exact masks have names: 690 is 2+16+32+128+512 (Orc, Undead, Tauren, Troll, BloodElf),
    // 1101 is 1+4+8+64+1024; any other combination gives empty text.
    switch (mask) {
    case 0:
    case -1: return QStringLiteral("Both");
    case 1: return QStringLiteral("Human");
    case 2: return QStringLiteral("Orc");
    case 4: return QStringLiteral("Dwarf");
    case 8: return QStringLiteral("NightElf");
    case 16: return QStringLiteral("Undead");
    case 32: return QStringLiteral("Tauren");
    case 64: return QStringLiteral("Gnome");
    case 128: return QStringLiteral("Troll");
    case 512: return QStringLiteral("BloodElf");
    case 1024: return QStringLiteral("Draenei");
    case 690: return QStringLiteral("Horde");
    case 1101: return QStringLiteral("Alliance");
    default: return QString();
    }
}

} // namespace orv::lookup
