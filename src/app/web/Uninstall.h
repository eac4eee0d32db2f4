#pragma once
// The file side of "Uninstall Program": the program's data files beside the executable, and
// the executable itself once the program has ended.
#include <QString>
#include <QStringList>

namespace orv::app {

// The files of resources/CSV and resources/LANG, which the build copies beside the executable
// (generated from that folder when the build is configured).
QStringList shippedCsvFiles();
QStringList shippedLangFiles();

// What the uninstall removes from the CSV folder: every shipped file and the used-spells file
// the program writes there.
QStringList uninstallCsvFiles();
// What it removes from the LANG folder: every shipped language file.
QStringList uninstallLangFiles();

// Removes the shipped data files from `programDir`: the CSV files, then the folder CSV when it
// is empty, the language files, the folder LANG when empty, and "Orvane.sql". Only plain files
// and folders inside the program folder are touched: a link (to a file or a folder) is left
// alone, so nothing outside the program folder is ever removed. Missing files, non-empty
// folders and failures are skipped silently. Returns the paths removed.
QStringList removeProgramDataFiles(const QString& programDir);

// Whether the executable may be removed at program end: it is a plain file (not a link), it
// lies directly in `programDir` (itself not a link), and both the file and the folder belong
// to the current user.
bool executableRemovable(const QString& executablePath, const QString& programDir);
// Removes the executable when executableRemovable() allows it. Returns true when removed.
bool removeExecutable(const QString& executablePath, const QString& programDir);

} // namespace orv::app
