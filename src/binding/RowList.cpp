/*
 * Keeps a fixed-column list of text rows packed as UTF-8 blocks, carved out of one-megabyte
 * chunks, and turns a cell into a QString only when it is read. storeRow lays out a block (cell
 * count with a width flag, the end offset of each cell, then the bytes), at() hands the block back
 * by row index, and cell() slices it through cellEnd and cellData. Every change to the rows is
 * reported to the observer, if there is one, as a pair of notices around the change. The blocks
 * stay valid until releaseRows frees all chunks at once.
 */
#include "binding/RowList.h"
#include "base/OrvError.h"
#include <algorithm>
#include <cmath>
#include <numeric>
#include "binding/BindingTexts.h"
#include "db/Query.h"
#include <algorithm>
#include <cstring>

namespace orv::binding {

namespace {

// Chunk size of one mebibyte; a larger block gets a chunk of its own size.
constexpr size_t kChunkSize = size_t(1) << 20;
// Top bit of a block's first word: set when the cell ends are stored as 32-bit values instead of
// 16-bit ones.
constexpr quint32 kWide = 0x80000000u;

// Blocks start at any byte offset, because allocate does not align them, so values are read with
// memcpy rather than through a cast pointer.
inline quint32 readU32(const char* p)
{
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline quint16 readU16(const char* p)
{
    quint16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Where cell `i` of a row block ends, counted from the start of the cell bytes.
inline quint32 cellEnd(const char* block, quint32 header, quint32 i)
{
    // Ends are cumulative: cell i ends where cell i+1 begins, so cell i spans from cellEnd(i-1),
    // or 0 for the first cell, up to cellEnd(i).
    return (header & kWide) ? readU32(block + 4 + 4 * i) : readU16(block + 4 + 2 * i);
}

inline quint32 cellCountOf(const char* block)
{
    return readU32(block) & ~kWide;
}

inline const char* cellData(const char* block, quint32 header)
{
    const quint32 n = header & ~kWide;
    // Skips the 4-byte count word and the table of n ends, each 2 or 4 bytes wide depending on the
    // flag.
    return block + 4 + ((header & kWide) ? 4 : 2) * n;
}

} // namespace

RowList::RowList(int columnCount) : m_columns(columnCount)
{
    // Holds one caption per column from the start, so setCaptions can index every column.
    for (int i = 0; i < m_columns; ++i)
        m_captions << QString();
}

QString RowList::caption(int column) const
{
    return column >= 0 && column < m_captions.size() ? m_captions.at(column) : QString();
}

void RowList::setCaptions(const QStringList& names)
{
    for (int i = 0; i < m_columns; ++i)
        m_captions[i] = i < names.size() ? names.at(i) : QString();
    if (m_observer)
        m_observer->captionsChanged();
}

char* RowList::allocate(size_t bytes)
{
    // A request that does not fit what is left opens a new chunk, and the tail of the old one goes
    // unused; a block is never split across chunks.
    if (bytes > m_chunkLeft) {
        const size_t size = std::max(bytes, kChunkSize);
        m_chunks.emplace_back(new char[size]);
        m_chunkNext = m_chunks.back().get();
        m_chunkLeft = size;
    }
    char* p = m_chunkNext;
    m_chunkNext += bytes;
    m_chunkLeft -= bytes;
    return p;
}

// Example: cells "a", "bc", "" hold 3 bytes, so the ends stay 16-bit; the header is 4 + 2*3 = 10
// bytes, the ends are 1, 3, 3 and the block is 13 bytes.
const char* RowList::storeRow(const Cell* cells, quint32 count)
{
    size_t data = 0;
    for (quint32 i = 0; i < count; ++i)
        data += cells[i].size;
    // Once the sum of the cell sizes passes 65535, the 16-bit ends can no longer hold it, and
    // every end switches to 32 bits.
    const bool wide = data > 0xFFFF;
    const size_t header = 4 + (wide ? 4 : 2) * size_t(count);
    char* block = allocate(header + data);
    const quint32 word = count | (wide ? kWide : 0);
    std::memcpy(block, &word, 4);
    char* out = block + header;
    quint32 end = 0;
    for (quint32 i = 0; i < count; ++i) {
        // A null or empty cell copies nothing, so a NULL field is stored as the empty text.
        if (cells[i].size)
            std::memcpy(out + end, cells[i].data, cells[i].size);
        end += cells[i].size;
        if (wide) {
            std::memcpy(block + 4 + 4 * i, &end, 4);
        } else {
            const quint16 e16 = quint16(end);
            std::memcpy(block + 4 + 2 * i, &e16, 2);
        }
    }
    return block;
}

const char* RowList::storeRow(const QStringList& cells)
{
    // Holds the UTF-8 buffers until storeRow has copied them, because the Cell entries only point
    // into these buffers.
    std::vector<QByteArray> utf8;
    utf8.reserve(size_t(cells.size()));
    std::vector<Cell> parts;
    parts.reserve(size_t(cells.size()));
    for (const QString& c : cells) {
        utf8.push_back(c.toUtf8());
        parts.push_back({utf8.back().constData(), quint32(utf8.back().size())});
    }
    return storeRow(parts.data(), quint32(parts.size()));
}

const char* RowList::at(int row) const
{
    if (row < 0 || row >= rowCount())
        throw OrvError(QStringLiteral("List index out of bounds (%1)").arg(row));
    return m_rows[size_t(row)];
}

int RowList::cellCount(int row) const
{
    return int(cellCountOf(at(row)));
}

QString RowList::cell(int row, int column) const
{
    const char* block = at(row);
    const quint32 header = readU32(block);
    // A column past the row's own cell count reads as the empty text rather than throwing; only a
    // bad row index throws, inside at().
    if (column < 0 || quint32(column) >= (header & ~kWide))
        return QString();
    const quint32 begin = column == 0 ? 0 : cellEnd(block, header, quint32(column) - 1);
    const quint32 end = cellEnd(block, header, quint32(column));
    return QString::fromUtf8(cellData(block, header) + begin, qsizetype(end - begin));
}

QStringList RowList::row(int row) const
{
    QStringList out;
    const int n = cellCount(row);
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << cell(row, i);
    return out;
}

void RowList::appendRow(const QStringList& cells)
{
    const int first = rowCount();
    if (m_observer)
        m_observer->rowsAboutToBeAppended(first, first);
    m_rows.push_back(storeRow(cells));
    if (m_observer)
        m_observer->rowsAppended();
}

void RowList::setCells(int row, const QStringList& cells)
{
    // Reading the row first goes through at(), so an index out of range throws before m_rows is
    // touched; the row then gets a new block.
    QStringList all = this->row(row);
    while (all.size() < cells.size())
        all << QString();
    for (int i = 0; i < cells.size(); ++i)
        all[i] = cells.at(i);
    m_rows[size_t(row)] = storeRow(all);
    if (m_observer)
        m_observer->rowChanged(row);
}

void RowList::removeRow(int row)
{
    // Checks the index, throwing if it is out of range, before the observer hears of a removal.
    at(row);
    if (m_observer)
        m_observer->rowAboutToBeRemoved(row);
    m_rows.erase(m_rows.begin() + row);
    // The current row follows the removal: it is cleared when it is the removed row, and moves up
    // one when it lies below it.
    if (m_current == row)
        m_current = -1;
    else if (m_current > row)
        --m_current;
    if (m_observer)
        m_observer->rowRemoved();
}

void RowList::releaseRows()
{
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_chunks.clear();
    m_chunkLeft = 0;
    m_chunkNext = nullptr;
    m_current = -1;
}

void RowList::clear()
{
    if (m_observer)
        m_observer->rowListAboutToReset();
    releaseRows();
    if (m_observer)
        m_observer->rowListReset();
}

// A column with only empty cells, or with no rows, counts as numeric.
bool RowList::isNumericColumn(int column) const
{
    for (int r = 0; r < rowCount(); ++r) {
        const QString c = cell(r, column);
        if (c.isEmpty())
            continue;
        bool ok = false;
        const double v = c.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return false;
    }
    return true;
}

void RowList::sortByColumn(int column, bool ascending)
{
    const int n = rowCount();
    if (n < 2 || column < 0 || column >= m_columns)
        return;
    struct Key {
        bool empty = false;
        bool isInt = false;
        qint64 i = 0;
        double d = 0;
        QString text;
    };
    const bool numeric = isNumericColumn(column);
    std::vector<Key> keys(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        Key& k = keys[size_t(r)];
        k.text = cell(r, column);
        k.empty = k.text.isEmpty();
        // isInt is set only when the whole text reads as a 64-bit integer; "2.5" leaves it false
        // and compares as a double.
        if (numeric && !k.empty) {
            k.i = k.text.toLongLong(&k.isInt);
            k.d = k.text.toDouble();
        }
    }
    // Whole numbers compare exactly (ids beyond 2^53 included); others as doubles.
    auto less = [numeric](const Key& a, const Key& b) {
        // Empty cells come before any filled cell; two empty cells are equal, which keeps their
        // order in the stable sort.
        if (a.empty || b.empty)
            return a.empty && !b.empty;
        if (!numeric)
            return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
        if (a.isInt && b.isInt)
            return a.i < b.i;
        return a.d < b.d;
    };
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Descending swaps the arguments instead of negating, so the empty cells move to the end
        // and ties stay stable.
        return ascending ? less(keys[size_t(a)], keys[size_t(b)]) : less(keys[size_t(b)], keys[size_t(a)]);
    });

