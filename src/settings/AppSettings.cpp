/*
 * Keeps the process-wide settings record and moves its fields to and from a SettingsStore under
 * the main key and the QuestList key. appSettings() builds the record once, setting programDir
 * from dataDir() and resolving the language file; readStartupSettings and writeEndSettings handle
 * the values read at start-up and written at program end, loadSettings and saveSettings the rest.
 * Reads fall back to a default or replace an out-of-range number, so a missing or damaged store
 * still yields a usable record. The folder helpers tell a build tree, with CSV or LANG beside the
 * executable, from an installed layout.
 */
#include "settings/AppSettings.h"

#include "base/OrvError.h"
#include "settings/SettingsStore.h"
#include "translate/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orv::settings {

namespace {
const QString kMain; // the main key
const QString kQuestList = QStringLiteral("QuestList");
constexpr int kLocalesCount = 8;
constexpr int kSiteCount = 5;
} // namespace

QList<QuestColumn> designedQuestColumns()
{
    return {{QStringLiteral("Entry"), 60}, {QStringLiteral("Title"), 180}, {QStringLiteral("Details"), 300}};
}

AppSettings& appSettings()
{
    // Local static initialisation runs once, on the first call, and is thread-safe in C++11;
    // programDir must be set before setLanguage builds the language path from it.
    static AppSettings s = [] {
        AppSettings a;
        a.programDir = dataDir();
        setLanguage(a, a.language);
        return a;
    }();
    return s;
}

QString executableDir()
{
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (dir.isEmpty())
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

namespace {

bool holdsData(const QString& dir)
{
    return QFileInfo(dir + QStringLiteral("CSV")).isDir() || QFileInfo(dir + QStringLiteral("LANG")).isDir();
}

// The installed data folder "<prefix>/share/orvane/" of an executable in "<prefix>/bin", or
// an empty text when the program runs from a build tree (its data beside it) or has none.
QString installedDataDir()
{
    const QString exe = executableDir();
    // Data beside the executable means a build tree, which takes priority over any installed copy.
    if (holdsData(exe))
        return QString();
    // For an executable in "/usr/bin/" this gives "/usr/share/orvane/".
    const QString shared = QDir::cleanPath(exe + QStringLiteral("../share/orvane")) + QLatin1Char('/');
    return holdsData(shared) ? shared : QString();
}

} // namespace

QString dataDir()
{
    const QString installed = installedDataDir();
    return installed.isEmpty() ? executableDir() : installed;
}

QString scriptLogDir()
{
    // Same test as dataDir: a build tree writes beside the executable.
    if (installedDataDir().isEmpty())
        return executableDir();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/');
}

void setLanguage(AppSettings& s, const QString& name)
{
    s.language = name;
    s.languageFile = translate::languageFilePath(s.programDir, name);
    // An empty name, or an exact-case file that exists, needs no search; when the search below
    // finds nothing the exact-case path stays.
    if (name.isEmpty() || QFileInfo(s.languageFile).isFile())
        return;
    // Names are kept as the user chose them; the file is found whatever its letter case.
    const QDir dir = QFileInfo(s.languageFile).absoluteDir();
    const QString wanted = name + QStringLiteral(".lng");
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) {
            s.languageFile = dir.filePath(entry);
            return;
        }
}

QString localeSuffix(int locales)
{
    // Position 0 gives "_loc1" and 7 gives "_loc8"; the value is not range-checked here.
    return QStringLiteral("_loc%1").arg(locales + 1);
}

QString loadLocales()
{
    return localeSuffix(appSettings().locales);
}

void readStartupSettings(SettingsStore& store, AppSettings& s)
{
    s.dbcDir = store.readString(kMain, QStringLiteral("DBCDir")).value_or(s.programDir + QStringLiteral("DBC"));

    const auto dbcLocale = store.readInt(kMain, QStringLiteral("DBCLocale"));
    // Accepts 0..16; anything else, or a failed read, becomes Auto Detect (16).
    s.dbcLocale = dbcLocale && *dbcLocale >= 0 && *dbcLocale <= DbcLocaleAutoDetect ? *dbcLocale : DbcLocaleAutoDetect;

    setLanguage(s, store.readString(kMain, QStringLiteral("Language")).value_or(QStringLiteral("Default")));
    // Covers a stored language whose file is gone, and a stored empty name, which setLanguage
    // returns from without any file check.
    if (s.language.isEmpty() || !QFileInfo(s.languageFile).isFile())
        setLanguage(s, QStringLiteral("Default"));

    s.autoUpdates = store.readBool(kMain, QStringLiteral("IsAutoUpdates")).value_or(true);

    // A failing proxy value leaves it and the ones after it empty.
    QString* const proxy[] = {&s.proxyServer, &s.proxyPort, &s.proxyUser, &s.proxyPass};
    const char* const names[] = {"ProxyServer", "ProxyPort", "ProxyUser", "ProxyPass"};
    bool failed = false;
    for (int i = 0; i < 4; ++i) {
        std::optional<QString> v;
        if (!failed)
            v = store.readString(kMain, QLatin1String(names[i]));
        // Once one read fails no further reads happen, so a failed ProxyPort also empties
        // ProxyUser and ProxyPass.
        failed = failed || !v;
        *proxy[i] = v.value_or(QString());
    }
}

