/*
 * Builds the modal settings dialog over a live AppSettings object. Six tab pages are built in a
 * fixed order, then fillFromSettings copies the current values into the controls and translates
 * the form. Edits stay in the controls until accept() checks every column width and writes
 * everything back. Cancelling leaves the settings as they were, except the update and proxy values
 * that checkForUpdatesNow copies before running the registered hook. ShowSettingsDialog runs the
 * dialog on the shared settings, saves them and applies the language again.
 */
#include "app/ui/SettingsForm.h"

#include "app/ui/DataModule.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "host/WebLinks.h"
#include "binding/ValueText.h"
#include "translate/Translate.h"
#include "translate/ui/FormTranslation.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::ui {

using settings::AppSettings;

namespace {

// The update check run from the Internet page, held in a function-local static. It is empty until
// setCheckForUpdatesHook() sets it.
std::function<void()>& checkForUpdatesHook()
{
    static std::function<void()> hook;
    return hook;
}

QLabel* note(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    return l;
}

QLabel* label(const char* name, const QString& text, QWidget* buddy)
{
    // The label takes the buddy's parent, so the buddy must already have one when this is called.
    auto* l = new QLabel(text, buddy->parentWidget());
    l->setObjectName(QLatin1String(name));
    l->setBuddy(buddy);
    return l;
}

QLineEdit* edit(const char* name, QWidget* parent, const QString& hint = QString())
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(hint);
    return e;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent, const QString& hint = QString())
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    // Not auto-default, so Enter in a field reaches the default OK button instead of whichever
    // page button last had the focus.
    b->setAutoDefault(false);
    return b;
}

QWidget* addPage(QTabWidget* pages, const char* name, const QString& caption)
{
    auto* page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    pages->addTab(page, caption);
    return page;
}

// The width text of a column row: the typed text when it is numeric, else "80".
QString widthText(const QString& typed)
{
    // For example, "120" stays "120", while "" or "wide" becomes "80".
    return binding::isNumericText(typed) ? typed : QStringLiteral("80");
}

} // namespace

void setCheckForUpdatesHook(std::function<void()> hook)
{
    checkForUpdatesHook() = std::move(hook);
}

