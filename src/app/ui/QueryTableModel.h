#pragma once
// A read-only table model over the rows of one query result: one column per result field, the
// values as the server's text. NULL is shown as "NULL" in grey italics, apart from an empty
// text; numeric fields are right-aligned. QueryResultSortModel sorts it by a column: NULL
// first, numbers by their value, texts by their text.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <vector>

namespace orv::db {
class Query;
}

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

    bool isNull(int row, int column) const { return m_null[size_t(row) * m_fields.size() + size_t(column)]; }
    bool isNumeric(int column) const { return m_numeric.at(size_t(column)); }
    // The value's text (empty for NULL).
    QString text(int row, int column) const { return m_rows[size_t(row)].value(column); }
    // The text shown for NULL.
    static QString nullText();

private:
    QStringList m_fields;
    std::vector<bool> m_numeric;
    std::vector<QStringList> m_rows;
    std::vector<bool> m_null; // row-major, one flag per cell
};

class QueryResultSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace orv::app
