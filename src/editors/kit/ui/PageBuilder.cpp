/*
 * Turns declarative FieldDef, GroupDef and PageDef values into Qt widgets. Most declaration
 * helpers start from edit() and then override the kind and extras, so they share its defaults; the
 * modifiers take a copy and return it changed. buildPage stacks group boxes in page columns,
 * buildGroup places fields on a grid by column and span rules, and buildField creates each
 * control, wrapping editors in a labelled cell. After building, tieTwinEditors links "cb"/"ed"
 * pairs by name, and addSideButton gives an edit a trailing action of the editor's own.
 */
#include "editors/kit/ui/PageBuilder.h"
#include "base/UserInteraction.h"
#include "lookup/ui/PickerService.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <limits>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv::editors {

FieldDef edit(const QString& name, const QString& caption, const QString& hint)
{
    FieldDef f;
    f.kind = FieldKind::Edit;
    f.name = name;
    f.caption = caption;
    f.hint = hint;
    return f;
}

FieldDef sideEdit(const QString& name, const QString& caption, const QString& hint)
{
    FieldDef f = edit(name, caption, hint);
    f.kind = FieldKind::SideEdit;
    return f;
}

FieldDef memo(const QString& name, const QString& caption, int lines, const QString& labelName)
{
    FieldDef f = edit(name, caption);
    f.kind = FieldKind::Memo;
    // Span 0 means the whole grid row, because buildGroup turns 0 into the group's column count.
    f.span = 0;
    f.lines = lines;
    f.labelName = labelName;
    return f;
}

FieldDef check(const QString& name, const QString& caption)
{
    FieldDef f = edit(name, caption);
    f.kind = FieldKind::Check;
    return f;
}

FieldDef upDown(const QString& name, int min, int max, const QString& caption)
{
    FieldDef f = edit(name, caption);
    f.kind = FieldKind::UpDown;
    f.min = min;
    f.max = max;
    return f;
}

FieldDef radios(const QList<RadioDef>& buttons, const QString& hint)
{
    // The field itself stays unnamed; only its buttons carry objectNames.
    FieldDef f;
    f.kind = FieldKind::Radios;
    f.radios = buttons;
    f.hint = hint;
    return f;
}

FieldDef label(const QString& name, const QString& caption, int span)
{
    FieldDef f = edit(name, caption);
    f.kind = FieldKind::Label;
    // The default span of 0 lets a label take the whole row unless a span is given.
    f.span = span;
    return f;
}

FieldDef button(const QString& name, const QString& caption)
{
    FieldDef f = edit(name, caption);
    f.kind = FieldKind::Button;
    return f;
}

FieldDef rowBreak()
{
    FieldDef f;
    f.kind = FieldKind::Break;
    return f;
}

FieldDef space()
{
    FieldDef f;
    f.kind = FieldKind::Space;
    return f;
}

FieldDef spanned(FieldDef field, int span)
{
    field.span = span;
    return field;
}

FieldDef hinted(FieldDef field, const QString& hint)
{
    field.hint = hint;
    return field;
}

FieldDef labelled(FieldDef field, const QString& labelName)
{
    field.labelName = labelName;
    return field;
}

// When first is greater than last, the result is empty. The caption stays null, so each label
// shows the field's name; for example, (Edit, "edqtReqItemId", 1, 6) gives edqtReqItemId1 through
// edqtReqItemId6.
QList<FieldDef> numbered(FieldKind kind, const QString& prefix, int first, int last)
{
    QList<FieldDef> out;
    for (int i = first; i <= last; ++i) {
        FieldDef f = edit(prefix + QString::number(i));
        f.kind = kind;
        if (kind == FieldKind::Memo)
            f.span = 0;
        out << f;
    }
    return out;
}

FieldDef picked(FieldDef field, lookup::PickerKind picker)
{
    // The kind becomes SideEdit whatever it was before, so buildField marks the edit with the
    // sideButton property and attaches the picker.
    field.kind = FieldKind::SideEdit;
    field.picker = picker;
    return field;
}

GroupDef group(const QString& name, const QString& caption, int columns, const QList<FieldDef>& fields, int stretch)
{
    return GroupDef{name, caption, columns, fields, stretch, QString()};
}

GroupDef hinted(GroupDef group, const QString& hint)
{
    group.hint = hint;
    return group;
}

