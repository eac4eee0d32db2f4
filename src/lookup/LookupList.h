#pragma once
// Lookup lists (named tables of id/text rows) and flag lists (bit names by position), read
// from the client's data files when configured (DBCLists.h) or from the CSV files of the
// program's CSV folder.
//
// CSV lookup file "<CSV folder>/<list name>.csv" (name matched ignoring letter case): no
// header, one entry per line, the id before the first ";", the text after it (at most 1000
// characters). Flag files have the same form; the line's position is the bit it names.
#include <QList>
#include <QString>

namespace orv::lookup {

struct LookupRow {
    QString id; // decimal text, possibly with a minus sign; empty for a line without ";"
    QString text;
    bool operator==(const LookupRow&) const = default;
};
using LookupRows = QList<LookupRow>;

struct FlagItem {
    QString text;
    qint32 id = 0; // the id written in the file; the bit is the item's position
    bool operator==(const FlagItem&) const = default;
};
using FlagList = QList<FlagItem>;

// Longest text taken from one line of a CSV file.
constexpr int kMaxCsvText = 1000;

// The path of a list's CSV file (found ignoring letter case); empty when there is none.
QString csvFilePath(const QString& listName);

// Appends the rows of one CSV lookup file; a file that cannot be read adds nothing.
void LoadCSVList(LookupRows& rows, const QString& path);

// Fills `rows` with the named list: from client data when that succeeds, otherwise from the
// list's CSV file (a missing file leaves the list empty). Sorted by text when asked.
void LoadLookupList(LookupRows& rows, const QString& listName, bool sortByText);

// Replaces `list` with the named flag list. Returns false and leaves `list` alone when the
// list has no CSV file. A line whose id part is not an integer throws OrvError with the
// conversion error, `list` untouched.
bool LoadFlagList(FlagList& list, const QString& listName);

// Sorts ascending by id (byText false) or by text.
void SortLookupList(LookupRows& rows, bool byText);

// Row comparisons for sorting: negative, zero or positive; `direction` negative reverses.
// By id: the ids as integers (0 when not a number). By text: case-sensitive, ordinal.
int CompareById(const LookupRow& a, const LookupRow& b, int direction);
int CompareByText(const LookupRow& a, const LookupRow& b, int direction);
// The numeric value CompareById uses for an id text.
qint64 idNumber(const QString& id);

// The name of a required-races mask: "Both", a race, "Horde", "Alliance", or empty text.
QString GetRaceName(qint64 mask);

} // namespace orv::lookup
