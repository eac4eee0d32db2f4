// Widgets bound to the record model, offscreen: typing and code calling setText or setChecked
// on a widget reach the model, what the model is given reaches the widget (a memo's CR LF
// shown as line breaks and read back as CR LF), and every editor set built on the same tree
// sees the same model with the same loaded values, none of them kept on the widgets.
#include "base/OrvError.h"
#include "binding/ui/RecordBinding.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/WidgetEditorSet.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

using namespace orv::binding;

namespace {

// An editor's page: a labelled line edit, a memo and a check box on a tab of their own, and a
// row list.
struct Page {
    QWidget root;
    QWidget* tab = new QWidget(&root);
    QLineEdit* name = new QLineEdit(tab);
    QLabel* nameLabel = new QLabel(QStringLiteral("edxtName"), tab);
    QPlainTextEdit* note = new QPlainTextEdit(tab);
    QCheckBox* flag = new QCheckBox(tab);
    RowListView* rows = new RowListView(2, &root);
    Page()
    {
        name->setObjectName(QStringLiteral("edxtName"));
        nameLabel->setBuddy(name);
        note->setObjectName(QStringLiteral("mextNote"));
        flag->setObjectName(QStringLiteral("cbxtFlag"));
        rows->setObjectName(QStringLiteral("lvxtRows"));
        auto* lay = new QVBoxLayout(tab);
        lay->addWidget(nameLabel);
        lay->addWidget(name);
        lay->addWidget(note);
        lay->addWidget(flag);
    }
};

} // namespace

TEST(RecordBinding, WhatTheWidgetsGetReachesTheModelAndBack)
{
    Page p;
    p.root.show();
    WidgetEditorSet editors(&p.root);
    RecordModel& model = editors.model();
    EXPECT_EQ(model.names(), (QStringList{"edxtName", "mextNote", "cbxtFlag"}));

    // Typed by the user.
    p.name->setFocus();
    QTest::keyClicks(p.name, QStringLiteral("Guard"));
    EXPECT_EQ(model.text(QStringLiteral("edxtName")), QStringLiteral("Guard"));
    p.flag->click();
    EXPECT_TRUE(model.isChecked(QStringLiteral("cbxtFlag")));
    // Given by code to the widget itself.
    p.name->setText(QStringLiteral("Captain"));
    p.note->setPlainText(QStringLiteral("one\ntwo"));
    p.flag->setChecked(false);
    EXPECT_EQ(model.text(QStringLiteral("edxtName")), QStringLiteral("Captain"));
    EXPECT_EQ(model.text(QStringLiteral("mextNote")), QStringLiteral("one\r\ntwo"));
    EXPECT_FALSE(model.isChecked(QStringLiteral("cbxtFlag")));
    // Given to the model (through a set or directly).
    editors.setText(QStringLiteral("EDXTNAME"), QStringLiteral("Guard"));
    model.setText(QStringLiteral("mextNote"), QStringLiteral("a\r\nb\r\n"));
    model.setChecked(QStringLiteral("cbxtFlag"), true);
    EXPECT_EQ(p.name->text(), QStringLiteral("Guard"));
    EXPECT_EQ(p.note->toPlainText(), QStringLiteral("a\nb\n"));
    EXPECT_EQ(editors.text(QStringLiteral("mextNote")), QStringLiteral("a\r\nb\r\n"));
    EXPECT_TRUE(p.flag->isChecked());
    // A text the line edit cannot hold is what the model holds after it.
    p.name->setMaxLength(3);
    editors.setText(QStringLiteral("edxtName"), QStringLiteral("Guardian"));
    EXPECT_EQ(model.text(QStringLiteral("edxtName")), QStringLiteral("Gua"));
    // The label is the buddy's, on the label.
    editors.setLabel(QStringLiteral("edxtName"), QStringLiteral("Name"));
    EXPECT_EQ(p.nameLabel->text(), QStringLiteral("Name"));
    // Wrong kinds are refused as before.
    EXPECT_THROW(editors.setText(QStringLiteral("cbxtFlag"), QStringLiteral("1")), orv::OrvError);
    EXPECT_THROW(editors.setChecked(QStringLiteral("edxtName"), true), orv::OrvError);
}

TEST(RecordBinding, EverySetOfTheTreeSeesTheSameLoadedValues)
{
    struct Case {
        const char* what;
        bool childFirst; // a set on the tab is built before the one on the root
    };
    for (const Case c : {Case{"root first", false}, Case{"tab first", true}}) {
        SCOPED_TRACE(c.what);
        Page p;
        const LoadedValue null{QString(), QString(), true};
        const LoadedValue two{QStringLiteral("1"), QStringLiteral("2"), false};
        if (c.childFirst) {
            WidgetEditorSet tab(p.tab);
            tab.setLoaded(QStringLiteral("edxtName"), null);
        }
        WidgetEditorSet root(&p.root);
        if (!c.childFirst)
            root.setLoaded(QStringLiteral("edxtName"), null);
        root.setLoaded(QStringLiteral("cbxtFlag"), two);
        for (QWidget* at : {static_cast<QWidget*>(&p.root), p.tab}) {
            const WidgetEditorSet again(at);
            ASSERT_TRUE(again.loaded(QStringLiteral("edxtName")).has_value());
            EXPECT_TRUE(again.loaded(QStringLiteral("edxtName"))->storedNull);
            ASSERT_TRUE(again.loaded(QStringLiteral("cbxtFlag")).has_value());
            EXPECT_EQ(again.loaded(QStringLiteral("cbxtFlag"))->stored, QStringLiteral("2"));
            EXPECT_EQ(&again.model(), &root.model());
        }
        // A set on the tab sees only the tab's editors; the row list lies outside it.
        EXPECT_EQ(WidgetEditorSet(p.tab).listNames(), QStringList());
        EXPECT_EQ(root.listNames(), QStringList{"lvxtRows"});
        EXPECT_EQ(root.list(QStringLiteral("lvxtRows")), &p.rows->rows());
        // The widgets carry no value of the record.
        for (QWidget* w : p.root.findChildren<QWidget*>())
            for (const QByteArray& property : w->dynamicPropertyNames())
                EXPECT_FALSE(property.startsWith("orv"))
                    << w->objectName().toStdString() << " " << property.toStdString();
        root.forgetLoaded(QStringLiteral("edxtName"));
        EXPECT_FALSE(WidgetEditorSet(p.tab).loaded(QStringLiteral("edxtName")).has_value());
    }
}

TEST(RecordBinding, WidgetsComingAndGoingComeAndGoInTheModel)
{
    Page p;
    WidgetEditorSet editors(&p.root);
    EXPECT_EQ(editors.kind(QStringLiteral("edxtName")), EditorKind::Line);
    // A picker's side button makes an edit with a side button, also after the set was built.
    QAction* pick = p.name->addAction(QIcon(), QLineEdit::TrailingPosition);
    EXPECT_EQ(editors.kind(QStringLiteral("edxtName")), EditorKind::ButtonLine);
    pick->setVisible(false);
    EXPECT_EQ(editors.kind(QStringLiteral("edxtName")), EditorKind::Line);

    auto* later = new QLineEdit(p.tab);
    later->setObjectName(QStringLiteral("edxtLater"));
    later->setText(QStringLiteral("5"));
    editors.refresh();
    EXPECT_EQ(editors.text(QStringLiteral("edxtLater")), QStringLiteral("5"));
    delete p.note;
    EXPECT_EQ(editors.names(), (QStringList{"edxtName", "cbxtFlag", "edxtLater"}));
    EXPECT_EQ(editors.kind(QStringLiteral("mextNote")), EditorKind::None);
}
