/*
 * Lists and deletes the files an uninstall removes from the program folder, and deletes the
 * executable itself. Every check uses lstat, so a symbolic link counts as neither a plain file nor
 * a folder and is left alone. Each removal is recorded in the returned list only when it
 * succeeded.
 */
#include "app/web/Uninstall.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::app {

QStringList uninstallCsvFiles()
{
    QStringList files = shippedCsvFiles();
    const QString usedSpells = QStringLiteral("useSpells.csv"); // written by "Rebuild Spell List"
    // The check keeps the name from appearing twice when the shipped list already has it.
    if (!files.contains(usedSpells))
        files << usedSpells;
    return files;
}

QStringList uninstallLangFiles()
{
    return shippedLangFiles();
}

namespace {

// lstat() based checks: QFileInfo follows links for most of its answers.
bool isPlainFile(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isPlainDir(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ownedByUser(const QString& path)
{
    struct stat st { };
    // Compares against the effective user id of the running process.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid == ::geteuid();
}

QString withoutTrailingSlash(QString dir)
{
    // A lone "/" is kept; "/opt/x//" becomes "/opt/x".
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

// Removes the listed plain files of `folder` (below the program folder), then the folder when
// it is now empty.
void removeFolderFiles(const QString& programDir, const QString& folder, const QStringList& files, QStringList& removed)
{
    const QString dir = programDir + QLatin1Char('/') + folder;
    if (!isPlainDir(dir))
        return; // missing, or a link that may lead out of the program folder
    for (const QString& f : files) {
        const QString path = dir + QLatin1Char('/') + f;
        if (isPlainFile(path) && QFile::remove(path))
            removed << path;
    }
    // The folder is removed only when nothing at all is left in it, hidden and system entries
    // included.
    if (QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        && QDir(programDir).rmdir(folder))
        removed << dir;
}

} // namespace

QStringList removeProgramDataFiles(const QString& programDir)
{
    QStringList removed;
    const QString root = withoutTrailingSlash(programDir);
    // A missing program folder, or a link in its place, removes nothing.
    if (!isPlainDir(root))
        return removed;
    removeFolderFiles(root, QStringLiteral("CSV"), uninstallCsvFiles(), removed);
    removeFolderFiles(root, QStringLiteral("LANG"), uninstallLangFiles(), removed);
    const QString sql = root + QStringLiteral("/Orvane.sql");
    if (isPlainFile(sql) && QFile::remove(sql))
        removed << sql;
    return removed;
}

bool executableRemovable(const QString& executablePath, const QString& programDir)
{
    const QString root = withoutTrailingSlash(programDir);
    const QFileInfo exe(executablePath);
    // The comparison is textual: the executable's folder must be spelled like the program folder
    // once trailing slashes are cut.
    if (withoutTrailingSlash(exe.absolutePath()) != root)
        return false;
    // Both the folder and the file must be plain and owned by the effective user.
    return isPlainDir(root) && ownedByUser(root) && isPlainFile(exe.absoluteFilePath())
        && ownedByUser(exe.absoluteFilePath());
}

bool removeExecutable(const QString& executablePath, const QString& programDir)
{
    if (!executableRemovable(executablePath, programDir))
        return false;
    return QFile::remove(QFileInfo(executablePath).absoluteFilePath());
}

} // namespace orv::app
