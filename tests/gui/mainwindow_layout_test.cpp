// The main window's keyboard and layout, offscreen against the generated world: menu
// shortcuts while a line edit has the focus, the menus' mnemonics in every language, the SQL
// tab's run keys, the remembered size and state, Quest Part 2 without scrolling in the default
// window of a 1600x1000 screen in every language, result lists sorted by a column caption
// (numbers as numbers), and the quick list of a quest field fully on the screen.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/QueryTableModel.h"
#include "app/ui/Startup.h"
#include "app/ui/WindowGeometry.h"
#include "binding/ui/RowListView.h"
#include "db/Query.h"
#include "db/ui/MeConnectForm.h"
#include "lookup/ui/PickerService.h"
#include "lookup/ui/QuickList.h"
#include "support/TestApplication.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/TestDb.h"
#include "support/gui/ConnectedProgram.h"
#include "support/gui/DialogAnswer.h"
#include "translate/Translate.h"
#include "translate/ui/FormTranslation.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

using namespace orv;

namespace {

QApplication& guiApp()
{
    return test::application<QApplication>("gui_mainwindow_layout");
}

void whenConnectDialogShows(std::function<void(db::TMeConnectForm*)> act)
{
    test::answerNext<db::TMeConnectForm>(std::move(act));
}

const char* const kLanguages[] = {"Default", "German", "Russian"};

class MainWindowLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        store = test::installTestSettings(dir.path(), ui);
        start();
    }
    void TearDown() override { test::endTestProgram(program); }
    // Starts the program as the user does: the connect dialog first.
    void start()
    {
        settings::appSettings() = settings::AppSettings();
        test::registerAllModules();
        const db::ConnectParams server = test::serverParams();
        const QString world = test::genWorldDb();
        whenConnectDialogShows([server, world](db::TMeConnectForm* d) { test::fillAndConnect(d, server, world); });
        program = std::make_unique<app::Program>(programDir);
        ASSERT_FALSE(program->isEnding());
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
    void restart()
    {
        main().close();
        program.reset();
        start();
    }

    app::TMainForm& main() { return program->mainForm(); }
    template<class T = QWidget> T* ctl(const QString& name)
    {
        T* w = main().findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void showPage(const char* top, const char* page)
    {
        QWidget* t = main().page(QString::fromLatin1(top));
        main().pageControl1()->setCurrentWidget(t);
        QWidget* p = main().page(QString::fromLatin1(page));
        qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget())->setCurrentWidget(p);
        QCoreApplication::processEvents();
    }
    void language(const char* name)
    {
        translate::TTranslate tr;
        ASSERT_TRUE(tr.loadFile(translate::languageFilePath(programDir, QString::fromLatin1(name))));
        translate::translateForm(&main(), tr);
    }

    QApplication& app = guiApp();
    QTemporaryDir dir;
    QString programDir;
    std::unique_ptr<settings::SettingsStore> store;
    RecordingInteraction ui;
    std::unique_ptr<app::Program> program;
};

// The letter after the single "&" of a caption ("&&" is a plain ampersand); 0 when none.
QChar mnemonic(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return QChar();
}

} // namespace

TEST_F(MainWindowLayoutTest, MenuShortcutsWorkWhileATextFieldHasTheFocus)
{
    QAction* update = main().action(QStringLiteral("CheckforUpdates1"));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    // The update check itself goes nowhere: its answer is not what is tested.
    QObject::disconnect(update, &QAction::triggered, nullptr, nullptr);
    QSignalSpy triggered(update, &QAction::triggered);
    struct Case {
        const char* top;
        const char* page;
        const char* field;
    };
    const Case cases[] = {
        {"tsQuest", "tsSearch", "edQuestID"},
        {"tsQuest", "tsQuestPart1", "edqtTitle"},
        {"tsQuest", "tsQuestPart1", "edqtDetails"},
        {"tsSQL", "tsSQL1", "SQLEdit"},
    };
    for (const Case& c : cases) {
        showPage(c.top, c.page);
        QWidget* field = ctl(QString::fromLatin1(c.field));
        field->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->hasFocus()) << c.field;
        QTest::keyClicks(field, QStringLiteral("42"));
        const QString before = field->property(qobject_cast<QLineEdit*>(field) ? "text" : "plainText").toString();
        const qsizetype calls = triggered.size();
        QTest::keyClick(field, Qt::Key_U, Qt::ControlModifier);
        EXPECT_EQ(triggered.size(), calls + 1) << c.field;
        // The field keeps its text: the key went to the menu, not to "delete the line".
        EXPECT_EQ(field->property(qobject_cast<QLineEdit*>(field) ? "text" : "plainText").toString(), before)
            << c.field;
    }
    // A key the menu does not use stays the field's (Ctrl+A selects the field's text).
    QLineEdit* id = ctl<QLineEdit>(QStringLiteral("edqtTitle"));
    showPage("tsQuest", "tsQuestPart1");
    id->setFocus();
    QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(id->selectedText(), id->text());
}

