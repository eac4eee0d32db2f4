#pragma once
// Where the lookup code finds its outside data: the program folder, the CSV folder, the client
// data folder ("DBCDir") and the locale column of the client data ("DBCLocale"). Everything the
// lookup code reads of the settings goes through these few functions.
#include <QString>

namespace orv::lookup {

// The executable's folder with a trailing '/'.
QString programDirectory();

// The folder of the CSV lookup files: programDirectory() + "CSV" unless another folder was set.
QString csvDirectory();
// Points the CSV lookups at another folder; an empty text goes back to the default.
void setCsvDirectory(const QString& dir);

// The folder of the client's DBC files (the "DBCDir" setting).
QString dbcDirectory();
void setDbcDirectory(const QString& dir);

// Number of client locales; a locale index of this or more asks for automatic detection.
constexpr quint32 kDbcLocaleCount = 16;

// The locale column index in use (the "DBCLocale" setting read as unsigned: 0..15 a locale,
// 16 or more automatic detection).
quint32 dbcLocaleIndex();
// Stores a locale index in the settings held in memory, so it is written with them when they
// are saved (automatic detection keeps the detected index this way).
void setDbcLocaleIndex(quint32 index);

} // namespace orv::lookup
