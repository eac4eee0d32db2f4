/*
 * Builds a row-list page from a RowListPageDef, which is copied into the page once and read by
 * every operation afterwards, and provides the factories that turn a table and a format into a
 * FullScript or a RowCheck. Text flows in two directions. Add and Update take the editors' texts
 * through checkedRow, which runs the declared check and the duplicate-key test, and then into the
 * list. Selecting a row copies it back into the editors through showRow. The full script is built
 * from the list's rows and the key that the definition's key function returns, and every button
 * click runs as one guarded user action.
 */
#include "editors/kit/ui/RowListPage.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "binding/TableAliases.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace orv::editors {

// The returned function writes every cell in the fixed format it was given. The table reference
// has an empty first part.
FullScript fromRows(const QString& table, const binding::RowScriptFormat& format)
{
    return [table, format](const binding::RowList& rows, const QString& key) {
        return binding::buildFullScriptFromRows({QString(), table}, rows, key, format);
    };
}

// The connection is captured by reference, so it must outlive the returned function.
// withColumnTypes is applied each time the script is built, not once when the function is made.
FullScript fromTypedRows(db::Connection& conn, const QString& table, const binding::RowScriptFormat& format)
{
    return [&conn, table, format](const binding::RowList& rows, const QString& key) {
        const binding::TableRef t{QString(), table};
        return binding::buildFullScriptFromRows(t, rows, key, binding::withColumnTypes(conn, t, format));
    };
}

// The list's rows are ignored. The script comes from what the database holds under the key in
// keyColumn.
FullScript fromTable(db::Connection& conn, const QString& table, const QString& keyColumn)
{
    return [&conn, table, keyColumn](const binding::RowList&, const QString& key) {
        return binding::buildFullScriptFromTable(conn, {QString(), table}, keyColumn, key);
    };
}

// The connection is captured by reference. checkListRow raises on a refused cell, so a caller such
// as checkedRow stops before the row reaches the list.
RowCheck typedRowCheck(db::Connection& conn, const QString& table, const binding::RowScriptFormat& format)
{
    return [&conn, table, format](const QString& prefix, const QStringList& columns, const QStringList& cells) {
        const binding::TableRef t{QString(), table};
        binding::checkListRow(binding::withColumnTypes(conn, t, format), t, prefix, columns, cells);
    };
}

namespace {

// The connection's context is the button, so the click handler goes away with the button.
// guardAction wraps the action so that a raised error ends that one click.
QPushButton* makeButton(QWidget* parent, QHBoxLayout* row, const NamedButton& b, std::function<void()> run)
{
    auto* button = new QPushButton(b.caption, parent);
    button->setObjectName(b.name);
    row->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, button, [run = std::move(run)] { guardAction(run); });
    return button;
}

} // namespace

RowListPage::RowListPage(RowListPageDef def, QWidget* page) : QWidget(page), m_def(std::move(def))
{
    // An empty name is derived from the alias. For example, alias "co" gives "pncoRows".
    setObjectName(m_def.name.isEmpty() ? QStringLiteral("pn") + m_def.alias + QStringLiteral("Rows") : m_def.name);

    auto* hint = new QLabel(m_def.hint.caption, this);
    hint->setObjectName(m_def.hint.name);
    // A long hint wraps rather than widening the window.
    hint->setWordWrap(true);
    // The hint label is built in every case but shown only when the hint is named.
    hint->setVisible(!m_def.hint.name.isEmpty());

    // A positive listColumns overrides the editor count. The loot example's 10 designed columns
    // are an instance of this.
    m_list = new binding::RowListView(m_def.listColumns > 0 ? m_def.listColumns : int(m_def.columns.size()), this);
    m_list->setObjectName(m_def.list);
    m_list->rows().setCaptions(m_def.columns);
    m_list->header()->setDefaultSectionSize(90);
    m_list->setProperty("fitColumns", true); // columns as wide as what they show

    // With no declared editors, each column gets a plain edit named prefix plus column, such as
    // "edco" + "entry". These names are the ones that editor(), checkedRow and showRow look up.
    QList<FieldDef> fields = m_def.editors;
    if (fields.isEmpty())
        for (const QString& c : m_def.columns)
            fields << edit(prefix() + c, c);
    QGroupBox* editors =
        buildGroup(group(m_def.editorGroup.isEmpty() ? QStringLiteral("gb") + m_def.alias + QStringLiteral("Row")
                                                     : m_def.editorGroup,
                         m_def.editorCaption, m_def.editorColumns, fields),
                   this);

    auto* buttons = new QHBoxLayout;
    m_buttons = buttons;
    buttons->addStretch(1);
    // Button names come from the stem. Stem "CreatureLoot" gives "btCreatureLootAdd",
    // "btCreatureLootUpd" and "btCreatureLootDel".
    const QString bt = QStringLiteral("bt") + m_def.buttonStem;
    m_add = makeButton(this, buttons, {bt + QStringLiteral("Add"), QStringLiteral("Add")}, [this] { addRow(); });
    m_update =
        makeButton(this, buttons, {bt + QStringLiteral("Upd"), QStringLiteral("Update")}, [this] { updateRow(); });
    m_delete =
        makeButton(this, buttons, {bt + QStringLiteral("Del"), QStringLiteral("Delete")}, [this] { deleteRow(); });
    if (!m_def.rowScript.name.isEmpty())
        makeButton(this, buttons, m_def.rowScript, [this] { showRowScript(); });
    if (!m_def.fullScript.name.isEmpty())
        makeButton(this, buttons, m_def.fullScript, [this] { showFullScript(); });
    // Only Update and Delete are handed to the list. Add and the script buttons stay enabled
    // without a selection.
    m_list->bindButtons(m_update, m_delete);
    connect(m_list, &binding::RowListView::rowSelected, this, [this] { guardAction([this] { showRow(); }); });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(hint);
    // The list alone takes the extra height; the hint, the editors and the buttons keep their own
    // sizes.
    lay->addWidget(m_list, 1);
    lay->addWidget(editors);
    lay->addLayout(buttons);

    // Without a page, the caller places the widget itself. With one, the page gets a margin-free
    // layout that holds only this widget.
    if (page) {
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(this);
    }
}

