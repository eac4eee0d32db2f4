/*
 * Shows a QueryTableModel through a QueryResultSortModel proxy in a multi-selection table view
 * with header sorting. Each model reset clears the sort, so a new result appears in the server's
 * order. The copy key turns the selection into tab-separated text, mapping each view row back to
 * the source model to read the cell's NULL flag and text.
 */
#include "app/ui/ResultGrid.h"
#include "base/UserInteraction.h"
#include "app/ui/QueryTableModel.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <map>
#include <set>

namespace orv::app {

ResultGrid::ResultGrid(QueryTableModel* model, QWidget* parent)
    : QTableView(parent), m_model(model), m_sort(new QueryResultSortModel(this))
{
    m_sort->setSourceModel(model);
    setModel(m_sort);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    horizontalHeader()->setSortIndicatorShown(true);
    // Column -1 means no sort column, so the grid starts unsorted and without an indicator even
    // though sorting is enabled.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    connect(model, &QAbstractItemModel::modelReset, this, &ResultGrid::unsort);
}

void ResultGrid::unsort()
{
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // sort(-1) puts the proxy back into the source model's order.
    m_sort->sort(-1);
}

namespace {

QString tsvCell(const QString& text)
{
    // A cell with no tab, line break or double quote is copied as it is; otherwise a"b becomes
    // "a""b".
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QLatin1Char('"')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString ResultGrid::selectionText() const
{
    const QModelIndexList cells = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty())
        return QString();
    // Rows and columns in the order shown: rows of the sorted view, columns as moved.
    std::set<int> rows;
    // Keyed by visual index, so the columns come out in the order the header currently displays
    // them.
    std::map<int, int> columns; // visual index -> logical column
    std::set<std::pair<int, int>> selected;
    for (const QModelIndex& c : cells) {
        rows.insert(c.row());
        columns[horizontalHeader()->visualIndex(c.column())] = c.column();
        selected.insert({c.row(), c.column()});
    }
    QStringList lines;
    for (int r : rows) {
        QStringList line;
        for (const auto& [visual, column] : columns) {
            (void)visual;
            // For example, selecting only cells (0,0) and (1,1) gives rows {0,1} and columns
            // {0,1}. The two lines are then "value<TAB>" and "<TAB>value", with the unselected
            // corners left empty.
            if (!selected.count({r, column})) {
                line << QString();
                continue;
            }
            const QModelIndex source = m_sort->mapToSource(m_sort->index(r, column));
            line << (m_model->isNull(source.row(), column) ? QueryTableModel::nullText()
                                                           : tsvCell(m_model->text(source.row(), column)));
        }
        lines << line.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void ResultGrid::copySelection()
{
    interaction().setClipboardText(selectionText());
}

void ResultGrid::keyPressEvent(QKeyEvent* event)
{
    // QKeySequence::Copy matches the platform's copy keys; every other key goes to the table view.
    if (event == QKeySequence::Copy) {
        copySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace orv::app