namespace {

// The up-down control of an edit: two small arrow buttons stepping the edit's integer within
// the range (a text that is no integer counts as the lower bound).
QWidget* makeUpDown(QLineEdit* edit, int min, int max, QWidget* parent)
{
    auto* box = new QWidget(parent);
    // The box name drops the edit's first two characters. An edit named "edqtLevel" gives a box
    // "udqtLevel" with buttons "udqtLevelUp" and "udqtLevelDown".
    box->setObjectName(QStringLiteral("ud") + edit->objectName().mid(2));
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // Each arrow is half the edit's preferred height, never below 8 pixels, so the pair stands
    // about as tall as the edit.
    const int h = std::max(8, edit->sizeHint().height() / 2);
    for (int step : {+1, -1}) {
        auto* b = new QToolButton(box);
        b->setObjectName(box->objectName() + (step > 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
        b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(16, h);
        b->setAutoRepeat(true);
        QObject::connect(b, &QToolButton::clicked, edit, [edit, min, max, step] {
            bool ok = false;
            int v = edit->text().trimmed().toInt(&ok);
            // With min 0 and max 10: "abc" counts as 0 and Up writes 1; "10" with Up stays 10;
            // "-5" with Down clamps -6 to 0.
            if (!ok)
                v = min;
            v = std::clamp(v + step, min, max);
            edit->setText(QString::number(v));
        });
        lay->addWidget(b);
    }
    return box;
}

// A labelled editor: the label above the editor, the label's buddy the editor.
QWidget* labelledCell(const FieldDef& f, QWidget* editor, QWidget* beside, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    auto* lay = new QVBoxLayout(cell);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    // An empty (not null) caption declares an editor without a label.
    if (f.caption.isNull() || !f.caption.isEmpty()) {
        auto* lb = new QLabel(f.caption.isNull() ? f.name : f.caption, cell);
        if (!f.labelName.isEmpty())
            lb->setObjectName(f.labelName);
        lb->setBuddy(editor);
        lay->addWidget(lb);
    }
    // The editor was created on `parent`; moving it here makes the cell own it.
    editor->setParent(cell);
    if (beside) {
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        // Stretch 1 gives the editor the row's spare width while the up-down box keeps its fixed
        // width.
        row->addWidget(editor, 1);
        beside->setParent(cell);
        row->addWidget(beside);
        lay->addLayout(row);
    } else {
        lay->addWidget(editor, 1);
    }
    return cell;
}

} // namespace

QWidget* buildField(const FieldDef& f, QWidget* parent)
{
    QWidget* control = nullptr;
    switch (f.kind) {
    case FieldKind::Edit:
    case FieldKind::SideEdit:
    case FieldKind::UpDown: {
        auto* le = new QLineEdit(parent);
        le->setObjectName(f.name);
        // A line edit cuts its text at 32767 characters unless told otherwise; a long column
        // (a character's data or taxi mask) must come back whole.
        le->setMaxLength(std::numeric_limits<int>::max());
        if (f.kind == FieldKind::SideEdit)
            le->setProperty("sideButton", true);
        // Only picked() sets f.picker, and attachPicker gives the edit that picker's button.
        if (f.picker)
            lookup::attachPicker(le, *f.picker);
        le->setToolTip(f.hint);
        // The up-down box is created on `parent` and then moved into the cell by labelledCell.
        QWidget* beside = f.kind == FieldKind::UpDown ? makeUpDown(le, f.min, f.max, parent) : nullptr;
        return labelledCell(f, le, beside, parent);
    }
    case FieldKind::Memo: {
        auto* me = new QPlainTextEdit(parent);
        me->setObjectName(f.name);
        me->setToolTip(f.hint);
        me->setTabChangesFocus(true);
        const int line = QFontMetrics(me->font()).lineSpacing();
        // A lines value below 1 counts as 1. For example, a line spacing of 16 with 4 lines gives
        // a minimum height of 74 pixels.
        me->setMinimumHeight(line * std::max(1, f.lines) + 10);
        return labelledCell(f, me, nullptr, parent);
    }
    case FieldKind::Check: {
        auto* cb = new QCheckBox(f.caption, parent);
        cb->setObjectName(f.name);
        cb->setToolTip(f.hint);
        control = cb;
        break;
    }
    // All of a field's buttons share one box, and Qt's radio auto-exclusivity works per parent, so
    // they exclude only each other.
    case FieldKind::Radios: {
        auto* box = new QWidget(parent);
        auto* lay = new QHBoxLayout(box);
        lay->setContentsMargins(0, 0, 0, 0);
        for (const RadioDef& r : f.radios) {
            auto* rb = new QRadioButton(r.caption, box);
            rb->setObjectName(r.name);
            rb->setChecked(r.checked);
            rb->setToolTip(f.hint);
            lay->addWidget(rb);
        }
        lay->addStretch(1);
        control = box;
        break;
    }
    case FieldKind::Label: {
        auto* lb = new QLabel(f.caption, parent);
        lb->setObjectName(f.name);
        lb->setToolTip(f.hint);
        lb->setWordWrap(true);
        control = lb;
        break;
    }
    case FieldKind::Button: {
        auto* bt = new QPushButton(f.caption, parent);
        bt->setObjectName(f.name);
        bt->setToolTip(f.hint);
        control = bt;
        break;
    }
    // No widget is made. buildGroup still advances the column past a Space, and handles a Break
    // before it ever reaches this call.
    case FieldKind::Break:
    case FieldKind::Space: return nullptr;
    }
    return control;
}

QGroupBox* buildGroup(const GroupDef& def, QWidget* parent)
{
    auto* box = new QGroupBox(def.caption, parent);
    box->setObjectName(def.name);
    box->setToolTip(def.hint);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    // A column count below 1 counts as 1.
    const int columns = std::max(1, def.columns);
    int row = 0;
    int col = 0;
    bool stretchingRow = false;
    for (const FieldDef& f : def.fields) {
        if (f.kind == FieldKind::Break) {
            // A Break starts a new row only when the current row holds something, so a Break at
            // column 0, or two Breaks in a row, adds no empty row.
            if (col > 0) {
                ++row;
                col = 0;
            }
            continue;
        }
        // A span of 0 or less, or one wider than the grid, takes the whole row. With 2 columns, a
        // span-2 field arriving at column 1 wraps to the next row.
        int span = f.span <= 0 || f.span > columns ? columns : f.span;
        if (col + span > columns) {
            ++row;
            col = 0;
        }
        // A Space yields no widget but still uses up its span, leaving an empty cell.
        if (QWidget* w = buildField(f, box)) {
            const bool alignBottom =
                f.kind == FieldKind::Check || f.kind == FieldKind::Radios || f.kind == FieldKind::Button;
            grid->addWidget(w, row, col, 1, span, alignBottom ? Qt::AlignBottom : Qt::Alignment());
            // A memo row takes the group's spare height.
            if (f.kind == FieldKind::Memo) {
                grid->setRowStretch(row, 1);
                stretchingRow = true;
            }
        }
        col += span;
        if (col >= columns) {
            ++row;
            col = 0;
        }
    }
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    // Without a memo, an empty stretching row below the fields keeps them packed at the top of the
    // box.
    if (!stretchingRow)
        grid->setRowStretch(row + 1, 1);
    return box;
}

void buildPage(QWidget* page, const PageDef& def)
{
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* content = page;
    // With scrolling, the controls go into a content widget inside a scroll area; otherwise they
    // go straight onto the page.
    if (def.scrollable) {
        auto* scroll = new QScrollArea(page);
        scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // content has no parent until setWidget, after which the scroll area owns it.
        content = new QWidget;
        scroll->setWidget(content);
        outer->addWidget(scroll);
    }
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(4, 4, 4, 4);
    columns->setSpacing(6);
    for (const PageColumn& column : def.columns) {
        auto* stack = new QVBoxLayout;
        stack->setSpacing(4);
        bool stretched = false;
        for (const GroupDef& g : column.groups) {
            stack->addWidget(buildGroup(g, content), g.stretch);
            stretched = stretched || g.stretch > 0;
        }
        // When no group in the column stretches, a trailing stretch keeps the groups at the top.
        if (!stretched)
            stack->addStretch(1);
        columns->addLayout(stack, column.stretch);
    }
    if (def.scrollable) {
        content->setLayout(columns);
    } else {
        outer->addLayout(columns);
    }
    // This runs over the whole page, so twins in different groups or columns are paired too.
    tieTwinEditors(page);
}

void tieTwinEditors(QWidget* page)
{
    for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
        const QString name = box->objectName();
        if (!name.startsWith(QLatin1String("cb")))
            continue;
        // The edit is looked up anywhere under the page by the box's suffix: "cbqtFlag" pairs with
        // "edqtFlag".
        QLineEdit* edit = page->findChild<QLineEdit*>(QStringLiteral("ed") + name.mid(2));
        if (!edit)
            continue;
        // The box follows the text (checked when it reads as a number other than 0) ...
        QObject::connect(edit, &QLineEdit::textChanged, box, [box](const QString& text) {
            bool ok = false;
            const qlonglong v = text.trimmed().toLongLong(&ok);
            // Text that is not an integer leaves the box alone; the comparison avoids setting a
            // state the box already has. For example, "5" checks it, "0" clears it, and "" changes
            // nothing.
            if (ok && box->isChecked() != (v != 0))
                box->setChecked(v != 0);
        });
        // ... and a click on the box writes the text: 1 when checked over 0, 0 when cleared.
        QObject::connect(box, &QCheckBox::clicked, edit, [edit](bool on) {
            bool ok = false;
            const qlonglong v = edit->text().trimmed().toLongLong(&ok);
            // The text is rewritten only when it disagrees. Checking over "7" keeps 7, while
            // checking over "" or "0" writes 1; clearing over "3" or "x" writes 0.
            if (on && (!ok || v == 0))
                edit->setText(QStringLiteral("1"));
            else if (!on && (!ok || v != 0))
                edit->setText(QStringLiteral("0"));
        });
    }
}

QAction* addSideButton(QLineEdit* edit, std::function<void()> onClick, bool enterClicks)
{
    // Parented to the edit, so the action lives exactly as long as the edit does.
    auto* action = new QAction(lookup::sideButtonIcon(), QString(), edit);
    action->setObjectName(QStringLiteral("btSideButton"));
    edit->addAction(action, QLineEdit::TrailingPosition);
    // This is the same marker buildField sets on SideEdit fields.
    edit->setProperty("sideButton", true);
    QObject::connect(action, &QAction::triggered, edit, [onClick] { guardAction(onClick); });
    if (enterClicks)
        QObject::connect(edit, &QLineEdit::returnPressed, action, &QAction::trigger);
    return action;
}

} // namespace orv::editors
