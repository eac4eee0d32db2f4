#pragma once
// A widget-test fixture for one editor in the whole program (ConnectedProgramTest: its own
// settings, the connect dialog answered with a scratch copy of the test database, the main
// window up), and the ways a test drives the editor's controls by name.
//
//     class ItemEditorTest : public test::EditorTest<item::ItemEditor> {};
//     TEST_F(ItemEditorTest, Loads) { type("editentry", "25"); sideButton("editentry"); ... }
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "support/gui/ConnectedProgram.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>

namespace orv::test {

// What does not depend on the editor's class.
class EditorTestBase : public ConnectedProgramTest {
protected:
    using ConnectedProgramTest::ConnectedProgramTest;

    // A control of the main window by objectName; a missing one fails the test.
    template<class T = QWidget> T* ctl(const QString& name)
    {
        T* w = main().findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // A one-line edit's or a memo's text ("<no editor>" when there is none).
    QString text(const QString& name);
    // Types into a one-line edit (as the user does: textEdited follows) or a memo.
    void type(const QString& name, const QString& value);
    void click(const QString& name) { ctl<QAbstractButton>(name)->click(); }
    // Triggers the side button of an edit.
    void sideButton(const QString& name);
    binding::RowListView* list(const QString& name) { return ctl<binding::RowListView>(name); }
    // The page control one of whose pages holds the widget.
    static QTabWidget* pageControlOf(QWidget* w);
};

template<class Editor> class EditorTest : public EditorTestBase {
protected:
    using EditorTestBase::EditorTestBase;

    void SetUp() override
    {
        EditorTestBase::SetUp();
        if (HasFatalFailure())
            return;
        editor = main().template module<Editor>();
        ASSERT_NE(editor, nullptr);
    }
    // The editor's own page control (the one its Script page is on).
    QTabWidget* tabs() { return pageControlOf(editor->scriptPage()); }
    void showTab(const char* page) { tabs()->setCurrentIndex(Editor::tabIndex(QString::fromLatin1(page))); }
    QString script() { return editor->scriptPage()->script(); }
    QString log() { return editor->scriptPage()->log(); }

    Editor* editor = nullptr;
};

} // namespace orv::test
