#include "binding/ui/RowListView.h"
#include "binding/ui/ColumnWidths.h"
#include <QTimer>
#include <QBrush>
#include <QFont>
#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <algorithm>
#include <QSignalBlocker>

namespace orv::binding {

namespace {

// A cell of a list whose model has the property "oneLine" (the search pages') is shown on one
// line: line breaks inside a text are shown as blanks. The row keeps
// the text as it is, so what is read from it (an editor filled from a row, a script built
// from the rows) keeps its line breaks.
QString oneLine(QString cell)
{
    if (cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r')))
        cell.replace(QLatin1String("\r\n"), QLatin1String(" "))
            .replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char(' '));
    return cell;
}

} // namespace

RowListModel::RowListModel(RowList& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows)
{
    m_rows.setObserver(this);
}

RowListModel::~RowListModel()
{
    m_rows.setObserver(nullptr);
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int RowListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return property("oneLine").toBool() ? oneLine(m_rows.cell(index.row(), index.column()))
                                            : QVariant(m_rows.cell(index.row(), index.column()));
    if (role == Qt::ToolTipRole)
        return m_rows.cell(index.row(), index.column());
    if ((role == Qt::ForegroundRole || role == Qt::FontRole) && m_rowColour) {
        const QColor c = m_rowColour(m_rows, index.row());
        if (!c.isValid())
            return QVariant();
        if (role == Qt::ForegroundRole)
            return QBrush(c);
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return QVariant();
}

void RowListModel::setRowColour(RowColour colour)
{
    beginResetModel();
    m_rowColour = std::move(colour);
    endResetModel();
}

QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return m_shownCaptions.value(section, m_rows.caption(section));
}

bool RowListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0
        || section >= m_rows.columnCount())
        return false;
    m_shownCaptions.insert(section, value.toString());
    Q_EMIT headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

void RowListModel::rowListAboutToReset()
{
    beginResetModel();
}
void RowListModel::rowListReset()
{
    endResetModel();
}
void RowListModel::rowsAboutToBeAppended(int first, int last)
{
    beginInsertRows(QModelIndex(), first, last);
}
void RowListModel::rowsAppended()
{
    endInsertRows();
}
void RowListModel::rowAboutToBeRemoved(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
}
void RowListModel::rowRemoved()
{
    endRemoveRows();
}

void RowListModel::rowChanged(int row)
{
    Q_EMIT dataChanged(index(row, 0), index(row, m_rows.columnCount() - 1));
}

void RowListModel::captionsChanged()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_rows.columnCount() - 1);
}

RowListView::RowListView(int columnCount, QWidget* parent) : QTreeView(parent), m_rows(columnCount)
{
    m_model = new RowListModel(m_rows, this);
    // A removed selected row leaves nothing selected (the view would otherwise move the
    // selection to a neighbour the user never chose); connected before the view's own
    // handler so it runs first.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        const int row = selectedRow();
        if (row >= first && row <= last) {
            selectionModel()->clearCurrentIndex();
            clearSelection();
        }
    });
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    // The columns take the width of what they show (their caption and the rows in view) once
    // rows arrive; a column the user dragged keeps the user's width from then on, in this
    // session and the next ones (stored per list by its objectName).
    m_saveWidths = new QTimer(this);
    m_saveWidths->setSingleShot(true);
    m_saveWidths->setInterval(400);
    connect(m_saveWidths, &QTimer::timeout, this, [this] { storeColumnWidths(objectName(), m_dragged); });
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int newSize) {
        if (header()->property("autoSizing").toBool() || QGuiApplication::mouseButtons() == Qt::NoButton)
            return;
        m_dragged.insert(column, newSize);
        m_saveWidths->start();
    });
    // Lists that ask for it (the search pages' and the row-list pages'): property "fitColumns"
    // of the view or "oneLine" of its model.
    connect(m_model, &QAbstractItemModel::modelReset, this, &RowListView::fitColumns);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &RowListView::fitColumns);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &RowListView::fitColumns);
    // The row filter holds for rows read again, added or sorted.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_hiddenRows = 0;
        applyRowFilter(0, m_rows.rowCount() - 1);
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { applyRowFilter(first, last); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { applyRowFilter(0, m_rows.rowCount() - 1); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { applyRowFilter(from.row(), to.row()); });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        for (int r = first; r <= last; ++r)
            if (isRowHidden(r, QModelIndex()))
                --m_hiddenRows;
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &RowListView::onSelectionChanged);
    // A reset or a removed row can drop the selection without a selection signal.
    connect(m_model, &QAbstractItemModel::modelReset, this, &RowListView::onSelectionChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &RowListView::onSelectionChanged);
    // New rows are in the order they were read: no column sorts them any more.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_sorting && header()->sortIndicatorSection() >= 0) {
            const QSignalBlocker quiet(header());
            header()->setSortIndicator(-1, Qt::AscendingOrder);
        }
    });
}