QPushButton* RowListPage::addPageButton(const NamedButton& button, std::function<void()> run)
{
    // The button is appended to the row after the stretch and after any earlier buttons, so it
    // lands at the right end.
    return makeButton(this, m_buttons, button, std::move(run));
}

QString RowListPage::prefix() const
{
    return QStringLiteral("ed") + m_def.alias;
}

QLineEdit* RowListPage::editor(const QString& column) const
{
    // findChild searches all descendants by object name, and returns nullptr when no editor
    // carries that column's name.
    return findChild<QLineEdit*>(prefix() + column);
}

void RowListPage::fill(db::Connection& conn, const QString& statement)
{
    binding::fillListFromQuery(conn, statement, m_list->rows());
}

QString RowListPage::fullScript() const
{
    // Without a key function, the script is built for an empty key.
    return m_def.script(m_list->rows(), m_def.key ? m_def.key() : QString());
}

QStringList RowListPage::checkedRow(int replacing) const
{
    // The const_cast is needed because the editor set is built over a non-const widget. This
    // function only reads texts through it.
    binding::WidgetEditorSet eds(const_cast<RowListPage*>(this));
    QStringList cells;
    for (const QString& c : m_def.columns)
        cells << eds.text(prefix() + c);
    if (m_def.checkRow)
        m_def.checkRow(prefix(), m_def.columns, cells);
    // When nothing is declared and the alias has at most one key column, unique stays empty and
    // rowWithSameKey receives no columns.
    QStringList unique = m_def.uniqueColumns;
    if (unique.isEmpty())
        if (const binding::TableAlias* a = binding::findAlias(m_def.alias); a && a->keyColumns.size() > 1)
            unique = a->keyColumns;
    // Passing `replacing` keeps the row being overwritten from counting as its own duplicate. Add
    // passes -1, so every row counts.
    const int other = binding::rowWithSameKey(m_list->rows(), m_def.columns, unique, cells, replacing);
    if (other >= 0) {
        QStringList key;
        for (const QString& c : unique)
            key << QStringLiteral("%1 %2").arg(c, cells.value(int(m_def.columns.indexOf(c))));
        throw OrvError(QStringLiteral("%1: row %2 of the list already holds %3; a row of %4 cannot be there twice.")
                           .arg(prefix() + unique.last())
                           .arg(other + 1)
                           .arg(key.join(QLatin1String(", ")), m_def.table));
    }
    return cells;
}

void RowListPage::addRow()
{
    // A raised check or duplicate leaves the list unchanged, because the row is appended only
    // after checkedRow returns.
    const QStringList cells = checkedRow(-1);
    m_list->rows().appendRow(cells);
    // The new row is selected and scrolled into view.
    m_list->selectRow(m_list->rows().rowCount() - 1);
}

void RowListPage::updateRow()
{
    // With no current row, Update does nothing and raises nothing.
    const int row = m_list->rows().currentRow();
    if (row < 0)
        return;
    m_list->rows().setCells(row, checkedRow(row));
}

void RowListPage::deleteRow()
{
    binding::deleteListRow(m_list->rows());
}

void RowListPage::showRow()
{
    // The editors are found by name under this page. Each column's cell goes to the editor named
    // prefix plus column.
    binding::WidgetEditorSet eds(this);
    binding::showListRow(eds, prefix(), m_list->rows(), m_def.columns);
}

void RowListPage::showRowScript()
{
    // With no showScriptPage set, the row-script button does nothing.
    if (m_def.showScriptPage)
        m_def.showScriptPage();
}

void RowListPage::showFullScript()
{
    // The full script is built before anything is shown; the Script page comes up without
    // building the row's script, and a refused build leaves it empty (Execute disabled) with
    // the one message of the refusal.
    QString script;
    std::exception_ptr refused;
    try {
        script = fullScript();
    } catch (...) {
        // The refusal is held back rather than raised here, so the Script page is still shown and
        // emptied before the error surfaces.
        refused = std::current_exception();
    }
    {
        // The hold lives only while showRowScript runs. It has ended by the time setScript writes
        // the full script or the empty text.
        binding::ScriptPage::BuildHold hold;
        showRowScript();
    }
    if (m_def.setScript)
        m_def.setScript(refused ? QString() : script);
    if (refused)
        std::rethrow_exception(refused);
}

} // namespace orv::editors