    if (m_observer)
        m_observer->rowListAboutToReset();
    std::vector<const char*> sorted(static_cast<size_t>(n));
    int current = -1;
    for (int i = 0; i < n; ++i) {
        sorted[size_t(i)] = m_rows[size_t(order[size_t(i)])];
        // Finds the new index of the current row, so it stays on the same row after the sort.
        if (order[size_t(i)] == m_current)
            current = i;
    }
    m_rows.swap(sorted);
    m_current = current;
    if (m_observer)
        m_observer->rowListReset();
}

void RowList::setCurrentRow(int row)
{
    m_current = row >= 0 && row < rowCount() ? row : -1;
}

void RowList::appendRows(db::Query& query, bool notify)
{
    const int fields = query.fieldCount();
    if (fields > m_columns)
        throw OrvError(texts::tooManyFields(fields, m_columns));
    const quint64 expected = query.rowCount();
    if (expected == 0)
        return;
    const int first = rowCount();
    // The announced range comes from the result's row count, which is reported before any row is
    // read.
    if (notify && m_observer)
        m_observer->rowsAboutToBeAppended(first, first + int(expected) - 1);
    m_rows.reserve(m_rows.size() + size_t(expected));
    std::vector<Cell> cells(static_cast<size_t>(fields));
    while (query.next()) {
        for (int i = 0; i < fields; ++i) {
            unsigned long len = 0;
            const char* p = query.raw(i, &len);
            // A null pointer from raw() marks a NULL field; it is stored with size 0.
            cells[size_t(i)] = {p, p ? quint32(len) : 0u};
        }
        m_rows.push_back(storeRow(cells.data(), quint32(fields)));
    }
    if (notify && m_observer)
        m_observer->rowsAppended();
    // Runs only when the result has rows, because of the early return above, and this call also
    // notifies the observer.
    setCaptions(query.fieldNames());
}

void RowList::fillFromQuery(db::Query& query)
{
    if (m_observer)
        m_observer->rowListAboutToReset();
    releaseRows();
    try {
        appendRows(query, false);
    } catch (...) {
        if (m_observer)
            m_observer->rowListReset();
        throw;
    }
    if (m_observer)
        m_observer->rowListReset();
}

void RowList::appendFromQuery(db::Query& query)
{
    appendRows(query, true);
}

void fillListFromQuery(db::Connection& conn, const QString& statement, RowList& list)
{
    // The rows go before the statement runs, so a failing statement leaves an empty list.
    list.clear();
    db::Query q(conn, statement);
    list.fillFromQuery(q);
}

void appendListFromQuery(db::Connection& conn, const QString& statement, RowList& list)
{
    db::Query q(conn, statement);
    list.appendFromQuery(q);
}

} // namespace orv::binding