TEST_F(MainWindowLayoutTest, MenusHaveDistinctMnemonicsInEveryLanguage)
{
    for (const char* lang : kLanguages) {
        language(lang);
        QSet<QChar> top;
        for (QAction* menuAction : main().menuBar()->actions()) {
            QMenu* menu = menuAction->menu();
            ASSERT_NE(menu, nullptr);
            const QChar m = mnemonic(menu->title());
            EXPECT_FALSE(m.isNull()) << lang << " " << menu->title().toStdString();
            EXPECT_FALSE(top.contains(m)) << lang << " " << menu->title().toStdString();
            top.insert(m);
            QSet<QChar> items;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                const QChar i = mnemonic(a->text());
                EXPECT_FALSE(i.isNull()) << lang << " " << a->text().toStdString();
                EXPECT_FALSE(items.contains(i)) << lang << " " << a->text().toStdString();
                items.insert(i);
            }
        }
    }
}

TEST_F(MainWindowLayoutTest, SqlTabRunsWithCtrlEnterAndF5)
{
    showPage("tsSQL", "tsSQL1");
    auto* memo = ctl<QPlainTextEdit>(QStringLiteral("SQLEdit"));
    // The grid shows the result through its sorting model.
    app::QueryTableModel* model = main().findChild<app::QueryTableModel*>();
    ASSERT_NE(model, nullptr);
    const QString sql = QStringLiteral("SELECT entry FROM quest_template ORDER BY entry LIMIT 3");
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {{Qt::Key_Return, Qt::ControlModifier},
                          {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier},
                          {Qt::Key_F5, Qt::NoModifier}};
    for (const Case& c : cases) {
        memo->setPlainText(sql);
        model->clear();
        memo->setFocus();
        QTest::keyClick(memo, c.key, c.modifiers);
        EXPECT_EQ(model->rowCount(), 3) << c.key;
        EXPECT_EQ(memo->toPlainText(), sql) << c.key; // no line break typed
    }
}

TEST_F(MainWindowLayoutTest, WindowSizePlaceAndStateAreRemembered)
{
    const QRect area = main().screen()->availableGeometry();
    // Without remembered values: the default size on the screen.
    EXPECT_EQ(main().size(), app::defaultMainWindowSize(area).boundedTo(area.size()));

    // Above the window's least size (its status bar holds the connection and its state, the
    // search pages a filter above their lists).
    const QRect chosen(area.left() + 20, area.top() + 30, 760, 600);
    main().setGeometry(chosen);
    restart();
    EXPECT_EQ(main().geometry(), chosen);
    EXPECT_FALSE(main().isMaximized());

    main().setWindowState(Qt::WindowMaximized);
    restart();
    EXPECT_TRUE(main().windowState() & Qt::WindowMaximized);

    // Values no screen can show are not used.
    main().setWindowState(Qt::WindowNoState);
    restart();
    store->writeInt(QStringLiteral("MainWindow"), QStringLiteral("Left"), -30000);
    store->writeBool(QStringLiteral("MainWindow"), QStringLiteral("Maximized"), false);
    program.reset();
    start();
    EXPECT_TRUE(area.contains(main().geometry())) << main().geometry().x();
}

