#include "app/web/Uninstall.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::app {

QStringList uninstallCsvFiles()
{
    return {
        QStringLiteral("AreaTable.csv"), QStringLiteral("CreatureFamily.csv"), QStringLiteral("CreatureType.csv"),
        QStringLiteral("Emotes.csv"), QStringLiteral("Faction.csv"), QStringLiteral("FactionTemplate.csv"),
        QStringLiteral("GameObjectType.csv"), QStringLiteral("GemProperties.csv"), QStringLiteral("ItemBagFamily.csv"),
        QStringLiteral("ItemBonding.csv"), QStringLiteral("ItemClass.csv"), QStringLiteral("ItemDmgType.csv"),
        QStringLiteral("ItemInventoryType.csv"), QStringLiteral("ItemMaterial.csv"), QStringLiteral("ItemPageMaterial.csv"),
        QStringLiteral("ItemPetFood.csv"), QStringLiteral("ItemQuality.csv"), QStringLiteral("ItemRequiredReputationRank.csv"),
        QStringLiteral("ItemSet.csv"), QStringLiteral("ItemSheath.csv"), QStringLiteral("ItemStatType.csv"),
        QStringLiteral("ItemSubClass.csv"), QStringLiteral("Language.csv"), QStringLiteral("Map.csv"),
        QStringLiteral("QuestInfo.csv"), QStringLiteral("QuestSort.csv"), QStringLiteral("Rank.csv"),
        QStringLiteral("ScriptCommand.csv"), QStringLiteral("SkillLine.csv"), QStringLiteral("SpellItemEnchantment.csv"),
        QStringLiteral("Spell.csv"), QStringLiteral("useSpells.csv"), QStringLiteral("class.csv"),
        QStringLiteral("race.csv"), QStringLiteral("trainer_type.csv"), QStringLiteral("spawnMaskFlags.csv"),
    };
}

QStringList uninstallLangFiles()
{
    return {QStringLiteral("Default.lng"), QStringLiteral("German.lng"), QStringLiteral("Russian.lng")};
}

namespace {

// lstat() based checks: QFileInfo follows links for most of its answers.
bool isPlainFile(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isPlainDir(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ownedByUser(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid == ::geteuid();
}

QString withoutTrailingSlash(QString dir)
{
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
    if (QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        && QDir(programDir).rmdir(folder))
        removed << dir;
}

} // namespace

QStringList removeProgramDataFiles(const QString& programDir)
{
    QStringList removed;
    const QString root = withoutTrailingSlash(programDir);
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
    if (withoutTrailingSlash(exe.absolutePath()) != root)
        return false;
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
