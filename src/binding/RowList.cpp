#include "binding/RowList.h"
#include "app/OrvError.h"
#include "binding/BindingTexts.h"
#include "db/Query.h"
#include <cstring>

namespace orv::binding {

namespace {

inline quint32 readU32(const char* p)
{
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void writeU32(char* p, quint32 v)
{
    std::memcpy(p, &v, sizeof v);
}

} // namespace

RowList::RowList(int columnCount) : m_columns(columnCount)
{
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

RowList::Row RowList::makeRow(const QStringList& cells)
{
    const quint32 n = quint32(cells.size());
    QList<QByteArray> utf8;
    utf8.reserve(cells.size());
    qsizetype bytes = 0;
    for (const QString& c : cells) {
        utf8.append(c.toUtf8());
        bytes += utf8.constLast().size();
    }
    const qsizetype header = qsizetype(sizeof(quint32)) * (n + 1);
    Row r;
    r.block.resize(header + bytes);
    char* p = r.block.data();
    writeU32(p, n);
    quint32 end = 0;
    char* out = p + header;
    for (quint32 i = 0; i < n; ++i) {
        const QByteArray& b = utf8.at(i);
        std::memcpy(out + end, b.constData(), size_t(b.size()));
        end += quint32(b.size());
        writeU32(p + sizeof(quint32) * (i + 1), end);
    }
    return r;
}

int RowList::rowCells(const Row& r)
{
    return int(readU32(r.block.constData()));
}

const RowList::Row& RowList::at(int row) const
{
    if (row < 0 || row >= rowCount())
        throw OrvError(QStringLiteral("List index out of bounds (%1)").arg(row));
    return m_rows[size_t(row)];
}

int RowList::cellCount(int row) const
{
    return rowCells(at(row));
}

QString RowList::cell(int row, int column) const
{
    const Row& r = at(row);
    const char* p = r.block.constData();
    const quint32 n = readU32(p);
    if (column < 0 || quint32(column) >= n)
        return QString();
    const quint32 begin = column == 0 ? 0 : readU32(p + sizeof(quint32) * quint32(column));
    const quint32 end = readU32(p + sizeof(quint32) * (quint32(column) + 1));
    const char* data = p + sizeof(quint32) * (n + 1);
    return QString::fromUtf8(data + begin, qsizetype(end - begin));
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
    m_rows.push_back(makeRow(cells));
    if (m_observer)
        m_observer->rowsAppended();
}

void RowList::setCells(int row, const QStringList& cells)
{
    QStringList all = this->row(row);
    while (all.size() < cells.size())
        all << QString();
    for (int i = 0; i < cells.size(); ++i)
        all[i] = cells.at(i);
    m_rows[size_t(row)] = makeRow(all);
    if (m_observer)
        m_observer->rowChanged(row);
}

void RowList::removeRow(int row)
{
    at(row);
    if (m_observer)
        m_observer->rowAboutToBeRemoved(row);
    m_rows.erase(m_rows.begin() + row);
    if (m_current == row)
        m_current = -1;
    else if (m_current > row)
        --m_current;
    if (m_observer)
        m_observer->rowRemoved();
}

void RowList::clear()
{
    if (m_observer)
        m_observer->rowListAboutToReset();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_current = -1;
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
    if (notify && m_observer)
        m_observer->rowsAboutToBeAppended(first, first + int(expected) - 1);
    m_rows.reserve(m_rows.size() + size_t(expected));
    const qsizetype header = qsizetype(sizeof(quint32)) * (fields + 1);
    std::vector<unsigned long> lengths(static_cast<size_t>(fields));
    std::vector<const char*> values(static_cast<size_t>(fields));
    while (query.next()) {
        qsizetype bytes = 0;
        for (int i = 0; i < fields; ++i) {
            values[size_t(i)] = query.raw(i, &lengths[size_t(i)]);
            if (!values[size_t(i)])
                lengths[size_t(i)] = 0;
            bytes += qsizetype(lengths[size_t(i)]);
        }
        Row r;
        r.block.resize(header + bytes);
        char* p = r.block.data();
        writeU32(p, quint32(fields));
        char* out = p + header;
        quint32 end = 0;
        for (int i = 0; i < fields; ++i) {
            const unsigned long len = lengths[size_t(i)];
            if (len)
                std::memcpy(out + end, values[size_t(i)], len);
            end += quint32(len);
            writeU32(p + sizeof(quint32) * quint32(i + 1), end);
        }
        m_rows.push_back(std::move(r));
    }
    if (notify && m_observer)
        m_observer->rowsAppended();
    setCaptions(query.fieldNames());
}

void RowList::fillFromQuery(db::Query& query)
{
    if (m_observer)
        m_observer->rowListAboutToReset();
    m_rows.clear();
    m_current = -1;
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