void writeEndSettings(SettingsStore& store, const AppSettings& s)
{
    SettingsStore::WriteBatch batch(store);
    store.writeBool(kMain, QStringLiteral("IsAutoUpdates"), s.autoUpdates);
    store.writeString(kMain, QStringLiteral("ProxyServer"), s.proxyServer);
    store.writeString(kMain, QStringLiteral("ProxyPort"), s.proxyPort);
    store.writeString(kMain, QStringLiteral("ProxyUser"), s.proxyUser);
    store.writeString(kMain, QStringLiteral("ProxyPass"), s.proxyPass);
} // the batch's end writes the file and ignores a failure

void loadSettings(SettingsStore& store, AppSettings& s)
{
    if (!store.keyExists(kMain))
        return;

    const auto style = store.readInt(kMain, QStringLiteral("SQLSyntaxStyle"));
    // A missing value gives Replace, while an unknown number gives DeleteInsert.
    if (!style)
        s.sqlStyle = SqlSyntaxStyle::Replace;
    else if (*style == 0)
        s.sqlStyle = SqlSyntaxStyle::Replace;
    else if (*style == 1)
        s.sqlStyle = SqlSyntaxStyle::DeleteInsert;
    else if (*style == 2)
        s.sqlStyle = SqlSyntaxStyle::Update;
    else
        s.sqlStyle = SqlSyntaxStyle::DeleteInsert;

    // A position outside the list would give a column suffix that does not exist.
    const auto locales = store.readInt(kMain, QStringLiteral("Locales"));
    if (locales && *locales >= 0 && *locales < kLocalesCount) {
        s.locales = *locales;
    } else {
        s.locales = 0;
        store.writeInt(kMain, QStringLiteral("Locales"), 0);
    }

    s.sqlTabConfirm = store.readBool(kMain, QStringLiteral("SQLTabConfirm")).value_or(true);

    if (!store.keyExists(kQuestList))
        return;

    const auto count = store.readInt(kQuestList, QStringLiteral("ColumnCount"));
    // A missing or non-positive count keeps the columns already in s, the designed ones unless
    // changed before.
    if (count && *count > 0) {
        QList<QuestColumn> columns;
        const int defaultWidth = 50; // width of a column added without one
        for (int i = 0; i < *count; ++i) {
            QuestColumn c;
            c.caption = store.readString(kQuestList, QStringLiteral("N%1").arg(i)).value_or(QString());
            c.width = defaultWidth;
            const auto w = store.readInt(kQuestList, QStringLiteral("W%1").arg(i));
            // The first column without a width is kept at width 50 and reading stops there: count
            // 4 with W2 missing gives three columns.
            if (!w) {
                columns << c;
                break;
            }
            c.width = *w;
            columns << c;
        }
        s.questColumns = columns;
    }

    const auto site = store.readInt(kQuestList, QStringLiteral("Site"));
    // An out-of-range or unreadable site falls back to Wowhead.
    s.site = site && *site >= 0 && *site < kSiteCount ? static_cast<Site>(*site) : Site::Wowhead;
}

void saveSettings(SettingsStore& store, const AppSettings& s)
{
    // The writes collect in the batch until commit below puts them in the store together.
    SettingsStore::WriteBatch batch(store);
    store.writeString(kMain, QStringLiteral("Language"), s.language);
    store.writeString(kMain, QStringLiteral("DBCDir"), s.dbcDir);
    store.writeInt(kMain, QStringLiteral("DBCLocale"), s.dbcLocale);
    store.writeInt(kMain, QStringLiteral("Locales"), s.locales);
    store.writeInt(kMain, QStringLiteral("SQLSyntaxStyle"), static_cast<int>(s.sqlStyle));
    store.writeBool(kMain, QStringLiteral("SQLTabConfirm"), s.sqlTabConfirm);
    // ColumnCount is written before its N/W pairs, matching loadSettings, which reads the count
    // first and then N0/W0 onward.
    store.writeInt(kQuestList, QStringLiteral("ColumnCount"), int(s.questColumns.size()));
    for (int i = 0; i < s.questColumns.size(); ++i) {
        store.writeString(kQuestList, QStringLiteral("N%1").arg(i), s.questColumns[i].caption);
        store.writeInt(kQuestList, QStringLiteral("W%1").arg(i), s.questColumns[i].width);
    }
    store.writeInt(kQuestList, QStringLiteral("Site"), static_cast<int>(s.site));
    batch.commit();
}

} // namespace orv::settings
