#pragma once
// TdmMain: the program's data module, created first and destroyed last. It records the program
// directory, reads the start-up settings, builds the message catalogue, loads the language file
// and translates the messages; it owns the update check and opens web-site links. At its end
// it writes the update and proxy settings (not after an uninstall).
#include "base/EntityKind.h"
#include "settings/AppSettings.h"
#include <QObject>
#include <QString>

namespace orv::app {

class UpdateChecker;

class TdmMain : public QObject {
    Q_OBJECT
public:
    // `programDir` empty: the folder of the running executable. Runs the start-up reads.
    explicit TdmMain(const QString& programDir = QString(), QObject* parent = nullptr);
    ~TdmMain() override;

    // The one data module of the program (nullptr before it is created and after its end).
    static TdmMain* instance();

    // The folder of the program's data with a trailing '/': CSV, LANG and the default DBC
    // folder live there (the executable's folder, or share/orvane when installed).
    const QString& programDir() const { return m_programDir; }
    // The folder of the script log and its undo folder.
    const QString& logDir() const { return m_logDir; }
    settings::AppSettings& settings() const;

    // Reads the language file of the settings into a translator emptied first (so nothing of
    // the language used before stays), and translates the message catalogue from its English
    // texts; windows translate themselves afterwards. A file that cannot be read is reported.
    void applyLanguage();

    // Name of the store value holding the update host's base address ("https://host").
    static QString updateAddressKey();
    UpdateChecker& updateChecker() { return *m_updates; }
    // CheckForUpdates: a verbose check reports every outcome, a silent one only a newer version.
    // Throws OrvError for a proxy port that is not a number.
    void checkForUpdates(bool verbose);

    // OpenSiteUrl: the page of an entity on the selected site, in the user's browser.
    void openSiteUrl(EntityKind kind, qint64 id);
    // OpenSiteUrlOn: the same on an explicitly chosen site.
    void openSiteUrlOn(settings::Site site, EntityKind kind, qint64 id);

    // After an uninstall the program ends without writing any setting.
    void setWriteSettingsAtEnd(bool write) { m_writeAtEnd = write; }
    bool writesSettingsAtEnd() const { return m_writeAtEnd; }

private:
    QString m_programDir;
    QString m_logDir;
    UpdateChecker* m_updates;
    bool m_writeAtEnd = true;
};

} // namespace orv::app