TSettingsForm::TSettingsForm(AppSettings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Settings"));
    // Modal; ShowSettingsDialog runs it with exec().
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcSettings"));
    layout->addWidget(m_pages);
    // The build order fixes the tab indexes: 0 Columns, 1 Site, 2 Language, 3 Internet, 4
    // Preferences, 5 DBC. Both showPage() callers and accept() rely on them.
    buildColumnsPage();
    buildSitePage();
    buildLanguagePage();
    buildInternetPage();
    buildPreferencesPage();
    buildDbcPage();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button("btOK", QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QPushButton* cancel = button("btCancel", QStringLiteral("Cancel"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TSettingsForm::accept);
    connect(cancel, &QPushButton::clicked, this, &TSettingsForm::reject);

    // Filling comes last because it needs the controls of every page.
    fillFromSettings();
    resize(560, 420);
}

void TSettingsForm::buildColumnsPage()
{
    QWidget* page = addPage(m_pages, "tsColumns", QStringLiteral("Columns"));
    auto* v = new QVBoxLayout(page);
    v->addWidget(
        note("lbColumnsNote",
             QStringLiteral("At this page you can change the set of columns that appears at list in Search Quest tab"),
             page));
    m_columns = new QTreeWidget(page);
    m_columns->setObjectName(QStringLiteral("lvColumns"));
    m_columns->setHeaderLabels({QStringLiteral("FieldName"), QStringLiteral("Width")});
    m_columns->setRootIsDecorated(false);
    m_columns->setSelectionMode(QAbstractItemView::SingleSelection);
    m_columns->header()->setStretchLastSection(true);
    m_columns->setColumnWidth(0, 220);
    v->addWidget(m_columns);

    auto* form = new QFormLayout;
    m_fieldName = edit("edFieldName", page, QStringLiteral("Set field name from quest_template table"));
    m_width = edit("edWidth", page, QStringLiteral("Width of column in pixels"));
    form->addRow(label("lbFieldName", QStringLiteral("FieldName"), m_fieldName), m_fieldName);
    form->addRow(label("lbWidth", QStringLiteral("Width"), m_width), m_width);
    v->addLayout(form);

    auto* row = new QHBoxLayout;
    QPushButton* add = button("btAdd", QStringLiteral("Add"), page, QStringLiteral("Add new column"));
    QPushButton* del = button("btDel", QStringLiteral("Delete"), page, QStringLiteral("Delete column"));
    QPushButton* up = button("btUp", QStringLiteral("Up"), page, QStringLiteral("Move column up"));
    QPushButton* down = button("btDown", QStringLiteral("Down"), page, QStringLiteral("move column down"));
    QPushButton* update = button("btUpdate", QStringLiteral("Update"), page, QStringLiteral("Update selected column"));
    for (QPushButton* b : {add, del, up, down, update})
        row->addWidget(b);
    row->addStretch();
    v->addLayout(row);

    // Selecting a row copies its name and width into the two fields, where Update then edits them.
    connect(m_columns, &QTreeWidget::itemSelectionChanged, this, &TSettingsForm::columnSelected);
    connect(add, &QPushButton::clicked, this, &TSettingsForm::addColumn);
    connect(update, &QPushButton::clicked, this, &TSettingsForm::updateColumn);
    connect(del, &QPushButton::clicked, this, &TSettingsForm::deleteColumn);
    // Up moves the selected row by -1 and Down by 1.
    connect(up, &QPushButton::clicked, this, [this] { moveColumn(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveColumn(1); });
}

void TSettingsForm::buildSitePage()
{
    QWidget* page = addPage(m_pages, "tsSite", QStringLiteral("Site"));
    auto* v = new QVBoxLayout(page);
    v->addWidget(note("lbSiteNote",
                      QStringLiteral("At this page you can change the site. It will be used for browse items, NPC, "
                                     "objects and quests."),
                      page));
    m_siteGroup = new QGroupBox(QStringLiteral("Site"), page);
    m_siteGroup->setObjectName(QStringLiteral("rgSite"));
    m_site = new QButtonGroup(this);
    auto* g = new QVBoxLayout(m_siteGroup);
    // Button id i is the site's integer value, so fillFromSettings and accept map between the
    // setting and its button by id.
    for (int i = 0; i < host::kSiteCount; ++i) {
        const settings::Site site = host::siteFromInt(i);
        auto* rb =
            new QRadioButton(QStringLiteral("%1 (%2)").arg(host::siteName(site), host::siteHome(site)), m_siteGroup);
        rb->setProperty("orvTextIsData", true); // the site's own name and address
        m_site->addButton(rb, i);
        g->addWidget(rb);
    }
    v->addWidget(m_siteGroup);
    v->addStretch();
}

void TSettingsForm::buildLanguagePage()
{
    QWidget* page = addPage(m_pages, "tsLanguage", QStringLiteral("Language"));
    auto* v = new QVBoxLayout(page);
    v->addWidget(note("lbLanguageNote", QStringLiteral("At this page you can choose the Language File"), page));
    auto* form = new QFormLayout;
    m_language = new QComboBox(page);
    m_language->setObjectName(QStringLiteral("cbxLanguage"));
    m_locales = new QComboBox(page);
    m_locales->setObjectName(QStringLiteral("cbxLocales"));
    // The entries *_loc1 to *_loc8 sit at indexes 0 to 7; accept() stores the index itself.
    for (int i = 1; i <= 8; ++i)
        m_locales->addItem(QStringLiteral("*_loc%1").arg(i));
    form->addRow(label("lbLanguage", QStringLiteral("Language"), m_language), m_language);
    form->addRow(label("lbLocales", QStringLiteral("Locales"), m_locales), m_locales);
    v->addLayout(form);
    v->addStretch();
}

void TSettingsForm::buildInternetPage()
{
    QWidget* page = addPage(m_pages, "tsInternet", QStringLiteral("Internet"));
    auto* v = new QVBoxLayout(page);
    m_autoUpdates = new QCheckBox(QStringLiteral("Automatic Check For Updates"), page);
    m_autoUpdates->setObjectName(QStringLiteral("cbAutomaticCheckForUpdates"));
    v->addWidget(m_autoUpdates);
    QPushButton* checkNow = button("btCheckForUpdatesNow", QStringLiteral("Check For Updates Now"), page);
    auto* row = new QHBoxLayout;
    row->addWidget(checkNow);
    row->addStretch();
    v->addLayout(row);
    connect(checkNow, &QPushButton::clicked, this, &TSettingsForm::checkForUpdatesNow);

    auto* form = new QFormLayout;
    m_proxyServer = edit("edProxyServer", page);
    m_proxyPort = edit("edProxyPort", page);
    m_proxyUser = edit("edUsername", page);
    m_proxyPass = edit("edPassword", page);
    m_proxyPass->setEchoMode(QLineEdit::Password);
    m_proxyPass->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // masked with "*"
    form->addRow(label("lbProxyServer", QStringLiteral("ProxyServer"), m_proxyServer), m_proxyServer);
    form->addRow(label("lbProxyPort", QStringLiteral("Port"), m_proxyPort), m_proxyPort);
    form->addRow(label("lbUsername", QStringLiteral("User"), m_proxyUser), m_proxyUser);
    form->addRow(label("lbPassword", QStringLiteral("Password"), m_proxyPass), m_proxyPass);
    v->addLayout(form);
    v->addStretch();
}

void TSettingsForm::buildPreferencesPage()
{
    QWidget* page = addPage(m_pages, "tsPreferences", QStringLiteral("Preferences"));
    auto* v = new QVBoxLayout(page);
    m_sqlGroup = new QGroupBox(QStringLiteral("SQL Syntax Style"), page);
    m_sqlGroup->setObjectName(QStringLiteral("rgSQLStyle"));
    m_sqlStyle = new QButtonGroup(this);
    auto* g = new QVBoxLayout(m_sqlGroup);
    const char* const styles[] = {"REPLACE", "DELETE/INSERT", "UPDATE"};
    // Button ids 0, 1 and 2 are what accept() stores as the SqlSyntaxStyle value.
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(QLatin1String(styles[i]), m_sqlGroup);
        rb->setProperty("orvTextIsData", true); // the statements' own keywords
        m_sqlStyle->addButton(rb, i);
        g->addWidget(rb);
    }
    v->addWidget(m_sqlGroup);
    v->addStretch();
}

void TSettingsForm::buildDbcPage()
{
    QWidget* page = addPage(m_pages, "tsDBC", QStringLiteral("DBC"));
    auto* v = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    m_dbcDir = edit("edDBCDir", page);
    // The browse button sits inside the field. A chosen directory replaces the text, and an empty
    // result from the picker leaves the text as it was.
    QAction* browse = m_dbcDir->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("btDBCDir"));
    connect(browse, &QAction::triggered, this, [this] {
        const QString dir = interaction().directory(QStringLiteral("Path to DBC directory:"), m_dbcDir->text());
        if (!dir.isEmpty())
            m_dbcDir->setText(dir);
    });
    m_dbcLocale = new QComboBox(page);
    m_dbcLocale->setObjectName(QStringLiteral("cbxDBCLocale"));
    const char* const locales[] = {"English",   "Korean",  "French",         "German", "Chinese",
                                   "Taiwanese", "Spanish", "Spanish Mexico", "Russian"};
    // Indexes 0 to 15 show their own number, with the nine named locales first and "Unknown" for
    // the rest. "255 = Auto Detect" follows at index 16, and accept() stores the index, not the
    // number shown.
    for (int i = 0; i < 16; ++i)
        m_dbcLocale->addItem(
            QStringLiteral("%1 = %2").arg(i).arg(i < 9 ? QLatin1String(locales[i]) : QLatin1String("Unknown")));
    m_dbcLocale->addItem(QStringLiteral("255 = Auto Detect (Default)"));
    form->addRow(label("lbDBCDir", QStringLiteral("Path to DBC directory:"), m_dbcDir), m_dbcDir);
    form->addRow(label("lbDBCLocale", QStringLiteral("DBC Locale:"), m_dbcLocale), m_dbcLocale);
    v->addLayout(form);
    v->addStretch();
}

void TSettingsForm::fillFromSettings()
{
    // One row per stored column, name then width, in the stored order.
    for (const settings::QuestColumn& c : m_settings.questColumns)
        new QTreeWidgetItem(m_columns, {c.caption, QString::number(c.width)});

    // A stored site with no matching button leaves every site button unchecked.
    if (QAbstractButton* b = m_site->button(static_cast<int>(m_settings.site)))
        b->setChecked(true);

    const QStringList languages = translate::availableLanguages(m_settings.programDir);
    // The built-in language's file is "Default.lng" (the stored name stays "Default"); the list
    // calls it what it is.
    for (const QString& name : languages)
        m_language->addItem(
            name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0 ? QStringLiteral("English") : name, name);
    // No item is selected unless the stored language matches one case-insensitively. If none
    // matches and the user picks nothing, accept() passes an empty name.
    m_language->setCurrentIndex(-1);
    for (int i = 0; i < languages.size(); ++i)
        if (languages[i].compare(m_settings.language, Qt::CaseInsensitive) == 0) {
            m_language->setCurrentIndex(i);
            break;
        }

    // Translation runs once every control and list item exists.
    translate::translateForm(this, translate::SectionSettings);

    m_autoUpdates->setChecked(m_settings.autoUpdates);
    m_proxyServer->setText(m_settings.proxyServer);
    m_proxyPort->setText(m_settings.proxyPort);
    m_proxyUser->setText(m_settings.proxyUser);
    m_proxyPass->setText(m_settings.proxyPass);
    m_dbcDir->setText(m_settings.dbcDir);
    // An out-of-range stored DBC locale falls back to DbcLocaleAutoDetect; an out-of-range Locales
    // value falls back to the first entry.
    m_dbcLocale->setCurrentIndex(m_settings.dbcLocale >= 0 && m_settings.dbcLocale < m_dbcLocale->count()
                                     ? m_settings.dbcLocale
                                     : settings::DbcLocaleAutoDetect);
    m_locales->setCurrentIndex(m_settings.locales >= 0 && m_settings.locales < m_locales->count() ? m_settings.locales
                                                                                                  : 0);
    if (QAbstractButton* b = m_sqlStyle->button(static_cast<int>(m_settings.sqlStyle)))
        b->setChecked(true);
}

void TSettingsForm::showPage(int page)
{
    // An out-of-range page leaves the current tab as it is.
    if (page >= 0 && page < m_pages->count())
        m_pages->setCurrentIndex(page);
}

void TSettingsForm::columnSelected()
{
    const QList<QTreeWidgetItem*> selected = m_columns->selectedItems();
    // When the selection is cleared, as deleteColumn does, the fields keep their text.
    if (selected.isEmpty())
        return;
    m_fieldName->setText(selected.first()->text(0));
    m_width->setText(selected.first()->text(1));
}

void TSettingsForm::addColumn()
{
    // Nothing is added without a field name; the width goes through widthText.
    if (m_fieldName->text().isEmpty())
        return;
    new QTreeWidgetItem(m_columns, {m_fieldName->text(), widthText(m_width->text())});
}

void TSettingsForm::updateColumn()
{
    const QList<QTreeWidgetItem*> selected = m_columns->selectedItems();
    // Update with no row selected behaves like Add.
    if (selected.isEmpty()) {
        addColumn();
        return;
    }
    // Unlike Add, this accepts an empty field name.
    selected.first()->setText(0, m_fieldName->text());
    selected.first()->setText(1, widthText(m_width->text()));
}

void TSettingsForm::deleteColumn()
{
    const QList<QTreeWidgetItem*> selected = m_columns->selectedItems();
    // Deleting the item also removes it from the tree.
    if (!selected.isEmpty())
        delete selected.first();
    m_columns->clearSelection();
}

void TSettingsForm::moveColumn(int delta)
{
    const QList<QTreeWidgetItem*> selected = m_columns->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* item = selected.first();
    const int from = m_columns->indexOfTopLevelItem(item);
    const int to = from + delta;
    // Moves past either end are ignored: Up on row 0 gives -1, and Down on the last row gives the
    // row count.
    if (to < 0 || to >= m_columns->topLevelItemCount())
        return;
    // Signals are blocked while the item is taken out and put back, so columnSelected does not run
    // and the fields keep what they hold.
    const QSignalBlocker block(m_columns);
    m_columns->takeTopLevelItem(from);
    m_columns->insertTopLevelItem(to, item);
    m_columns->clearSelection();
    // The moved row is selected again, so repeated Up or Down presses keep moving the same row.
    m_columns->setCurrentItem(item);
    item->setSelected(true);
}

void TSettingsForm::checkForUpdatesNow()
{
    // These values stay in effect even when the dialog is cancelled afterwards.
    m_settings.autoUpdates = m_autoUpdates->isChecked();
    m_settings.proxyServer = m_proxyServer->text();
    m_settings.proxyPort = m_proxyPort->text();
    m_settings.proxyUser = m_proxyUser->text();
    m_settings.proxyPass = m_proxyPass->text();
    // Without a hook the values are still copied, and nothing else happens.
    if (const auto& hook = checkForUpdatesHook())
        hook();
}

void TSettingsForm::accept()
{
    // Every width must be a whole number before anything is applied, so a layout is never
    // applied halfway; the dialog stays open on the row to correct.
    QList<settings::QuestColumn> columns;
    for (int i = 0; i < m_columns->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_columns->topLevelItem(i);
        bool ok = false;
        // Widths are trimmed before parsing. " 80 " passes as 80, while "12a" stops the dialog
        // with "'12a' is not a valid integer value".
        const int width = item->text(1).trimmed().toInt(&ok);
        if (!ok) {
            // Index 0 is the Columns page.
            m_pages->setCurrentIndex(0);
            m_columns->clearSelection();
            m_columns->setCurrentItem(item);
            item->setSelected(true);
            interaction().error(QStringLiteral("'%1' is not a valid integer value").arg(item->text(1)));
            // Returning before QDialog::accept() keeps the dialog open with no setting changed.
            return;
        }
        columns.append({item->text(0), width});
    }

    // The site changes only when one of its buttons is checked.
    if (QAbstractButton* b = m_site->checkedButton())
        m_settings.site = host::siteFromInt(m_site->id(b));
    settings::setLanguage(m_settings,
                          m_language->currentIndex() >= 0 ? m_language->currentData().toString() : QString());
    m_settings.autoUpdates = m_autoUpdates->isChecked();
    m_settings.proxyServer = m_proxyServer->text();
    m_settings.proxyPort = m_proxyPort->text();
    m_settings.proxyUser = m_proxyUser->text();
    m_settings.proxyPass = m_proxyPass->text();
    m_settings.dbcDir = m_dbcDir->text();
    m_settings.dbcLocale = m_dbcLocale->currentIndex();
    m_settings.locales = m_locales->currentIndex();
    // With no style checked, the stored style is kept.
    if (m_sqlStyle->checkedId() >= 0)
        m_settings.sqlStyle = static_cast<settings::SqlSyntaxStyle>(m_sqlStyle->checkedId());
    m_settings.questColumns = columns;
    QDialog::accept();
}

bool ShowSettingsDialog(QWidget* parent, int page)
{
    AppSettings& s = settings::appSettings();
    // The form edits the shared settings object directly; Cancel leaves it unchanged apart from
    // what checkForUpdatesNow copied.
    TSettingsForm form(s, parent);
    form.showPage(page);
    if (form.exec() != QDialog::Accepted)
        return false;
    try {
        // A failed save is reported, yet the language is still applied and the function still
        // returns true.
        settings::saveSettings(settings::store(), s);
    } catch (const OrvError& e) {
        interaction().error(e.text());
    }
    // The new language applies at once, to the windows and to the messages.
    if (app::TdmMain* dm = app::TdmMain::instance()) {
        dm->applyLanguage();
    } else {
        // Without the data module, the translator is cleared and the file named by s.languageFile
        // is loaded into it, with any load error shown.
        QString error;
        translate::translator().clear();
        if (!translate::translator().loadFile(s.languageFile, &error))
            interaction().error(error);
    }
    // True means the dialog was accepted, whether or not the save succeeded.
    return true;
}

} // namespace orv::ui
