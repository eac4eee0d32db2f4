#pragma once
// The rows of a lookup list as an item model (column 0 the id, column 1 the text), with the
// searches the pickers make over them: the exact id, the first text containing a search mask,
// the name of a numeric id. Lower-cased texts are kept beside the rows so a search-mask
// keystroke over tens of thousands of rows costs one pass of substring tests.
#include "lookup/LookupList.h"
#include <QAbstractTableModel>
#include <QHash>
#include <vector>

namespace orv::lookup {

class LookupTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LookupTableModel(QObject* parent = nullptr);

    void setHeaders(const QString& idHeader, const QString& textHeader);
    void setRows(LookupRows rows);
    void clear() { setRows({}); }
    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    const QString& idAt(int row) const { return m_entries[size_t(row)].id; }
    const QString& textAt(int row) const { return m_entries[size_t(row)].text; }
    LookupRows rows() const;

    // First row whose id text equals `id` exactly; -1 when none.
    int findId(const QString& id) const;
    // First row, from the top, whose lower-cased text contains the lower-cased mask; -1 when
    // none or when the mask is empty.
    int findByMask(const QString& mask) const;
    // Text of the first row whose id, read as a number, equals `id`; empty when none.
    QString textOfId(qint64 id) const;

    // Sorts by column 0 (CompareById) or 1 (CompareByText); `direction` negative: descending.
    void sortRows(int column, int direction);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The caption of column 0 or 1 (a translation).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    struct Entry {
        QString id;
        QString text;
        QString lower; // text lower-cased, for the search mask
        qint64 number; // id as a number (0 when not a number), for sorting and name lookups
    };
    std::vector<Entry> m_entries;
    QString m_headers[2];
    mutable QHash<qint64, int> m_byNumber; // id number -> first row, built on first use
    mutable bool m_byNumberValid = false;
};

} // namespace orv::lookup
