// The settings dialog offscreen, driven by control name, and the translation of a window by
// control name.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/SettingsForm.h"
#include "translate/Translate.h"
#include "translate/ui/FormTranslation.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "support/gui/DialogAnswer.h"
#include <gtest/gtest.h>

using namespace orv;
using settings::AppSettings;
using ui::TSettingsForm;

namespace {

// Looks the control up by object name anywhere below `w`. A missing control is reported as a
// non-fatal failure naming it, and null is returned, so callers must check the pointer before
// using it.
template<typename T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A missing button has already been reported by child(), so the click is just skipped and the test
// goes on to report its own mismatches.
void click(QWidget* w, const char* name)
{
    if (auto* b = child<QPushButton>(w, name))
        b->click();
}

// Flattens the top-level rows into "name:width" strings from columns 0 and 1. A list is then
// compared in one expectation, for example {"A:10", "B:20"}.
QStringList rows(QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0) + QLatin1Char(':') + list->topLevelItem(i)->text(1);
    return out;
}

// Gives the column-0 text of the first selected row, or an empty string when nothing is selected.
// A selected row whose name is empty gives the same empty string.
QString selectedRow(QTreeWidget* list)
{
    const auto sel = list->selectedItems();
    return sel.isEmpty() ? QString() : sel[0]->text(0);
}

// Runs `act` on the modal settings dialog once ShowSettingsDialog has opened it.
void whenDialogOpens(std::function<void(TSettingsForm*)> act)
{
    orv::test::answerNext<TSettingsForm>(std::move(act));
}

// Each test gets its own temporary program directory holding copies of the shipped language files,
// a settings store on a file in that directory, and global settings reset to known values.
// TearDown puts the globals back.
class SettingsFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An assertion in SetUp stops the test before it touches the filesystem, if the temporary
        // directory could not be created.
        ASSERT_TRUE(tmp.isValid());
        // Prompts and messages go to the recorder, whose fileAnswers, lastText and shown the tests
        // use.
        setInteraction(&recorder);
        // The trailing slash matters, because every path below is built by appending "LANG/..."
        // directly.
        prog = tmp.path() + QStringLiteral("/prog/");
        // This is a directory, not a file, named old.lng. The language list is still expected to
        // offer it as "old".
        QDir().mkpath(prog + QStringLiteral("LANG/old.lng"));
        // Adjacent string literals join ORVANE_SOURCE_DIR with the resource path at compile time.
        for (const char* name : {"Default.lng", "German.lng", "Russian.lng"})
            QFile::copy(QStringLiteral(ORVANE_SOURCE_DIR "/resources/LANG/") + QLatin1String(name),
                        prog + QStringLiteral("LANG/") + QLatin1String(name));
        // The store's file sits in a cfg subfolder of the temporary directory. Later tests reopen
        // the same path to see what was written.
        store = std::make_unique<settings::SettingsStore>(tmp.filePath(QStringLiteral("cfg/settings.json")));
        settings::installStore(store.get());
        // The real global settings are copied before they are overwritten, so TearDown can restore
        // them.
        saved = settings::appSettings();
        AppSettings& s = settings::appSettings();
        // These are the values the dialog is expected to open with. Thottbot is the third site
        // radio, 2 shows as "*_loc3", 8 shows as "8 = Russian", and Update is the third SQL-style
        // radio.
        s = AppSettings{};
        s.programDir = prog;
        // The lower-case "german" checks that the language combo matches names ignoring case.
        settings::setLanguage(s, QStringLiteral("german"));
        s.proxyServer = QStringLiteral("proxy.old");
        s.proxyPass = QStringLiteral("old-pass");
        s.dbcDir = QStringLiteral("/data/DBC");
        s.dbcLocale = 8;
        s.locales = 2;
        s.sqlStyle = settings::SqlSyntaxStyle::Update;
        s.site = settings::Site::Thottbot;
    }
    // The store is uninstalled here, before the fixture's members are destroyed. The global
    // therefore never points at a destroyed store.
    void TearDown() override
    {
        settings::appSettings() = saved;
        settings::installStore(nullptr);
        // This clears the hook that CheckForUpdatesNowKeepsItsValuesAfterCancel installs.
        ui::setCheckForUpdatesHook({});
        setInteraction(nullptr);
    }

    // tmp is declared first, so it is destroyed last. The store object is gone before the
    // directory holding its file is removed.
    QTemporaryDir tmp;
    QString prog;
    RecordingInteraction recorder;
    std::unique_ptr<settings::SettingsStore> store;
    AppSettings saved;
};

} // namespace