void RowListView::fitColumns()
{
    restoreDraggedWidths();
    if (m_rows.rowCount() == 0 || !(property("fitColumns").toBool() || m_model->property("oneLine").toBool()))
        return;
    // Rows that arrive before the list is shown have no place in view yet: their widths are
    // only a lower bound until the list is shown.
    const bool firstFit = !m_fitted && isVisible();
    header()->setProperty("autoSizing", true);
    for (int c = 0; c < m_rows.columnCount(); ++c) {
        if (m_dragged.contains(c) || header()->isSectionHidden(c))
            continue;
        // The first rows set each column to what it shows; later rows only widen it, so
        // a column does not jump narrower while the user works in the list.
        const int wanted = std::min(std::max(header()->sectionSizeHint(c), sizeHintForColumn(c)), 800);
        if (wanted > header()->sectionSize(c) || (firstFit && wanted > 0))
            header()->resizeSection(c, wanted);
    }
    m_fitted = m_fitted || firstFit;
    header()->setProperty("autoSizing", false);
}

void RowListView::restoreDraggedWidths()
{
    if (m_widthsRestored || objectName().isEmpty())
        return;
    m_widthsRestored = true;
    const QHash<int, int> stored = storedColumnWidths(objectName());
    header()->setProperty("autoSizing", true);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (it.key() < m_rows.columnCount() && !m_dragged.contains(it.key())) {
            header()->resizeSection(it.key(), it.value());
            m_dragged.insert(it.key(), it.value());
        }
    header()->setProperty("autoSizing", false);
}

void RowListView::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    fitColumns();
}

RowListView::~RowListView()
{
    // A drag not stored yet is stored now.
    if (m_saveWidths && m_saveWidths->isActive())
        storeColumnWidths(objectName(), m_dragged);
    // The model refers to m_rows, which goes before the view's children are deleted.
    setModel(nullptr);
    delete m_model;
}

int RowListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void RowListView::selectRow(int row)
{
    if (row < 0 || row >= m_rows.rowCount()) {
        clearSelection();
        return;
    }
    const QModelIndex idx = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(idx);
}

void RowListView::bindButtons(QAbstractButton* update, QAbstractButton* remove)
{
    m_buttons = {update, remove};
    updateButtons();
}

void RowListView::setSortable(bool sortable)
{
    header()->setSectionsClickable(sortable);
    header()->setSortIndicatorShown(sortable);
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    if (sortable)
        connect(header(), &QHeaderView::sortIndicatorChanged, this, &RowListView::sortRows, Qt::UniqueConnection);
    else
        disconnect(header(), &QHeaderView::sortIndicatorChanged, this, &RowListView::sortRows);
}

void RowListView::sortRows(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_rows.columnCount())
        return;
    m_sorting = true;
    m_rows.sortByColumn(column, order == Qt::AscendingOrder);
    m_sorting = false;
    const QSignalBlocker quiet(header());
    header()->setSortIndicator(column, order);
    selectRow(m_rows.currentRow());
}

void RowListView::setRowFilter(const QString& text)
{
    if (text == m_filter)
        return;
    m_filter = text;
    applyRowFilter(0, m_rows.rowCount() - 1);
}

void RowListView::applyRowFilter(int first, int last)
{
    if (m_filter.isEmpty() && m_hiddenRows == 0)
        return;
    const int selected = selectedRow();
    for (int r = std::max(first, 0); r <= last && r < m_rows.rowCount(); ++r) {
        bool shown = m_filter.isEmpty();
        for (int c = 0; !shown && c < m_rows.columnCount(); ++c)
            shown = m_rows.cell(r, c).contains(m_filter, Qt::CaseInsensitive);
        if (isRowHidden(r, QModelIndex()) == shown) {
            setRowHidden(r, QModelIndex(), !shown);
            m_hiddenRows += shown ? -1 : 1;
        }
    }
    if (selected >= 0 && isRowHidden(selected, QModelIndex())) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    }
}

int RowListView::shownRowCount() const
{
    return m_rows.rowCount() - m_hiddenRows;
}

int RowListView::firstShownRow() const
{
    for (int r = 0; r < m_rows.rowCount(); ++r)
        if (!isRowHidden(r, QModelIndex()))
            return r;
    return -1;
}

void RowListView::updateButtons()
{
    const bool selected = selectedRow() >= 0;
    for (const QPointer<QAbstractButton>& b : m_buttons)
        if (b)
            b->setEnabled(selected);
}

void RowListView::onSelectionChanged()
{
    // Sorting moves rows without changing which one is selected.
    if (m_sorting)
        return;

    const int row = selectedRow();
    const int before = m_rows.currentRow();
    m_rows.setCurrentRow(row);
    updateButtons();
    if (row == before && sender() != selectionModel())
        return;
    Q_EMIT selectionChangedTo(row);
    if (row >= 0)
        Q_EMIT rowSelected(row);
}

} // namespace orv::binding
