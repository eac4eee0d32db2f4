/*
 * Holds one query result as text. setResult copies the field names, a numeric flag per field,
 * every row's values and a row-major NULL flag per cell, all inside a model reset. data() turns
 * these into display text, alignment, grey colour and italics. QueryResultSortModel reads the same
 * flags and texts back through isNull, isNumeric and text to order rows: NULLs first, then numeric
 * columns by value, then other columns by locale collation.
 */
#include "app/ui/QueryTableModel.h"
#include "db/Query.h"
#include <QColor>
#include <QFont>

namespace orv::app {

QString QueryTableModel::nullText()
{
    return QStringLiteral("NULL");
}

void QueryTableModel::setResult(db::Query& query)
{
    // Everything is replaced between beginResetModel and endResetModel, so attached views and the
    // sort proxy drop their old rows and indexes.
    beginResetModel();
    m_fields = query.fieldNames();
    const int n = query.fieldCount();
    m_numeric.assign(size_t(n), false);
    for (int i = 0; i < n; ++i)
        m_numeric[size_t(i)] = query.isNumericField(i);
    m_rows.clear();
    m_null.clear();
    m_rows.reserve(size_t(query.rowCount()));
    // The flags are reserved as rows times fields, matching the index row * field count + column
    // that isNull reads.
    m_null.reserve(size_t(query.rowCount()) * size_t(n));
    while (query.next()) {
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            const bool null = query.isNull(i);
            m_null.push_back(null);
            // A NULL cell stores an empty string, so text() alone cannot tell NULL from an empty
            // value; isNull is what separates them.
            row << (null ? QString() : query.text(i));
        }
        m_rows.push_back(std::move(row));
    }
    endResetModel();
}

void QueryTableModel::clear()
{
    beginResetModel();
    m_fields.clear();
    m_numeric.clear();
    m_rows.clear();
    m_null.clear();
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
    if (!index.isValid())
        return QVariant();
    const bool null = isNull(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    // Tooltips show the same text as the cell, including "NULL".
    case Qt::ToolTipRole: return null ? nullText() : text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (isNumeric(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::ForegroundRole: return null ? QVariant(QColor(Qt::gray)) : QVariant();
    case Qt::FontRole:
        if (null) {
            QFont f;
            f.setItalic(true);
            return f;
        }
        return QVariant();
    default: return QVariant();
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The first click on a column's header sorts it ascending, whatever the column before.
    if (role == Qt::InitialSortOrderRole && orientation == Qt::Horizontal)
        return int(Qt::AscendingOrder);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return m_fields.value(section);
    // Row headers count from 1.
    return section + 1;
}

namespace {

// Whole numbers of any length by sign, digits and text; other numbers as doubles.
int compareNumbers(const QString& a, const QString& b)
{
    // Parsing is tried as signed 64-bit first, then unsigned for values above the signed range,
    // then as double. For example, "-1" against "18446744073709551615" fails as signed on the
    // right and as unsigned on the left, so the two are compared as doubles. "2.5" against "10"
    // also ends at doubles and sorts first. If either side fails all three, plain string order
    // decides.
    bool okA = false, okB = false;
    const qlonglong la = a.toLongLong(&okA);
    const qlonglong lb = b.toLongLong(&okB);
    if (okA && okB)
        return la < lb ? -1 : (la > lb ? 1 : 0);
    const qulonglong ua = a.toULongLong(&okA);
    const qulonglong ub = b.toULongLong(&okB);
    if (okA && okB)
        return ua < ub ? -1 : (ua > ub ? 1 : 0);
    const double da = a.toDouble(&okA);
    const double db = b.toDouble(&okB);
    if (okA && okB)
        return da < db ? -1 : (da > db ? 1 : 0);
    return QString::compare(a, b);
}

} // namespace

bool QueryResultSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // With any other source model the proxy's default comparison is used.
    const auto* m = qobject_cast<const QueryTableModel*>(sourceModel());
    if (!m)
        return QSortFilterProxyModel::lessThan(left, right);
    const int c = left.column();
    const bool nl = m->isNull(left.row(), c);
    const bool nr = m->isNull(right.row(), c);
    // NULL sorts before every value, and two NULLs compare as equal because nl && !nr is false for
    // both orders.
    if (nl || nr)
        return nl && !nr;
    const QString a = m->text(left.row(), c);
    const QString b = m->text(right.row(), c);
    if (m->isNumeric(c))
        return compareNumbers(a, b) < 0;
    // Columns that are not numeric use the locale's collation rather than code-point order.
    return QString::localeAwareCompare(a, b) < 0;
}

} // namespace orv::app