TEST_F(SettingsFormTest, PagesAndOpeningValues)
{
    TSettingsForm form(settings::appSettings());
    // pcSettings() is the dialog's page control. The second argument of ShowSettingsDialog selects
    // one of these pages.
    QTabWidget* pages = form.pcSettings();
    ASSERT_EQ(pages->objectName(), QStringLiteral("pcSettings"));
    // These are parallel arrays, each in tab order. Index i of names and of captions describes the
    // same page.
    const char* const names[] = {"tsColumns", "tsSite", "tsLanguage", "tsInternet", "tsPreferences", "tsDBC"};
    const char* const captions[] = {"Columns", "Site", "Language", "Internet", "Preferences", "DBC"};
    ASSERT_EQ(pages->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), QLatin1String(names[i]));
        EXPECT_EQ(pages->tabText(i), QLatin1String(captions[i]));
        form.showPage(i);
        EXPECT_EQ(pages->currentIndex(), i);
    }

    // With AppSettings reset to its defaults, these three columns are expected.
    EXPECT_EQ(rows(child<QTreeWidget>(&form, "lvColumns")),
              (QStringList{QStringLiteral("Entry:60"), QStringLiteral("Title:180"), QStringLiteral("Details:300")}));
    auto* site = child<QGroupBox>(&form, "rgSite");
    // The indices below rely on findChildren returning the radios in a fixed order. Index 2 is
    // Thottbot and index 4 is Wowdb, the site stored as 4 in
    // OkAppliesAndSavesCancelChangesNothing.
    const auto radios = site->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 5);
    EXPECT_TRUE(radios[2]->isChecked());
    EXPECT_TRUE(radios[4]->text().startsWith(QLatin1String("wowdb (")));

    auto* language = child<QComboBox>(&form, "cbxLanguage");
    QStringList languages;
    for (int i = 0; i < language->count(); ++i)
        languages << language->itemText(i);
    // The built-in language is offered as "English"; its stored name stays "Default".
    EXPECT_EQ(languages,
              (QStringList{QStringLiteral("English"), QStringLiteral("German"), QStringLiteral("old"),
                           QStringLiteral("Russian")}));
    // The item data holds the name that gets stored. The visible text may differ, as "English"
    // does for "Default".
    EXPECT_EQ(language->itemData(0).toString(), QStringLiteral("Default"));
    EXPECT_EQ(language->currentText(), QStringLiteral("German")); // "german" matched ignoring case
    EXPECT_EQ(child<QComboBox>(&form, "cbxLocales")->currentText(), QStringLiteral("*_loc3"));
    auto* dbcLocale = child<QComboBox>(&form, "cbxDBCLocale");
    // Items 0 to 15 are locales 0 to 15, and item 16 is 255. Selecting item 16 stores 16, as
    // OkAppliesAndSavesCancelChangesNothing expects.
    ASSERT_EQ(dbcLocale->count(), 17);
    EXPECT_EQ(dbcLocale->currentText(), QStringLiteral("8 = Russian"));
    EXPECT_EQ(dbcLocale->itemText(15), QStringLiteral("15 = Unknown"));
    EXPECT_EQ(dbcLocale->itemText(16), QStringLiteral("255 = Auto Detect (Default)"));
    EXPECT_EQ(child<QLineEdit>(&form, "edDBCDir")->text(), QStringLiteral("/data/DBC"));
    EXPECT_EQ(child<QLineEdit>(&form, "edProxyServer")->text(), QStringLiteral("proxy.old"));
    auto* password = child<QLineEdit>(&form, "edPassword");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The check box mirrors autoUpdates, which is on in a default-constructed AppSettings.
    EXPECT_TRUE(child<QCheckBox>(&form, "cbAutomaticCheckForUpdates")->isChecked());
    // Index 0 is Replace (stored as 0), index 1 is DELETE/INSERT, and index 2 is Update, the style
    // set in SetUp.
    const auto styles = child<QGroupBox>(&form, "rgSQLStyle")->findChildren<QRadioButton*>();
    ASSERT_EQ(styles.size(), 3);
    EXPECT_EQ(styles[1]->text(), QStringLiteral("DELETE/INSERT"));
    EXPECT_TRUE(styles[2]->isChecked());

    // No entry matches a language without a file: nothing is selected.
    settings::setLanguage(settings::appSettings(), QStringLiteral("Klingon"));
    // A second dialog is built after the change, because the combo selection is read from the
    // settings only when a form is constructed.
    TSettingsForm other(settings::appSettings());
    EXPECT_EQ(child<QComboBox>(&other, "cbxLanguage")->currentIndex(), -1);
}

