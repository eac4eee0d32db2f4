// The file side of the uninstall: which data files go, that links and foreign folders are
// never followed, and when the executable may be removed.
#include "app/web/Uninstall.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

using namespace orv::app;

namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

TEST(Uninstall, RemovesTheShippedDataFilesOnly)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QLatin1Char('/');
    for (const QString& f : uninstallCsvFiles())
        touch(dir + QStringLiteral("CSV/") + f);
    for (const QString& f : uninstallLangFiles())
        touch(dir + QStringLiteral("LANG/") + f);
    touch(dir + QStringLiteral("Orvane.sql"));
    touch(dir + QStringLiteral("LANG/French.lng")); // not ours: stays, and so does LANG
    touch(dir + QStringLiteral("Log_1_2_51.sql"));  // script logs stay
    removeProgramDataFiles(dir);

    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("CSV"))) << "the emptied CSV folder goes";
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("LANG/French.lng")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("LANG/Default.lng")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("Orvane.sql")));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("Log_1_2_51.sql")));
    // A second run finds nothing and fails on nothing.
    EXPECT_TRUE(removeProgramDataFiles(dir).isEmpty());
}

TEST(Uninstall, RemovesEveryInstalledDataFile)
{
    // The list is the shipped folders' contents: every file, nothing else but the used-spells
    // file the program writes.
    for (const auto& [folder, list] : {std::pair{QStringLiteral("CSV"), uninstallCsvFiles()},
                                       std::pair{QStringLiteral("LANG"), uninstallLangFiles()}}) {
        SCOPED_TRACE(folder.toStdString());
        QStringList shipped =
            QDir(QStringLiteral(ORVANE_SOURCE_DIR "/resources/") + folder).entryList(QDir::Files, QDir::Name);
        ASSERT_FALSE(shipped.isEmpty());
        QStringList listed = list;
        listed.removeAll(QStringLiteral("useSpells.csv"));
        listed.sort();
        shipped.sort();
        EXPECT_EQ(listed, shipped);
    }
    // A program folder holding the installed files (the build's copy beside this test) ends
    // up without CSV and LANG.
    const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QLatin1Char('/');
    int copied = 0;
    for (const QString& folder : {QStringLiteral("CSV"), QStringLiteral("LANG")}) {
        QDir().mkpath(dir + folder);
        const QDir installed(bin + QLatin1Char('/') + folder);
        for (const QString& f : QDir(QStringLiteral(ORVANE_SOURCE_DIR "/resources/") + folder).entryList(QDir::Files)) {
            ASSERT_TRUE(installed.exists(f)) << "not installed: " << f.toStdString();
            ASSERT_TRUE(QFile::copy(installed.filePath(f), dir + folder + QLatin1Char('/') + f));
            ++copied;
        }
    }
    touch(dir + QStringLiteral("CSV/useSpells.csv"));
    EXPECT_GT(copied, 50);
    removeProgramDataFiles(dir);
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("CSV")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("LANG")));
}

TEST(Uninstall, NeverFollowsALinkOutOfTheProgramFolder)
{
    QTemporaryDir program, outside;
    const QString dir = program.path() + QLatin1Char('/');
    touch(outside.path() + QStringLiteral("/CSV/Map.csv"));
    touch(outside.path() + QStringLiteral("/Spell.csv"));
    touch(outside.path() + QStringLiteral("/Orvane.sql"));
    // CSV is a link to a foreign folder; LANG holds a link to a foreign file; Orvane.sql too.
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/CSV"), dir + QStringLiteral("CSV")));
    QDir().mkpath(dir + QStringLiteral("LANG"));
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/Spell.csv"), dir + QStringLiteral("LANG/German.lng")));
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/Orvane.sql"), dir + QStringLiteral("Orvane.sql")));
    removeProgramDataFiles(dir);
    EXPECT_TRUE(QFileInfo::exists(outside.path() + QStringLiteral("/CSV/Map.csv")));
    EXPECT_TRUE(QFileInfo::exists(outside.path() + QStringLiteral("/Spell.csv")));
    EXPECT_TRUE(QFileInfo::exists(outside.path() + QStringLiteral("/Orvane.sql")));
}

TEST(Uninstall, ExecutableIsRemovedOnlyFromAFolderOfTheUser)
{
    QTemporaryDir program, outside;
    const QString exe = program.path() + QStringLiteral("/orvane");
    touch(exe);
    touch(outside.path() + QStringLiteral("/orvane"));

    // A link in the program folder to an executable elsewhere is not removed, nor its target.
    const QString link = program.path() + QStringLiteral("/orvane-link");
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/orvane"), link));
    EXPECT_FALSE(removeExecutable(link, program.path()));
    EXPECT_TRUE(QFileInfo::exists(outside.path() + QStringLiteral("/orvane")));
    // An executable outside the named program folder is not removed.
    EXPECT_FALSE(removeExecutable(outside.path() + QStringLiteral("/orvane"), program.path()));

    if (::geteuid() == 0) {
        // A folder that belongs to someone else keeps the executable.
        ASSERT_EQ(::chown(QFile::encodeName(program.path()).constData(), 65534, 65534), 0);
        EXPECT_FALSE(removeExecutable(exe, program.path()));
        EXPECT_TRUE(QFileInfo::exists(exe));
        ASSERT_EQ(::chown(QFile::encodeName(program.path()).constData(), 0, 0), 0);
    }
    EXPECT_TRUE(removeExecutable(exe, program.path() + QLatin1Char('/')));
    EXPECT_FALSE(QFileInfo::exists(exe));
}
