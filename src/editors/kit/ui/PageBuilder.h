#pragma once
// Editor pages declared as data. A page is a row of columns, each a stack of group boxes; a
// group box lays its fields out in a grid of `columns` cells, left to right, a field taking
// `span` cells. Every control gets the objectName of its declaration, so the binding
// (binding/ui/WidgetEditorSet), the picker service (lookup/ui/PickerService) and the tests
// find it by name:
//   - a labelled editor's label is a QLabel whose buddy is the editor (WidgetEditorSet finds a
//     label that way); its caption is the declared one, or the editor's name when none is
//     declared, which SetLabelsFromNames later turns into the column name;
//   - an edit with a side button is a QLineEdit with the property "sideButton"; a field declared
//     picked(field, kind) gets that picker's button when it is built, the others a button of
//     the editor's own through addSideButton() (record loads);
//   - radio buttons of one field are exclusive among themselves only.
//
//     using namespace orv::editors;
//     PageDef page{{ {{ group("gbqtKeys", "Keys", 2, {sideEdit("edqtEntry", "Entry"),
//                                                     edit("edqtExclusiveGroup")}) }} }};
//     buildPage(tsQuestPart1, page);
#include "lookup/PickerTable.h"
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace orv::editors {

enum class FieldKind {
    Edit,     // labelled one-line edit
    SideEdit, // labelled edit with a side button
    Memo,     // labelled multi-line memo
    Check,    // check box (caption beside it)
    UpDown,   // labelled edit with an up-down control stepping within [min, max]
    Radios,   // radio buttons, exclusive among themselves
    Label,    // a label of its own
    Button,   // push button
    Break,    // ends the current grid row
    Space,    // an empty cell
};

struct RadioDef {
    QString name;
    QString caption;
    bool checked = false;
};

struct FieldDef {
    FieldKind kind = FieldKind::Edit;
    QString name;           // the control's objectName
    QString caption;        // label caption of an editor (null: the name; empty: no label);
                            // text of the others
    QString hint;           // tool tip
    int span = 1;           // grid cells the field takes (0: the whole row)
    QString labelName;      // objectName of an editor's label (empty: none)
    QList<RadioDef> radios; // Radios
    int min = 0;            // UpDown range
    int max = 0;
    int lines = 4;                            // Memo height in text lines
    std::optional<lookup::PickerKind> picker; // the picker of an edit's side button
};

struct GroupDef {
    QString name; // objectName of the group box (gb...)
    QString caption;
    int columns = 2; // grid cells per row
    QList<FieldDef> fields;
    int stretch = 0; // vertical stretch within its page column
    QString hint;    // tool tip of the group box
};

struct PageColumn {
    QList<GroupDef> groups;
    int stretch = 1; // horizontal stretch of the column
};

struct PageDef {
    QList<PageColumn> columns;
    bool scrollable = true; // inside a scroll area, so a small window still reaches every field
};

// Declarations.
FieldDef edit(const QString& name, const QString& caption = QString(), const QString& hint = QString());
FieldDef sideEdit(const QString& name, const QString& caption = QString(), const QString& hint = QString());
FieldDef memo(const QString& name, const QString& caption = QString(), int lines = 4,
              const QString& labelName = QString());
FieldDef check(const QString& name, const QString& caption);
FieldDef upDown(const QString& name, int min, int max, const QString& caption = QString());
FieldDef radios(const QList<RadioDef>& buttons, const QString& hint = QString());
FieldDef label(const QString& name, const QString& caption, int span = 0);
FieldDef button(const QString& name, const QString& caption);
FieldDef rowBreak();
FieldDef space();
// The same declaration with another span, hint or label name.
FieldDef spanned(FieldDef field, int span);
FieldDef hinted(FieldDef field, const QString& hint);
FieldDef labelled(FieldDef field, const QString& labelName);
// An edit with a side button opening `picker`: the field's declaration is the one place that
// says which picker it has.
FieldDef picked(FieldDef field, lookup::PickerKind picker);
// prefix + first .. prefix + last of one kind (edqtReqItemId1 .. edqtReqItemId6), labelled
// with the name as designed.
QList<FieldDef> numbered(FieldKind kind, const QString& prefix, int first, int last);

GroupDef group(const QString& name, const QString& caption, int columns, const QList<FieldDef>& fields,
               int stretch = 0);
GroupDef hinted(GroupDef group, const QString& hint);

// Builds the page's controls into `page` (which gets the layout).
void buildPage(QWidget* page, const PageDef& def);
// One column, one value: a check box "cb" + X and a text edit "ed" + X of the same page (the
// same column shown twice) are kept in step, so what the script writes is what both show.
// buildPage does it for the page it builds.
void tieTwinEditors(QWidget* page);
// One group box with its fields, for pages laid out by hand.
QGroupBox* buildGroup(const GroupDef& def, QWidget* parent);
// One field: a labelled editor comes as a cell holding its label and editor; Break and Space
// give nullptr.
QWidget* buildField(const FieldDef& def, QWidget* parent);

// Gives an edit a side button of the editor's own (a record load rather than a picker): the
// button (and Enter, unless `enterClicks` is false) runs `onClick` as one user action.
// Returns the button's action.
QAction* addSideButton(QLineEdit* edit, std::function<void()> onClick, bool enterClicks = true);

} // namespace orv::editors
