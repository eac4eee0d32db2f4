#include "app/ui/DataModule.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/SettingsForm.h"
#include "app/web/UpdateCheck.h"
#include "host/WebLinks.h"
#include "translate/LanguageChange.h"
#include "translate/Messages.h"
#include "translate/Translate.h"

namespace orv::app {

static TdmMain* g_dataModule = nullptr;

TdmMain* TdmMain::instance()
{
    return g_dataModule;
}

TdmMain::TdmMain(const QString& programDir, QObject* parent) : QObject(parent), m_updates(new UpdateChecker(this))
{
    setObjectName(QStringLiteral("dmMain"));
    g_dataModule = this;

    translate::catalogue().build();
    // A folder given (tests, tools) holds both the data and the log; otherwise the data are
    // found beside the executable or under share/orvane, the log where it can be written.
    m_programDir = programDir.isEmpty() ? settings::dataDir() : programDir;
    if (!m_programDir.endsWith(QLatin1Char('/')))
        m_programDir += QLatin1Char('/');
    m_logDir = programDir.isEmpty() ? settings::scriptLogDir() : m_programDir;

    settings::AppSettings& s = settings::appSettings();
    s.programDir = m_programDir;
    settings::readStartupSettings(settings::store(), s);

    applyLanguage();

    const auto address = settings::store().readString(QString(), updateAddressKey());
    m_updates->setUpdateAddress(address.value_or(QString()));

    ui::setCheckForUpdatesHook([this] { guardAction([this] { checkForUpdates(true); }); });
}

void TdmMain::applyLanguage()
{
    // The translator reads the selected language file (a missing one leaves the built-in
    // texts); the catalogue takes its "[AREATABLE]" TEXT%d entries over the English ones.
    const settings::AppSettings& s = settings::appSettings();
    QString error;
    translate::translator().clear();
    if (!translate::translator().loadFile(s.languageFile, &error))
        interaction().warning(error);
    translate::catalogue().build();
    translate::translator().translateMessages(translate::catalogue());
    // Counts, states and notes the windows composed are rendered in the new language.
    translate::notifyLanguageChanged();
}

TdmMain::~TdmMain()
{
    ui::setCheckForUpdatesHook({});
    if (m_writeAtEnd)
        settings::writeEndSettings(settings::store(), settings::appSettings());
    if (g_dataModule == this)
        g_dataModule = nullptr;
}

settings::AppSettings& TdmMain::settings() const
{
    return settings::appSettings();
}

QString TdmMain::updateAddressKey()
{
    return QStringLiteral("UpdateAddress");
}

void TdmMain::checkForUpdates(bool verbose)
{
    const settings::AppSettings& s = settings::appSettings();
    m_updates->check(verbose, ProxySettings{s.proxyServer, s.proxyPort, s.proxyUser, s.proxyPass});
}

void TdmMain::openSiteUrl(EntityKind kind, qint64 id)
{
    openSiteUrlOn(settings::appSettings().site, kind, id);
}

void TdmMain::openSiteUrlOn(settings::Site site, EntityKind kind, qint64 id)
{
    // A kind without a page opens nothing.
    const QString url = host::siteUrl(site, kind, id);
    if (!url.isEmpty())
        interaction().openUrl(url);
}

} // namespace orv::app
