/*
 * Builds a reusable widget for editing the rows of one script id: a list view above a group of
 * line editors, one per column of scriptRowColumns, with Add, Update and Delete buttons below. The
 * row editors and buttons take their object names from the prefix, so the row operations and
 * editor() find them by name. The buttons and the list selection call addRow, updateRow, deleteRow
 * and showRow, which hand the editors and list rows to the binding helpers. Typing in the command
 * editor retargets the editors' tooltips through applyCommandHints.
 */
#include "editors/common/ui/ScriptRowEditor.h"
#include "base/UserInteraction.h"
#include "binding/RowListScripts.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/WidgetEditorSet.h"
#include "editors/common/ScriptRows.h"
#include "editors/common/ui/PageBuilder.h"
#include "lookup/ui/PickerService.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::editors {

ScriptRowEditor::ScriptRowEditor(const QString& prefix, const QString& listName, QWidget* parent)
    : QWidget(parent), m_prefix(prefix)
{
    // With prefix ss the panel is named pnssScriptRows.
    setObjectName(QStringLiteral("pn") + prefix + QStringLiteral("ScriptRows"));
    const QStringList& columns = scriptRowColumns();

    m_hint = new QLabel(this);
    m_hint->hide();

    m_list = new binding::RowListView(int(columns.size()), this);
    m_list->setObjectName(listName);
    m_list->rows().setCaptions(columns);
    m_list->header()->setDefaultSectionSize(90);

    // The thirteen row editors, labelled by their column; the command editor has a side button.
    QList<FieldDef> fields;
    for (const QString& c : columns) {
        const QString name = QStringLiteral("ed") + prefix + c;
        // Editor names join ed, the prefix and the column, so prefix ss and column command give
        // edsscommand; only the command column gets a side button.
        FieldDef f = c == QLatin1String("command") ? sideEdit(name, c) : edit(name, c);
        f.hint = designedScriptRowHint(c);
        fields << f;
    }
    QGroupBox* editors = buildGroup(group(QStringLiteral("gb") + prefix + QStringLiteral("ScriptRow"),
                                          QStringLiteral("Script row"), 7, fields),
                                    this);

    m_add = new QPushButton(QStringLiteral("Add"), this);
    m_add->setObjectName(QStringLiteral("bt") + prefix + QStringLiteral("Add"));
    m_update = new QPushButton(QStringLiteral("Update"), this);
    m_update->setObjectName(QStringLiteral("bt") + prefix + QStringLiteral("Upd"));
    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_delete->setObjectName(QStringLiteral("bt") + prefix + QStringLiteral("Del"));
    m_list->bindButtons(m_update, m_delete);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_update);
    buttons->addWidget(m_delete);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(m_hint);
    lay->addWidget(m_list, 1);
    lay->addWidget(editors);
    lay->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, [this] { guardAction([this] { addRow(); }); });
    connect(m_update, &QPushButton::clicked, this, [this] { guardAction([this] { updateRow(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { guardAction([this] { deleteRow(); }); });
    connect(m_list, &binding::RowListView::rowSelected, this, [this] { guardAction([this] { showRow(); }); });

    // The row editors' hints follow the command, not the language file.
    for (const QString& c : columns)
        if (QLineEdit* e = editor(c))
            e->setProperty("orvHintIsData", true);

    QLineEdit* command = editor(QStringLiteral("command"));
    lookup::attachPicker(command, lookup::PickerKind::ScriptCommand);
    connect(command, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        // Text that does not parse as an integer, empty text included, applies the hints of
        // command 0; " 15 " applies those of 15.
        const int c = text.trimmed().toInt(&ok);
        applyCommandHints(ok ? c : 0);
    });
}

QLineEdit* ScriptRowEditor::editor(const QString& column) const
{
    return findChild<QLineEdit*>(QStringLiteral("ed") + m_prefix + column);
}

void ScriptRowEditor::setHintLabel(const QString& objectName, const QString& text)
{
    m_hint->setObjectName(objectName);
    m_hint->setText(text);
    // Empty text hides the label instead of showing a blank line; the object name is replaced on
    // every call.
    m_hint->setVisible(!text.isEmpty());
}

void ScriptRowEditor::load(db::Connection& conn, const QString& table, int id)
{
    binding::fillListFromQuery(conn, scriptRowsQuery(table, id), m_list->rows());
}

QString ScriptRowEditor::script(const QString& table, const QString& idText) const
{
    return scriptRowsScript(table, m_list->rows(), idText);
}

void ScriptRowEditor::addRow()
{
    binding::WidgetEditorSet eds(this);
    // Uses the same ed + prefix naming as the constructor, so the helper can pair each column with
    // its editor.
    binding::addListRow(eds, QStringLiteral("ed") + m_prefix, m_list->rows(), scriptRowColumns());
}

void ScriptRowEditor::updateRow()
{
    binding::WidgetEditorSet eds(this);
    binding::updateListRow(eds, QStringLiteral("ed") + m_prefix, m_list->rows(), scriptRowColumns());
}

void ScriptRowEditor::deleteRow()
{
    binding::deleteListRow(m_list->rows());
}

void ScriptRowEditor::showRow()
{
    binding::WidgetEditorSet eds(this);
    binding::showListRow(eds, QStringLiteral("ed") + m_prefix, m_list->rows(), scriptRowColumns());
}

void ScriptRowEditor::applyCommandHints(int command)
{
    // Only the columns that commandHints returns get a new tooltip, and a column without a
    // matching editor is skipped; the other editors keep whatever tooltip they had.
    for (const auto& [column, hint] : commandHints(command))
        if (QLineEdit* e = editor(column))
            e->setToolTip(hint);
}

} // namespace orv::editors
