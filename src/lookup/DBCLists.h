#pragma once
// Lookup lists and single names built from the client's DBC files in the "DBCDir" folder
// (file "<DBCDir>/<name>.dbc", name matched ignoring letter case).
#include "lookup/LookupList.h"
#include <QHash>
#include <QStringList>
#include <functional>

namespace orv::lookup {

// The path of a client data file by its name without extension; empty when it does not exist.
QString dbcFilePath(const QString& fileName);

// The client's spell list shows only the spells of the used-spells file: true when the spell
// list comes from client data but that file is missing, so the list stays empty.
bool spellListLacksUsedSpellsFile();

// Whether a list name has a client-data source.
bool hasDBCSource(const QString& listName);

// Builds a lookup list from client data. False (rows then unspecified) when the list has no
// client data, the file is missing or not a DBC file, or a column does not exist.
bool LoadDBCList(LookupRows& rows, const QString& listName);

// id -> text of a string column for every record of a file (the first record wins for an id
// written twice). False when the file is missing or cannot be read; throws OrvError for a
// column that does not exist.
using DbcNames = QHash<quint32, QString>;
bool LoadDBCIdNameList(DbcNames& names, const QString& fileName, quint32 column);

// Appends field 0 of every record in decimal. False when the file is missing or cannot be
// read. Reads no string and no shared state but the DBC folder, so a worker thread may call it.
bool LoadDBCIdList(QStringList& ids, const QString& fileName);

// Rows of the records whose field 0, in decimal, equals `key`: id field 1, text localized
// column 10 (the item subclasses of one item class). Nothing when the file is missing or lacks
// those columns. True when the file was read.
bool LoadDBCSubList(LookupRows& rows, const QString& fileName, const QString& key, bool sortByText);

// The item subclasses of one item class for the subclass picker: from the client's
// ItemSubClass file, or, when the client data is missing or unreadable, from the CSV file
// "ItemSubClass.csv" whose lines are "class;subclass;text".
void LoadItemSubClassList(LookupRows& rows, const QString& classText, bool sortByText);

// The localized string `column` of the first record whose field 0 is `id`; empty when there is
// none or the file is missing. "Spell" is answered from the spell picker's list (see
// setSpellNameSource). A column that does not exist throws OrvError("Incorrect field number").
// Names come from an index of the file built at its first lookup and rebuilt when the file
// changes, so a lookup per displayed row stays cheap.
QString GetDBCName(const QString& fileName, qint64 id, quint32 column);

// A quest ZoneOrSort value's name: an area (AreaTable column 11) for a positive value, a quest
// sort (QuestSort column 1) for a negative one, empty text for 0.
QString GetZoneOrSortName(qint64 value);

// Where GetDBCName("Spell", ...) finds spell names (the spell picker installs its GetSpellName).
void setSpellNameSource(std::function<QString(qint64)> source);

// Forgets the name indexes of GetDBCName.
void clearDBCNameCache();

} // namespace orv::lookup
