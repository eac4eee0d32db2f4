#include "app/ui/QueryTableModel.h"
#include "db/Query.h"

namespace orv::app {

void QueryTableModel::setResult(db::Query& query)
{
    beginResetModel();
    m_fields = query.fieldNames();
    m_rows.clear();
    m_rows.reserve(size_t(query.rowCount()));
    const int n = query.fieldCount();
    while (query.next()) {
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << query.text(i);
        m_rows.push_back(std::move(row));
    }
    endResetModel();
}

void QueryTableModel::clear()
{
    beginResetModel();
    m_fields.clear();
    m_rows.clear();
    endResetModel();
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return m_rows[size_t(index.row())].value(index.column());
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return m_fields.value(section);
    return section + 1;
}

} // namespace orv::app
