#pragma once
// The program's settings held in memory, with their defaults, and the operations that move them
// between memory and the settings store:
//   readStartupSettings  - start-up, by TdmMain: DBCDir, DBCLocale, Language, IsAutoUpdates and
//                          the four proxy values;
//   writeEndSettings     - program end, by TdmMain: IsAutoUpdates and the proxy values;
//   loadSettings         - LoadSettings of the main window: SQL syntax style, Locales, quest list
//                          columns, site;
//   saveSettings         - SaveSettings: window close and a confirmed settings dialog.
// The main window keeps `questColumns` in step with its quest list `lvQuest`: it builds the list
// from them after loadSettings and copies the list's columns (with their current widths) back
// before saveSettings.
#include <QList>
#include <QString>

namespace orv::settings {

class SettingsStore;

enum class SqlSyntaxStyle { Replace = 0, DeleteInsert = 1, Update = 2 };

// Web sites of the "Browse Site" links, as stored in "Site".
enum class Site { Wowhead = 0, Ruwowhead = 1, Thottbot = 2, Allakhazam = 3, Wowdb = 4 };

struct QuestColumn {
    QString caption; // a column name of quest_template
    int width = 0;   // pixels
    bool operator==(const QuestColumn&) const = default;
};

// The quest list's designed columns: Entry 60, Title 180, Details 300.
QList<QuestColumn> designedQuestColumns();

// Number of positions of the DBC locale list: 0..15 the client locales, 16 "Auto Detect".
constexpr int DbcLocaleAutoDetect = 16;

struct AppSettings {
    QString programDir; // dataDir(): the folder of CSV and LANG, with a trailing '/'

    // Read at start-up, written at SaveSettings.
    QString language = QStringLiteral("Default");
    QString languageFile; // programDir + "LANG/" + language + ".lng"
    QString dbcDir;
    int dbcLocale = DbcLocaleAutoDetect;

    // Read at start-up, written at program end.
    bool autoUpdates = true;
    QString proxyServer;
    QString proxyPort;
    QString proxyUser;
    QString proxyPass; // never logged or shown unmasked

    // LoadSettings / SaveSettings.
    int locales = 0; // 0..7 -> "_loc1".."_loc8"
    SqlSyntaxStyle sqlStyle = SqlSyntaxStyle::DeleteInsert;
    QList<QuestColumn> questColumns = designedQuestColumns();
    Site site = Site::Wowhead;
    bool sqlTabConfirm = true; // "SQLTabConfirm": the SQL tab asks before changing data
};

// The process-wide in-memory settings.
AppSettings& appSettings();

// The folder of the running executable with a trailing '/'.
QString executableDir();

// The folder of the program's data files (CSV, LANG) with a trailing '/': the executable's
// folder in a build tree, "<prefix>/share/orvane/" when the program is installed (its
// executable in "<prefix>/bin" and no data beside it).
QString dataDir();

// Where the script log and its undo folder go first: the executable's folder in a build tree;
// for an installed program the user's data folder (~/.local/share/Orvane), never a system folder.
QString scriptLogDir();

// Set language: stores the name and the language file path "<programDir>LANG/<name>.lng" (an
// existing file whose name differs only in letter case is taken instead).
void setLanguage(AppSettings& s, const QString& name);

// "_loc1" .. "_loc8" for the Locales position 0..7.
QString localeSuffix(int locales);
// LoadLocales: the column suffix of the in-memory "Locales" setting, "_loc1" ... "_loc8".
QString loadLocales();

// Start-up read (order: DBCDir, DBCLocale, Language, IsAutoUpdates, ProxyServer, ProxyPort,
// ProxyUser, ProxyPass), each with its default; a language whose file does not exist falls back
// to "Default". `s.programDir` must be set first.
void readStartupSettings(SettingsStore& store, AppSettings& s);

// Program end: IsAutoUpdates, ProxyServer, ProxyPort, ProxyUser, ProxyPass. Failures ignored.
void writeEndSettings(SettingsStore& store, const AppSettings& s);

// LoadSettings. When the main key does not exist nothing is read. "Locales" is written back as 0
// when it cannot be read.
void loadSettings(SettingsStore& store, AppSettings& s);

// SaveSettings: Language, DBCDir, DBCLocale, Locales, SQLSyntaxStyle, then QuestList's
// ColumnCount, N%d/W%d and Site. Throws OrvError when the store cannot be written.
void saveSettings(SettingsStore& store, const AppSettings& s);

} // namespace orv::settings
