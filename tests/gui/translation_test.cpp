// Every window in every shipped language: each window, dialog and picker is created offscreen
// (the main window connected to the generated world, with every editor), translated with each
// language file of LANG, and every text a user sees - window titles, labels, buttons, group
// boxes, check boxes, radio buttons, tabs, menus, column captions, hints - must have its entry
// and show it. The failure lists every missing "[SECTION] key" so whoever added a control can
// add its lines. Switching the language switches the messages as well, without a restart.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/AboutBox.h"
#include "app/ui/DataModule.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/SettingsForm.h"
#include "app/ui/Startup.h"
#include "db/ui/MeConnectForm.h"
#include "dialogs/ui/GUIDForm.h"
#include "dialogs/ui/ItemLootForm.h"
#include "dialogs/ui/SearchDialogs.h"
#include "editors/character/ui/CharacterDataForm.h"
#include "editors/quest/ui/CheckForm.h"
#include "lookup/ui/AreaTableForm.h"
#include "lookup/ui/ListForm.h"
#include "lookup/ui/SpellsForm.h"
#include "lookup/ui/TaxiMaskForm.h"
#include "lookup/ui/TextFieldEditorForm.h"
#include "lookup/ui/UnitFlagsForm.h"
#include "support/TestApplication.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/TestDb.h"
#include "support/gui/ConnectedProgram.h"
#include "support/gui/DialogAnswer.h"
#include "translate/Messages.h"
#include "translate/Translate.h"
#include "translate/ui/FormTranslation.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

using namespace orv;
using translate::TranslatableText;
using translate::TTranslate;

namespace {

// Returns the test's QApplication, named "gui_translation", from test::application. The fixture's
// first member is initialised from it, so the application exists before any widget of the fixture
// is built.
QApplication& guiApp()
{
    return test::application<QApplication>("gui_translation");
}

// Hands act to test::answerNext for the connect form, so the next TMeConnectForm that shows is
// handled by act instead of waiting for a user.
void whenConnectDialogShows(std::function<void(db::TMeConnectForm*)> act)
{
    test::answerNext<db::TMeConnectForm>(std::move(act));
}

// The names are turned into file paths by translate::languageFilePath and given to
// settings::setLanguage. "Default" has a language file of its own, since the first test asserts
// that each of the three paths exists.
const char* const kLanguages[] = {"German", "Russian", "Default"};

// Starts the whole program against the test server and the generated world database, with settings
// kept in a temporary folder. Each test then reads the windows of that one program.
class TranslationTest : public ::testing::Test {
protected:
    // The order matters. Settings and modules are installed first, and the connect dialog's answer
    // is registered before app::Program is built, so a connect dialog shown while the program
    // starts is filled and connected instead of blocking. A program already ending after
    // construction stops the test here.
    void SetUp() override
    {
        // The shipped files lie beside the test (the build copies LANG and CSV there).
        programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        store = test::installTestSettings(dir.path(), ui);
        test::registerAllModules();
        const db::ConnectParams server = test::serverParams();
        const QString world = test::genWorldDb();
        // server and world are captured by value, so the answer keeps its own copies whenever the
        // dialog shows.
        whenConnectDialogShows([server, world](db::TMeConnectForm* d) { test::fillAndConnect(d, server, world); });
        program = std::make_unique<app::Program>(programDir);
        ASSERT_FALSE(program->isEnding());
    }
    void TearDown() override { test::endTestProgram(program); }

    // Every window of the program, created as the program creates it.
    std::vector<std::pair<QWidget*, std::unique_ptr<QWidget>>> everyWindow()
    {
        app::TMainForm& main = program->mainForm();
        db::Connection& conn = main.connection();
        std::vector<std::pair<QWidget*, std::unique_ptr<QWidget>>> out;
        // keep records a window the program owns, with an empty owner. own puts a window created
        // here into a unique_ptr, so it is deleted with the returned vector and does not outlive
        // the test.
        auto keep = [&](QWidget* w) { out.emplace_back(w, nullptr); };
        auto own = [&](QWidget* w) { out.emplace_back(w, std::unique_ptr<QWidget>(w)); };
        // The main window and the three forms taken from the program are the program's own
        // instances. Every other window is built here, with the main window's connection where one
        // is needed.
        keep(&main);
        keep(program->checkForm());
        keep(program->spellsForm());
        keep(program->areaTableForm());
        own(new db::TMeConnectForm(conn, main.databaseNames(), orv::settings::store()));
        own(new ui::TSettingsForm(settings::appSettings()));
        own(new app::TAboutBox(QStringLiteral("DB 1")));
        own(new lookup::TListForm());
        own(new lookup::TUnitFlagsForm());
        own(new lookup::TTaxiMaskForm());
        own(new lookup::TTextFieldEditorForm());
        own(new dialogs::TWhoQuestForm(conn));
        own(new dialogs::TItemForm(conn));
        own(new dialogs::TCreatureOrGOForm(conn));
        own(new dialogs::TItemPageForm(conn));
        own(new dialogs::TItemLootForm());
        own(new dialogs::TGUIDForm(conn, dialogs::SpawnTable::Creature));
        own(new character::TCharacterDataForm());
        return out;
    }