TEST_F(SettingsFormTest, ColumnPageRules)
{
    // Two known rows make the index-based selections in the table below predictable.
    settings::appSettings().questColumns = {{QStringLiteral("A"), 10}, {QStringLiteral("B"), 20}};
    TSettingsForm form(settings::appSettings());
    auto* list = child<QTreeWidget>(&form, "lvColumns");
    auto* field = child<QLineEdit>(&form, "edFieldName");
    auto* width = child<QLineEdit>(&form, "edWidth");

    // A select value of zero or more selects only that row, -1 clears the selection, and -2 keeps
    // whatever the previous step left selected. The selected field is the expected selectedRow()
    // text after the click.
    struct Step {
        const char* button;
        const char* field;
        const char* width;
        int select;
        QStringList expected;
        const char* selected;
    };
    // Traced from the rows: Add ignores an empty name, and an empty or non-numeric width becomes
    // 80. "12.5" is kept as typed. Update rewrites the selected row and acts as Add when nothing
    // is selected. Up and Down move the selected row and keep it selected, doing nothing at either
    // end.
    const Step steps[] = {
        {"btAdd", "", "40", -1, {"A:10", "B:20"}, ""},                   // no field name: nothing
        {"btAdd", "C", "", -1, {"A:10", "B:20", "C:80"}, ""},            // empty width: 80
        {"btAdd", "D", "abc", -1, {"A:10", "B:20", "C:80", "D:80"}, ""}, // not numeric: 80
        {"btAdd", "E", "12.5", -1, {"A:10", "B:20", "C:80", "D:80", "E:12.5"}, ""},
        {"btUpdate", "F", "33", 1, {"A:10", "F:33", "C:80", "D:80", "E:12.5"}, "F"},
        {"btUpdate", "", "x", 0, {":80", "F:33", "C:80", "D:80", "E:12.5"}, ""}, // even an empty name
        {"btDel", "", "", 0, {"F:33", "C:80", "D:80", "E:12.5"}, ""},
        {"btUp", "", "", 0, {"F:33", "C:80", "D:80", "E:12.5"}, "F"},   // already first
        {"btDown", "", "", 0, {"C:80", "F:33", "D:80", "E:12.5"}, "F"}, // stays selected
        {"btDown", "", "", -2, {"C:80", "D:80", "F:33", "E:12.5"}, "F"},
        {"btDown", "", "", -2, {"C:80", "D:80", "E:12.5", "F:33"}, "F"},
        {"btDown", "", "", -2, {"C:80", "D:80", "E:12.5", "F:33"}, "F"},           // already last
        {"btUpdate", "G", "7", -1, {"C:80", "D:80", "E:12.5", "F:33", "G:7"}, ""}, // nothing selected: Add
    };
    for (const Step& s : steps) {
        // Each failure message names the step by its button and field text.
        SCOPED_TRACE(std::string(s.button) + " " + s.field);
        if (s.select >= 0) {
            list->clearSelection();
            list->topLevelItem(s.select)->setSelected(true);
        } else if (s.select == -1) {
            list->clearSelection();
        }
        field->setText(QLatin1String(s.field));
        width->setText(QLatin1String(s.width));
        click(&form, s.button);
        EXPECT_EQ(rows(list), s.expected);
        EXPECT_EQ(selectedRow(list), QLatin1String(s.selected));
    }
    // Selecting a row copies it into the edits.
    list->clearSelection();
    list->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(field->text(), QStringLiteral("D"));
    EXPECT_EQ(width->text(), QStringLiteral("80"));

    // A width that is not a whole number keeps the dialog open on that row; nothing is applied.
    const AppSettings before = settings::appSettings();
    // The form is shown so that isVisible() can prove OK did not close it.
    form.show();
    click(&form, "btOK");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(form.isVisible());
    // The complaint is about the "12.5" width left in row E by the table above. It is raised
    // through the interaction layer, not by a real message box.
    EXPECT_EQ(recorder.lastText(QStringLiteral("error")), QStringLiteral("'12.5' is not a valid integer value"));
    EXPECT_EQ(selectedRow(list), QStringLiteral("E"));
    EXPECT_EQ(settings::appSettings().questColumns, before.questColumns);
}

