#pragma once
// The settings dialog TSettingsForm (six pages) and ShowSettingsDialog.
#include <QDialog>
#include <functional>

class QTabWidget;
class QTreeWidget;
class QLineEdit;
class QPushButton;
class QButtonGroup;
class QGroupBox;
class QComboBox;
class QCheckBox;

namespace orv::settings {
struct AppSettings;
}

namespace orv::ui {

// Set by the main window: runs a verbose update check with the in-memory proxy settings.
void setCheckForUpdatesHook(std::function<void()> hook);

// Shows TSettingsForm modally on page 0..5 (Columns, Site, Language, Internet, Preferences, DBC)
// over appSettings(). On OK the dialog's values are in appSettings() (questColumns included),
// SaveSettings has run (a failure to write is shown through interaction().error()) and the
// selected language file has been loaded into translator(). The caller then rebuilds lvQuest
// from appSettings().questColumns (removing its rows), translates itself again and updates its
// caption. Returns true on OK.
bool ShowSettingsDialog(QWidget* parent, int page);

class TSettingsForm : public QDialog {
    Q_OBJECT
public:
    // Reads `settings` (the in-memory settings); OK writes into it.
    explicit TSettingsForm(settings::AppSettings& settings, QWidget* parent = nullptr);

    void showPage(int page);

    // Page control and controls, reachable by objectName as well.
    QTabWidget* pcSettings() const { return m_pages; }

private:
    void buildColumnsPage();
    void buildSitePage();
    void buildLanguagePage();
    void buildInternetPage();
    void buildPreferencesPage();
    void buildDbcPage();
    void fillFromSettings();
    void columnSelected();
    void addColumn();
    void updateColumn();
    void deleteColumn();
    void moveColumn(int delta);
    void checkForUpdatesNow();
    void accept() override;

    settings::AppSettings& m_settings;
    QTabWidget* m_pages = nullptr;
    QTreeWidget* m_columns = nullptr;
    QLineEdit* m_fieldName = nullptr;
    QLineEdit* m_width = nullptr;
    QGroupBox* m_siteGroup = nullptr;
    QButtonGroup* m_site = nullptr;
    QComboBox* m_language = nullptr;
    QComboBox* m_locales = nullptr;
    QCheckBox* m_autoUpdates = nullptr;
    QLineEdit* m_proxyServer = nullptr;
    QLineEdit* m_proxyPort = nullptr;
    QLineEdit* m_proxyUser = nullptr;
    QLineEdit* m_proxyPass = nullptr;
    QGroupBox* m_sqlGroup = nullptr;
    QButtonGroup* m_sqlStyle = nullptr;
    QLineEdit* m_dbcDir = nullptr;
    QComboBox* m_dbcLocale = nullptr;
};

} // namespace orv::ui