    // Members are initialised in declaration order and destroyed in reverse, so the QApplication
    // comes first and goes last, after program and every widget.
    QApplication& app = guiApp();
    // The temporary folder holding the test's settings; it and its files are removed when the
    // fixture is destroyed.
    QTemporaryDir dir;
    QString programDir;
    // The store returned by test::installTestSettings over the folder and the recorder ui is kept
    // for the fixture's whole life.
    std::unique_ptr<settings::SettingsStore> store;
    RecordingInteraction ui;
    std::unique_ptr<app::Program> program;
};

// "[SECTION] key" of each text of `w` that `tr` does not translate.
QStringList untranslated(QWidget* w, const TTranslate& tr)
{
    QStringList missing;
    // A negative section means the window reads no section of a language file. It is reported as a
    // single line, since none of its keys could be looked up.
    const int section = translate::sectionOf(w);
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    if (section < 0)
        return {QStringLiteral("%1 reads no section of the language file").arg(cls)};
    // The window is translated with tr first, so the texts compared below are the ones it shows
    // after this language was applied.
    translate::translateForm(w, section, tr);
    for (const TranslatableText& t : translate::translatableTexts(w)) {
        // An empty text shows nothing to a user and needs no entry.
        if (t.text.isEmpty())
            continue;
        if (t.keys.isEmpty()) {
            missing << QStringLiteral("%1: %2 has no name to be translated by").arg(cls, translate::describe(t));
            continue;
        }
        // When several keys of a text are in the section, the last one found in t.keys wins. A
        // text with none is reported under its last key in the "[SECTION] key=" form of a language
        // file line, so the line can be pasted in and filled.
        QString found;
        for (const QString& key : t.keys)
            if (tr.contains(key, section))
                found = key;
        if (found.isEmpty()) {
            missing << QStringLiteral("%1 %2=  (%3)")
                           .arg(TTranslate::sectionName(section), t.keys.last(), translate::describe(t));
            continue;
        }
        // In hints a line break is written "$B$B" in the file, the reverse of what dumpTexts
        // writes, so "One$B$BTwo" is compared as "One\nTwo". Other kinds are compared as written.
        QString expected = tr.lookup(found, section, QString());
        if (t.kind == TranslatableText::Hint)
            expected.replace(QLatin1String("$B$B"), QLatin1String("\n"));
        // An entry that exists but differs from what the control shows is reported apart from a
        // missing entry.
        if (t.text != expected)
            missing << QStringLiteral("%1 %2 is not shown: %3")
                           .arg(TTranslate::sectionName(section), found, translate::describe(t));
    }
    return missing;
}

} // namespace

// With ORVANE_LANG_DUMP set, the texts the windows show untranslated go to that file as
// language-file lines, by section: the list a new language starts from.
void dumpTexts(const std::vector<std::pair<QWidget*, std::unique_ptr<QWidget>>>& windows)
{
    // An unset or empty variable writes nothing.
    const QString path = qEnvironmentVariable("ORVANE_LANG_DUMP");
    if (path.isEmpty())
        return;
    // A QMap keeps sections in ascending order of their number, so the file lists them that way.
    // Each line is "key=text", with the last key as untranslated proposes it and line breaks
    // written as "$B$B".
    QMap<int, QStringList> lines;
    for (const auto& [w, owned] : windows)
        for (const TranslatableText& t : translate::translatableTexts(w))
            if (!t.text.isEmpty() && !t.keys.isEmpty())
                lines[translate::sectionOf(w)] << t.keys.last() + QLatin1Char('=')
                        + QString(t.text).replace(QLatin1Char('\n'), QLatin1String("$B$B"));
    QFile f(path);
    // A file that cannot be opened fails the test. ASSERT_TRUE only returns from this function,
    // and the caller goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        // Windows sharing a section repeat their lines, so duplicates are dropped before each
        // section is written as its name, its lines and a blank line.
        it.value().removeDuplicates();
        f.write((TTranslate::sectionName(it.key()) + QLatin1Char('\n') + it.value().join(QLatin1Char('\n'))
                 + QLatin1String("\n\n"))
                    .toUtf8());
    }
}

