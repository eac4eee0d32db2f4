#pragma once
// A read-only table model over the rows of one query result: one column per result field, the
// values as the server's text (NULL shown as an empty cell).
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace orv::db { class Query; }

namespace orv::app {

class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes every remaining row of `query`.
    void setResult(db::Query& query);
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_fields;
    std::vector<QStringList> m_rows;
};

} // namespace orv::app