TEST_F(MainWindowLayoutTest, QuestPart2NeedsNoScrollingInTheDefaultWindowOfA1600x1000Screen)
{
    // A 1600x1000 screen with a 40-pixel task bar.
    const QSize size = app::defaultMainWindowSize(QRect(0, 0, 1600, 960));
    for (const char* lang : kLanguages) {
        language(lang);
        main().setWindowState(Qt::WindowNoState);
        main().resize(size);
        showPage("tsQuest", "tsQuestPart2");
        QCoreApplication::processEvents();
        ASSERT_EQ(main().size(), size);
        auto* scroll = ctl<QScrollArea>(QStringLiteral("tsQuestPart2Scroll"));
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << lang;
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << lang;
    }
}

TEST_F(MainWindowLayoutTest, ResultListSortsByTheClickedColumnNumbersAsNumbers)
{
    showPage("tsQuest", "tsSearch");
    ctl<QLineEdit>(QStringLiteral("edQuestID"))->setText(QStringLiteral("1-30"));
    ctl<QPushButton>(QStringLiteral("btSearch"))->click();
    auto* list = ctl<binding::RowListView>(QStringLiteral("lvQuest"));
    const int n = list->rows().rowCount();
    ASSERT_GT(n, 10);
    auto column = [&](int c) {
        QStringList out;
        for (int r = 0; r < n; ++r)
            out << list->rows().cell(r, c);
        return out;
    };
    auto clickCaption = [&](int c) {
        QHeaderView* h = list->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    };
    auto asNumbers = [](const QStringList& cells) {
        QList<qint64> out;
        for (const QString& s : cells)
            out << s.toLongLong();
        return out;
    };
    auto sorted = [](QList<qint64> v, bool ascending) {
        std::sort(v.begin(), v.end());
        if (!ascending)
            std::reverse(v.begin(), v.end());
        return v;
    };
    list->selectRow(0);
    const QString selected = list->rows().cell(0, 0);
    clickCaption(0);
    EXPECT_EQ(asNumbers(column(0)), sorted(asNumbers(column(0)), true));
    clickCaption(0);
    EXPECT_EQ(asNumbers(column(0)), sorted(asNumbers(column(0)), false)); // "9" after "10" in text order
    EXPECT_EQ(list->rows().cell(list->selectedRow(), 0), selected);       // the same quest stays selected
    // A text column sorts as text, ignoring case.
    clickCaption(1);
    QStringList titles = column(1);
    QStringList expected = titles;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(titles, expected);
    // A new search shows the rows as read, without a sort mark.
    ctl<QPushButton>(QStringLiteral("btSearch"))->click();
    EXPECT_EQ(list->header()->sortIndicatorSection(), -1);
}

TEST_F(MainWindowLayoutTest, QuickListOfAQuestFieldIsWholeOnTheScreen)
{
    showPage("tsQuest", "tsQuestPart1");
    auto* type = ctl<QLineEdit>(QStringLiteral("edqtType"));
    type->setText(QStringLiteral("0"));
    QAction* side = nullptr;
    for (QAction* a : type->actions())
        if (a->isVisible())
            side = a;
    ASSERT_NE(side, nullptr);
    side->trigger();
    lookup::PickerService& pickers = lookup::PickerService::instance();
    ASSERT_TRUE(pickers.quickList().isOpen());
    lookup::TQuickListView* list = pickers.quickList().list();
    const QRect area = type->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(list->geometry()));
    // Every row shows, from "0" (Normal) to the last; a click on "Dungeon" takes its id.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    ASSERT_GT(list->rowCount(), 6);
    EXPECT_EQ(list->idAt(0), QStringLiteral("0"));
    int dungeon = -1;
    for (int r = 0; r < list->rowCount(); ++r) {
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(r, 1)))) << r;
        if (list->item(r, 1)->text() == QLatin1String("Dungeon"))
            dungeon = r;
    }
    ASSERT_GE(dungeon, 0);
    const QPoint at = list->visualRect(list->model()->index(dungeon, 1)).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(type->text(), QStringLiteral("81"));
    EXPECT_FALSE(pickers.quickList().isOpen());
}