TEST_F(TranslationTest, EveryVisibleTextOfEveryWindowHasItsTranslation)
{
    // The windows are built once and then checked with each language file in turn.
    auto windows = everyWindow();
    // The dump runs before any language file of the loop is applied to the windows.
    dumpTexts(windows);
    for (const char* language : kLanguages) {
        TTranslate tr;
        QString error;
        const QString path = translate::languageFilePath(programDir, QString::fromLatin1(language));
        // A missing or unreadable language file stops the test with its path or the loader's
        // error, since none of its entries could be checked.
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        ASSERT_TRUE(tr.loadFile(path, &error)) << error.toStdString();
        QStringList missing;
        for (auto& [w, owned] : windows)
            missing << untranslated(w, tr);
        // Windows that share a section report the same missing entry, and it is listed once.
        missing.removeDuplicates();
        EXPECT_TRUE(missing.isEmpty()) << language << ".lng misses " << missing.size() << " entries:\n"
                                       << missing.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(TranslationTest, EveryMessageHasItsTranslation)
{
    for (const char* language : kLanguages) {
        TTranslate tr;
        ASSERT_TRUE(tr.loadFile(translate::languageFilePath(programDir, QString::fromLatin1(language))));
        QStringList missing;
        // Every message number from 0 up to DefaultCount - 1 must have its key TEXTn in the
        // [AREATABLE] section. With a DefaultCount of 3, the keys TEXT0, TEXT1 and TEXT2 are
        // checked.
        for (int n = 0; n < translate::MessageCatalogue::DefaultCount; ++n)
            if (!tr.contains(QStringLiteral("TEXT%1").arg(n), translate::SectionAreaTable))
                missing << QStringLiteral("TEXT%1").arg(n);
        EXPECT_TRUE(missing.isEmpty()) << language << ".lng [AREATABLE] misses "
                                       << missing.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(TranslationTest, ChangingTheLanguageSwitchesWindowsAndMessagesAtOnce)
{
    app::TMainForm& main = program->mainForm();
    auto tabText = [&](const char* page) {
        // A QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
        // parent's parent.
        QWidget* p = main.page(QString::fromLatin1(page));
        auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget());
        return tabs->tabText(tabs->indexOf(p));
    };
    struct Case {
        const char* language;
        const char* tab;
        const char* message9;
    };
    const Case cases[] = {
        {"German", "Quest Teil 2", "Soll dieses Skript wirklich ausgeführt werden?"},
        {"Russian", "Квест, часть 2", "Вы действительно хотите выполнить этот скрипт?"},
        {"Default", "Quest Part 2", "Are you sure to execute this script?"},
    };
    // Each switch takes three steps: the setting, the data module applying the language, and the
    // main window translated again. msg(9) is read afterwards with no step of its own. The cases
    // end on Default.
    for (const Case& c : cases) {
        settings::setLanguage(settings::appSettings(), QString::fromLatin1(c.language));
        program->dm().applyLanguage();
        translate::translateForm(&main);
        EXPECT_EQ(tabText("tsQuestPart2"), QString::fromUtf8(c.tab)) << c.language;
        EXPECT_EQ(msg(9), QString::fromUtf8(c.message9)) << c.language;
    }
}

// The main window and the connect dialog in every language, for a look: PNG files in
// ORVANE_SCREENSHOT_DIR (a temporary folder when it is not set). Nothing a window shows may
// be cut off: the connect dialog shows its database names whole.
TEST_F(TranslationTest, ScreenshotsInEveryLanguage)
{
    // The fallback folder exists in either case and is removed at the end. It is used only when
    // ORVANE_SCREENSHOT_DIR is unset.
    QTemporaryDir fallback;
    const QString out = qEnvironmentVariableIsSet("ORVANE_SCREENSHOT_DIR")
        ? qEnvironmentVariable("ORVANE_SCREENSHOT_DIR")
        : fallback.path();
    // Creates the folder the variable names if it is missing.
    QDir().mkpath(out);
    app::TMainForm& main = program->mainForm();
    // A fixed size makes the screenshots of all languages the same size.
    main.resize(1584, 912);
    // One connect dialog is built and reused for every language, and its database combo box is
    // looked up by name once.
    db::TMeConnectForm dialog(main.connection(), main.databaseNames(), orv::settings::store());
    auto* world = dialog.findChild<QComboBox*>(QStringLiteral("edmDatabase"));
    for (const char* language : kLanguages) {
        settings::setLanguage(settings::appSettings(), QString::fromLatin1(language));
        program->dm().applyLanguage();
        translate::translateForm(&main);
        for (const char* page : {"tsSearch", "tsQuestPart1", "tsQuestPart2"}) {
            QWidget* p = main.page(QString::fromLatin1(page));
            // The top tab widget is put on its first page before the inner tab is chosen. Events
            // are processed so the layout is done before the window is grabbed.
            main.pageControl1()->setCurrentIndex(0);
            qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget())->setCurrentWidget(p);
            QCoreApplication::processEvents();
            EXPECT_TRUE(main.grab().save(
                QStringLiteral("%1/main-%2-%3.png").arg(out, QLatin1String(language), QLatin1String(page))));
        }
        dialog.show();
        // A long database name is set before the dialog is translated and resized, so the size
        // taken from the translated texts must still leave room for it. The check compares the
        // line edit's width with the text's width in pixels, in the combo box's font.
        world->setEditText(QStringLiteral("gen_characters"));
        translate::translateForm(&dialog);
        dialog.adjustSize();
        QCoreApplication::processEvents();
        const QFontMetrics fm(world->font());
        EXPECT_GE(world->lineEdit()->width(), fm.horizontalAdvance(world->currentText())) << language;
        EXPECT_TRUE(dialog.grab().save(QStringLiteral("%1/connect-%2.png").arg(out, QLatin1String(language))));
        dialog.hide();
    }
}
