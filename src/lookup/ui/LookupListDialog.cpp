/*
 * Builds the shared picker dialog: a search edit, a two-column table over its own
 * LookupTableModel, and OK and Cancel, then wires typing, selection, double click, Enter and
 * header clicks. Typing runs FindByMask, every selection change or model reset re-evaluates OK,
 * and a double click or Enter accepts. Callers fill the rows with setRows, preselect with
 * SelectValue and read selectedId once the dialog is accepted.
 */
#include "lookup/ui/LookupListDialog.h"
#include "lookup/ui/FocusOnShow.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace orv::lookup {

TLookupListDialog::TLookupListDialog(QWidget* parent, const Columns& columns, bool onSearchTab)
    : QDialog(parent), m_model(this)
{
    m_model.setHeaders(columns.idCaption, columns.textCaption);

    QWidget* page = this;
    auto* outer = new QVBoxLayout(this);
    // With a tab, the search controls go on its page while the buttons stay below the tabs in the
    // outer layout.
    if (onSearchTab) {
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("pcMain"));
        page = new QWidget(tabs);
        page->setObjectName(QStringLiteral("tsSearch"));
        tabs->addTab(page, QStringLiteral("Search"));
        outer->addWidget(tabs);
    }
    // Without a tab the outer layout holds everything, the buttons included.
    auto* layout = onSearchTab ? new QVBoxLayout(page) : outer;

    auto* maskLabel = new QLabel(QStringLiteral("Search mask"), page);
    maskLabel->setObjectName(QStringLiteral("lbSearchMask"));
    m_searchMask = new QLineEdit(page);
    m_searchMask->setObjectName(QStringLiteral("edSearchMask"));
    maskLabel->setBuddy(m_searchMask);
    layout->addWidget(maskLabel);
    layout->addWidget(m_searchMask);

    m_list = new QTableView(page);
    m_list->setObjectName(QStringLiteral("lvList"));
    m_list->setModel(&m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height a few pixels above the font height.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 4);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // These widths are the starting sizes; the last column then stretches to fill the view.
    m_list->setColumnWidth(0, columns.idWidth);
    m_list->setColumnWidth(1, columns.textWidth);
    // Selected rows keep their highlight when the list has no focus.
    QPalette pal = m_list->palette();
    pal.setBrush(QPalette::Inactive, QPalette::Highlight, pal.brush(QPalette::Active, QPalette::Highlight));
    pal.setBrush(QPalette::Inactive, QPalette::HighlightedText, pal.brush(QPalette::Active, QPalette::HighlightedText));
    m_list->setPalette(pal);
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btOK"));
    // As default button, OK also answers Enter pressed in the search edit.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);
    // The width fits both columns plus margins: 70 + 300 + 60 = 430 for the list picker and 420
    // for the area picker.
    resize(columns.idWidth + columns.textWidth + 60, 480);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Each change of the mask runs the search again from the start of the list.
    connect(m_searchMask, &QLineEdit::textChanged, this, [this] { FindByMask(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateOk(); });
    // OK is re-evaluated after a reset, since the selection may be gone.
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { updateOk(); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            accept();
    });
    // Enter on the list picks the row the cursor is on, like a double click.
    connect(m_list, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        // The activated row is made the selection first, so selectedId reports it after accept.
        if (selectedRow() != index.row())
            selectRow(index.row());
        accept();
    });
    // The dialog opens ready for typing the search mask.
    focusOnShow(this, m_searchMask);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortByColumn(column); });
    // OK starts disabled because nothing is selected yet.
    updateOk();
}

void TLookupListDialog::setRows(LookupRows rows)
{
    m_model.setRows(std::move(rows));
}

int TLookupListDialog::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Single selection allows one row at most, so the first selected row is the selection.
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString TLookupListDialog::selectedId() const
{
    const int row = selectedRow();
    return row < 0 ? QString() : m_model.idAt(row);
}

void TLookupListDialog::selectRow(int row)
{
    // Rows out of range, including -1 from a failed lookup, are ignored, so the current selection
    // stays.
    if (row < 0 || row >= m_model.size())
        return;
    const QModelIndex index = m_model.index(row, 0);
    // The row becomes current and the only selection, which also triggers updateOk.
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

void TLookupListDialog::SelectValue(const QString& value)
{
    // When the flag is true a blank value returns here; when false it goes to findId like any
    // other.
    if (m_trimTestInSelectValue && value.trimmed().isEmpty())
        return;
    selectRow(m_model.findId(value));
}

void TLookupListDialog::FindByMask()
{
    selectRow(m_model.findByMask(m_searchMask->text()));
}

void TLookupListDialog::sortByColumn(int column)
{
    // Any column other than 0 uses the text column's direction slot.
    const int i = column == 0 ? 0 : 1;
    m_model.sortRows(i, m_direction[i]);
    // Each column keeps its own direction: the first click on ID sorts with 1, the next with -1,
    // then 1 again.
    m_direction[i] = -m_direction[i];
    const int row = selectedRow();
    // The selected row, if any, is scrolled back into view after the sort.
    if (row >= 0)
        m_list->scrollTo(m_model.index(row, 0));
}

void TLookupListDialog::updateOk()
{
    // OK is enabled exactly while a row is selected.
    m_ok->setEnabled(selectedRow() >= 0);
}

} // namespace orv::lookup