TEST_F(SettingsFormTest, EnglishIsStoredAsTheDefaultLanguage)
{
    settings::setLanguage(settings::appSettings(), QStringLiteral("German"));
    whenDialogOpens([](TSettingsForm* form) {
        form->findChild<QComboBox*>(QStringLiteral("cbxLanguage"))->setCurrentText(QStringLiteral("English"));
        form->findChild<QPushButton*>(QStringLiteral("btOK"))->click();
    });
    // Page 2 is Language. The call returns true because the dialog was closed with OK.
    ASSERT_TRUE(ui::ShowSettingsDialog(nullptr, 2));
    // Stored as before, so an older program reads it and a stored "Default" is still found.
    EXPECT_EQ(settings::appSettings().language, QStringLiteral("Default"));
    // The language file is the program directory plus LANG/, the stored name, and ".lng".
    EXPECT_EQ(settings::appSettings().languageFile, prog + QStringLiteral("LANG/Default.lng"));
}

TEST_F(SettingsFormTest, OkAppliesAndSavesCancelChangesNothing)
{
    whenDialogOpens([](TSettingsForm* form) {
        // Radio 4 is Wowdb. It is checked below both in memory and as the value 4 in the store.
        form->findChild<QGroupBox*>(QStringLiteral("rgSite"))->findChildren<QRadioButton*>()[4]->click();
        form->findChild<QComboBox*>(QStringLiteral("cbxLanguage"))->setCurrentText(QStringLiteral("Russian"));
        // Combo indices are stored as they are: index 7 becomes locales 7 and index 16 becomes
        // dbcLocale 16.
        form->findChild<QComboBox*>(QStringLiteral("cbxLocales"))->setCurrentIndex(7);
        form->findChild<QComboBox*>(QStringLiteral("cbxDBCLocale"))->setCurrentIndex(16);
        form->findChild<QLineEdit*>(QStringLiteral("edDBCDir"))->setText(QStringLiteral("/other/DBC"));
        // The new password reaches the in-memory settings. The store check further down expects no
        // ProxyPass key at all.
        form->findChild<QLineEdit*>(QStringLiteral("edPassword"))->setText(QStringLiteral("new-pass"));
        form->findChild<QCheckBox*>(QStringLiteral("cbAutomaticCheckForUpdates"))->setChecked(false);
        form->findChild<QGroupBox*>(QStringLiteral("rgSQLStyle"))->findChildren<QRadioButton*>()[0]->click();
        // The column is added before OK, so it becomes the fourth column after the three defaults.
        form->findChild<QLineEdit*>(QStringLiteral("edFieldName"))->setText(QStringLiteral("MinLevel"));
        form->findChild<QLineEdit*>(QStringLiteral("edWidth"))->setText(QStringLiteral("45"));
        form->findChild<QPushButton*>(QStringLiteral("btAdd"))->click();
        form->findChild<QPushButton*>(QStringLiteral("btOK"))->click();
    });
    ASSERT_TRUE(ui::ShowSettingsDialog(nullptr, 2));
    const AppSettings& s = settings::appSettings();
    EXPECT_EQ(s.site, settings::Site::Wowdb);
    EXPECT_EQ(s.language, QStringLiteral("Russian"));
    EXPECT_EQ(s.languageFile, prog + QStringLiteral("LANG/Russian.lng"));
    EXPECT_EQ(s.locales, 7);
    EXPECT_EQ(s.dbcLocale, 16);
    EXPECT_EQ(s.dbcDir, QStringLiteral("/other/DBC"));
    EXPECT_EQ(s.proxyPass, QStringLiteral("new-pass"));
    EXPECT_FALSE(s.autoUpdates);
    EXPECT_EQ(s.sqlStyle, settings::SqlSyntaxStyle::Replace);
    ASSERT_EQ(s.questColumns.size(), 4);
    EXPECT_EQ(s.questColumns[3], (settings::QuestColumn{QStringLiteral("MinLevel"), 45}));
    // SaveSettings ran (the program-end values are not its business) ...
    settings::SettingsStore restarted(store->filePath());
    // Column settings live under the "QuestList" section. Language and SQL style use the empty,
    // top-level section.
    EXPECT_EQ(restarted.readInt(QStringLiteral("QuestList"), QStringLiteral("Site")), 4);
    EXPECT_EQ(restarted.readInt(QStringLiteral("QuestList"), QStringLiteral("ColumnCount")), 4);
    EXPECT_EQ(restarted.readString({}, QStringLiteral("Language")), QStringLiteral("Russian"));
    // Replace is stored as 0, the same as its radio index.
    EXPECT_EQ(restarted.readInt({}, QStringLiteral("SQLSyntaxStyle")), 0);
    EXPECT_FALSE(restarted.valueExists({}, QStringLiteral("ProxyPass")));
    // ... and the new language is loaded for the windows.
    EXPECT_EQ(translate::translator().lookup(QStringLiteral("tsColumns"), translate::SectionSettings, {}),
              QStringLiteral("Столбцы"));
    // A successful OK shows no messages.
    EXPECT_TRUE(recorder.shown.isEmpty());

    // Cancel: neither memory nor store change.
    const QByteArray fileBefore = [&] {
        QFile f(store->filePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    whenDialogOpens([](TSettingsForm* form) {
        // The second argument, 5, opened the dialog on the DBC page.
        EXPECT_EQ(form->pcSettings()->currentIndex(), 5);
        form->findChild<QLineEdit*>(QStringLiteral("edDBCDir"))->setText(QStringLiteral("/cancelled"));
        form->findChild<QGroupBox*>(QStringLiteral("rgSite"))->findChildren<QRadioButton*>()[0]->click();
        form->findChild<QPushButton*>(QStringLiteral("btCancel"))->click();
    });
    // Cancel makes ShowSettingsDialog return false.
    EXPECT_FALSE(ui::ShowSettingsDialog(nullptr, 5));
    EXPECT_EQ(s.dbcDir, QStringLiteral("/other/DBC"));
    EXPECT_EQ(s.site, settings::Site::Wowdb);
    QFile f(store->filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fileBefore);
}

TEST_F(SettingsFormTest, CheckForUpdatesNowKeepsItsValuesAfterCancel)
{
    int checks = 0;
    QString proxySeenByCheck;
    // The hook replaces the real update check. It counts the calls and records the proxy the
    // settings hold at that moment.
    ui::setCheckForUpdatesHook([&] {
        ++checks;
        proxySeenByCheck = settings::appSettings().proxyServer;
    });
    TSettingsForm form(settings::appSettings());
    child<QLineEdit>(&form, "edProxyServer")->setText(QStringLiteral("proxy.new"));
    child<QLineEdit>(&form, "edProxyPort")->setText(QStringLiteral("3128"));
    child<QCheckBox>(&form, "cbAutomaticCheckForUpdates")->setChecked(false);
    // The button is expected to write the proxy server, port and auto-update choice into the
    // settings before the check runs. The Cancel that follows keeps those three values.
    click(&form, "btCheckForUpdatesNow");
    // This edit comes after the check. Cancel drops it, and the settings keep "proxy.new".
    child<QLineEdit>(&form, "edProxyServer")->setText(QStringLiteral("typed.after"));
    click(&form, "btCancel");
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(proxySeenByCheck, QStringLiteral("proxy.new"));
    const AppSettings& s = settings::appSettings();
    EXPECT_EQ(s.proxyServer, QStringLiteral("proxy.new"));
    EXPECT_EQ(s.proxyPort, QStringLiteral("3128"));
    EXPECT_FALSE(s.autoUpdates);
    EXPECT_EQ(s.proxyPass, QStringLiteral("old-pass"));
}

TEST_F(SettingsFormTest, DbcFolderChooser)
{
    TSettingsForm form(settings::appSettings());
    auto* dir = child<QLineEdit>(&form, "edDBCDir");
    // The browse control is an action, not a button, so it is triggered directly instead of going
    // through click().
    auto* browse = form.findChild<QAction*>(QStringLiteral("btDBCDir"));
    ASSERT_NE(browse, nullptr);
    // The prompts are answered in order: first a chosen folder, then an empty answer, which stands
    // for a cancelled prompt.
    recorder.fileAnswers = {QStringLiteral("/chosen/DBC"), QString()};
    browse->trigger();
    EXPECT_EQ(dir->text(), QStringLiteral("/chosen/DBC"));
    browse->trigger(); // cancelled: unchanged
    EXPECT_EQ(dir->text(), QStringLiteral("/chosen/DBC"));
}

TEST_F(SettingsFormTest, ShippedLanguageTranslatesTheDialog)
{
    translate::TTranslate german;
    // loadFile returns false if the shipped file cannot be read, so the assertion stops here
    // instead of checking untranslated texts.
    ASSERT_TRUE(german.loadFile(prog + QStringLiteral("LANG/German.lng")));
    TSettingsForm form(settings::appSettings());
    // This overload takes no section argument. A plain QPushButton given to it later comes out
    // untranslated, while this dialog's texts are replaced.
    translate::translateForm(&form, german);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(form.pcSettings()->tabText(0), QStringLiteral("Spalten"));
    EXPECT_EQ(child<QPushButton>(&form, "btCancel")->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(child<QLineEdit>(&form, "edWidth")->toolTip(), QStringLiteral("Spaltenbreite in Pixeln"));
    EXPECT_EQ(child<QLabel>(&form, "lbDBCDir")->text(), QStringLiteral("Pfad zum DBC-Verzeichnis:"));
    // The list's column captions are the dialog's own texts (the rows name the fields).
    EXPECT_EQ(child<QTreeWidget>(&form, "lvColumns")->headerItem()->text(0), QStringLiteral("Feldname"));
    EXPECT_EQ(child<QTreeWidget>(&form, "lvColumns")->headerItem()->text(1), QStringLiteral("Breite"));
}

namespace orv_test {

// An embedded frame: it translates itself, not with its window.
class TTestFrame : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

} // namespace orv_test
using orv_test::TTestFrame;

// One window holds each kind of control the translation is expected to handle, plus a custom frame
// and a subtree marked to be skipped.
TEST(FormTranslation, ByControlName)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("Main"));
    auto* button = new QPushButton(QStringLiteral("Search"), &form);
    button->setObjectName(QStringLiteral("btSearch"));
    auto* other = new QPushButton(QStringLiteral("Other"), &form);
    other->setObjectName(QStringLiteral("btOther"));
    auto* edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("edqtTitle"));
    auto* editLabel = new QLabel(QStringLiteral("Title"), &form);
    // The edit's entry is expected to set the text of the label whose buddy it is.
    editLabel->setBuddy(edit);
    auto* memo = new QPlainTextEdit(&form);
    memo->setObjectName(QStringLiteral("meqtDetails"));
    auto* tabs = new QTabWidget(&form);
    // The page gets no parent here; addTab reparents it to the tab widget.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsSearch"));
    tabs->addTab(page, QStringLiteral("Search"));
    auto* check = new QCheckBox(QStringLiteral("Racial"), page);
    check->setObjectName(QStringLiteral("cbctRacialLeader"));
    auto* group = new QGroupBox(QStringLiteral("Group"), page);
    group->setObjectName(QStringLiteral("gbMain"));
    auto* menu = new QMenu(QStringLiteral("File"), &form);
    menu->setObjectName(QStringLiteral("nFile"));
    QAction* exit = menu->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("nExit"));
    // The frame is a TTestFrame, declared with Q_OBJECT so it reports its own class name. The
    // button inside it is expected to stay untranslated.
    auto* frame = new TTestFrame(&form);
    auto* inFrame = new QPushButton(QStringLiteral("Framed"), frame);
    inFrame->setObjectName(QStringLiteral("btFramed"));
    auto* skipped = new QWidget(&form);
    // This dynamic property is expected to keep the whole subtree, including "lbKept",
    // untranslated.
    skipped->setProperty("orvTranslateSkip", true);
    auto* inSkipped = new QLabel(QStringLiteral("Kept"), skipped);
    inSkipped->setObjectName(QStringLiteral("lbKept"));

    translate::TTranslate tr;
    // Lines starting with "^" are expected to set tooltips, with "$B" becoming a line break.
    // "btOther " keeps its trailing blank as part of the key, so it matches no control.
    tr.loadText("[main]\n"
                "Caption\n"
                "btSearch=Suchen\n"
                "btOther =Anders\n"
                "edqtTitle=Titel\n"
                "^edqtTitle=Erste Zeile$B$BZweite Zeile\n"
                "^meqtDetails=Beschreibung\n"
                "tsSearch=Suche\n"
                "cbctRacialLeader=Volksanführer\n"
                "gbMain=Gruppe\n"
                "nFile=Datei\n"
                "nExit=Beenden\n"
                "btFramed=Gerahmt\n"
                "lbKept=Nicht\n");
    // The section is given explicitly, so the plain QWidget is read from [main] whatever its class
    // is.
    translate::translateForm(&form, translate::SectionMain, tr);

    // "Caption" has no "=", and the window title is expected to end up empty, not to stay "Main".
    EXPECT_EQ(form.windowTitle(), QString()); // "Caption" without "="
    EXPECT_EQ(button->text(), QStringLiteral("Suchen"));
    EXPECT_EQ(other->text(), QStringLiteral("Other")); // blank before "=": another key
    EXPECT_EQ(editLabel->text(), QStringLiteral("Titel"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Erste Zeile\nZweite Zeile"));
    EXPECT_EQ(memo->toolTip(), QStringLiteral("Beschreibung"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Suche"));
    EXPECT_EQ(check->text(), QStringLiteral("Volksanführer"));
    EXPECT_EQ(group->title(), QStringLiteral("Gruppe"));
    EXPECT_EQ(menu->title(), QStringLiteral("Datei"));
    EXPECT_EQ(exit->text(), QStringLiteral("Beenden"));
    // Controls inside the embedded frame keep their texts, even though [main] has an entry for
    // "btFramed".
    EXPECT_EQ(inFrame->text(), QStringLiteral("Framed"));
    EXPECT_EQ(inSkipped->text(), QStringLiteral("Kept"));

    // The same file under another section leaves everything as it is; a class without a
    // section is not translated at all.
    QPushButton plain(QStringLiteral("Search"));
    plain.setObjectName(QStringLiteral("btSearch"));
    translate::translateForm(&plain, tr);
    EXPECT_EQ(plain.text(), QStringLiteral("Search"));
}

#include "settingsform_test.moc"
