#pragma once
// A row list: the rows of a row-list editor page (loot, vendor, spawns, ...) or a search
// result, held as text cells without any widget. Cell 0 is the row's caption, cells 1.. its
// sub-items. The list has a fixed number of columns with captions; a view (RowListModel in
// binding/ui) follows it through the observer.
//
// Rows keep their cells as UTF-8 in one compact block per row, carved from large chunks, so
// filling hundreds of thousands of rows from a query costs no allocation per row or cell and
// no text conversion; a cell becomes a QString only when it is read.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace orv::db {
class Connection;
class Query;
} // namespace orv::db

namespace orv::binding {

class RowListObserver {
public:
    virtual ~RowListObserver() = default;
    virtual void rowListAboutToReset() = 0;
    virtual void rowListReset() = 0;
    virtual void rowsAboutToBeAppended(int first, int last) = 0;
    virtual void rowsAppended() = 0;
    virtual void rowChanged(int row) = 0;
    virtual void rowAboutToBeRemoved(int row) = 0;
    virtual void rowRemoved() = 0;
    virtual void captionsChanged() = 0;
};

class RowList {
public:
    explicit RowList(int columnCount = 10);
    RowList(const RowList&) = delete;
    RowList& operator=(const RowList&) = delete;

    int columnCount() const { return m_columns; }
    QString caption(int column) const;
    const QStringList& captions() const { return m_captions; }
    // Empties every caption, then gives column i the i-th of `names` (names beyond the
    // column count are ignored).
    void setCaptions(const QStringList& names);

    int rowCount() const { return int(m_rows.size()); }
    // Number of cells the row holds (caption included).
    int cellCount(int row) const;
    // Cell `column` of the row; the empty text beyond the row's cells.
    QString cell(int row, int column) const;
    QStringList row(int row) const;

    void appendRow(const QStringList& cells);
    // Overwrites the row's first cells.size() cells; a row with fewer cells is extended.
    void setCells(int row, const QStringList& cells);
    void removeRow(int row);
    void clear();

    // The selected row, -1 when none. The view keeps it in step with its selection.
    // Orders the rows by the cells of one column, ascending or descending; rows with equal
    // cells keep their order. A column compares as numbers when every cell of it that is not
    // empty reads as a finite number ("2" before "10"), otherwise as text ignoring case; empty
    // cells come first in ascending order. The current row stays on the same row.
    void sortByColumn(int column, bool ascending);
    bool isNumericColumn(int column) const;

    int currentRow() const { return m_current; }
    void setCurrentRow(int row);

    void setObserver(RowListObserver* observer) { m_observer = observer; }

    // While one lives, rows appended, changed or removed reach the observer as one reset when
    // it ends (also when the work throws) instead of one notice per row: a view following
    // thousands of rows one by one lays itself out again per row.
    class Bulk {
    public:
        explicit Bulk(RowList& list) : m_list(list), m_observer(list.m_observer)
        {
            if (m_observer)
                m_observer->rowListAboutToReset();
            m_list.m_observer = nullptr;
        }
        ~Bulk()
        {
            m_list.m_observer = m_observer;
            if (m_observer)
                m_observer->rowListReset();
        }
        Bulk(const Bulk&) = delete;
        Bulk& operator=(const Bulk&) = delete;

    private:
        RowList& m_list;
        RowListObserver* m_observer;
    };

    // FillListFromQuery's rows: removes every row, then appends every row of the result
    // (NULL as the empty text) and takes the field names as column captions when there is at
    // least one row. A result with more fields than the list has columns is refused before
    // any row is read.
    void fillFromQuery(db::Query& query);
    // AppendListFromQuery's rows: appends without removing, captions as above.
    void appendFromQuery(db::Query& query);

private:
    // Rows live in large chunks of memory, one block per row:
    //   [quint32 cell count, top bit set when the ends are 32-bit][end of each cell, 16- or
    //   32-bit][cell bytes]
    // A changed row gets a new block; the old one is given back when the list is cleared.
    struct Cell {
        const char* data;
        quint32 size;
    };
    const char* storeRow(const Cell* cells, quint32 count);
    const char* storeRow(const QStringList& cells);
    char* allocate(size_t bytes);
    const char* at(int row) const;
    void appendRows(db::Query& query, bool notify);
    void releaseRows();

    int m_columns;
    QStringList m_captions;
    std::vector<const char*> m_rows;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    size_t m_chunkLeft = 0;
    char* m_chunkNext = nullptr;
    int m_current = -1;
    RowListObserver* m_observer = nullptr;
};

// FillListFromQuery: runs the statement on the connection and shows its rows in the list.
void fillListFromQuery(db::Connection& conn, const QString& statement, RowList& list);
// AppendListFromQuery: runs the statement and appends its rows.
void appendListFromQuery(db::Connection& conn, const QString& statement, RowList& list);

} // namespace orv::binding
