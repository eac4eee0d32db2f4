/*
 * Keeps lookup rows as entries with a lower-cased text and a numeric id computed once, and shows
 * them as a two-column table. setRows resets the model; textOfId builds an id-number index lazily;
 * sortRows reorders entries, remaps persistent indexes and, like setRows, marks that index stale.
 */
#include "lookup/LookupTableModel.h"
#include <algorithm>

namespace orv::lookup {

LookupTableModel::LookupTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_headers[0] = QStringLiteral("ID");
    m_headers[1] = QStringLiteral("Value");
}

void LookupTableModel::setHeaders(const QString& idHeader, const QString& textHeader)
{
    m_headers[0] = idHeader;
    m_headers[1] = textHeader;
    // Both sections change, so views refresh both captions.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 1);
}

void LookupTableModel::setRows(LookupRows rows)
{
    beginResetModel();
    m_entries.clear();
    m_entries.reserve(size_t(rows.size()));
    for (LookupRow& r : rows) {
        const qint64 number = idNumber(r.id);
        // The lower-cased copy is made before r.text is moved into the entry.
        QString lower = r.text.toLower();
        m_entries.push_back({std::move(r.id), std::move(r.text), std::move(lower), number});
    }
    m_byNumber.clear();
    // The number index is rebuilt by the next textOfId call.
    m_byNumberValid = false;
    endResetModel();
}

LookupRows LookupTableModel::rows() const
{
    LookupRows out;
    out.reserve(qsizetype(m_entries.size()));
    for (const Entry& e : m_entries)
        out.append({e.id, e.text});
    return out;
}

int LookupTableModel::findId(const QString& id) const
{
    // Exact text match: "05" does not find id "5", unlike textOfId.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == id)
            return int(i);
    }
    return -1;
}

int LookupTableModel::findByMask(const QString& mask) const
{
    // Every text contains the empty string, so without this check row 0 would always match.
    if (mask.isEmpty())
        return -1;
    const QString lower = mask.toLower();
    const QStringView needle(lower);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (QStringView(m_entries[i].lower).contains(needle))
            return int(i);
    }
    return -1;
}

QString LookupTableModel::textOfId(qint64 id) const
{
    // Built at the first lookup after a reset or sort.
    if (!m_byNumberValid) {
        m_byNumber.clear();
        m_byNumber.reserve(qsizetype(m_entries.size()));
        for (size_t i = 0; i < m_entries.size(); ++i) {
            // The first row keeps an id number: with rows "abc" and "0", both number 0, id 0 names
            // the text of "abc".
            if (!m_byNumber.contains(m_entries[i].number))
                m_byNumber.insert(m_entries[i].number, int(i));
        }
        m_byNumberValid = true;
    }
    const auto it = m_byNumber.constFind(id);
    return it == m_byNumber.cend() ? QString() : m_entries[size_t(*it)].text;
}

void LookupTableModel::sortRows(int column, int direction)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // A permutation of row numbers is sorted, so each old row's new position is known for the
    // persistent indexes.
    std::vector<int> order(m_entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    const bool descending = direction < 0;
    if (column == 0) {
        // Compares the stored numbers, the same values CompareById would compute; stable_sort
        // keeps equal rows in order for either direction.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const qint64 x = m_entries[size_t(a)].number, y = m_entries[size_t(b)].number;
            return descending ? x > y : x < y;
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = QString::compare(m_entries[size_t(a)].text, m_entries[size_t(b)].text, Qt::CaseSensitive);
            return descending ? c > 0 : c < 0;
        });
    }
    std::vector<Entry> sorted;
    sorted.reserve(m_entries.size());
    std::vector<int> newPos(m_entries.size());
    for (size_t i = 0; i < order.size(); ++i) {
        // newPos maps old row to new row: order [2,0,1] gives newPos[2]=0, newPos[0]=1,
        // newPos[1]=2.
        newPos[size_t(order[i])] = int(i);
        sorted.push_back(std::move(m_entries[size_t(order[i])]));
    }
    m_entries = std::move(sorted);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& idx : before)
        after.append(index(newPos[size_t(idx.row())], idx.column()));
    // Views keep selections and current items on the same entries after the move.
    changePersistentIndexList(before, after);
    // Row numbers stored in the index no longer match the new order.
    m_byNumberValid = false;
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int LookupTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int LookupTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant LookupTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_entries.size()))
        return QVariant();
    // The tooltip shows the same value as the cell; any column other than 0 gives the text.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const Entry& e = m_entries[size_t(index.row())];
        return index.column() == 0 ? e.id : e.text;
    }
    return QVariant();
}

bool LookupTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // Only horizontal captions 0 and 1 in display or edit role are stored; anything else returns
    // false with nothing changed.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0
        || section > 1)
        return false;
    m_headers[section] = value.toString();
    Q_EMIT headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

QVariant LookupTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
        return m_headers[section];
    return QVariant();
}

} // namespace orv::lookup
