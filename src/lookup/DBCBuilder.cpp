/*
 * Writes WDBC files from memory. Records live in one zero-filled byte vector, m_recordSize bytes
 * each, with field i stored little-endian at byte 4 * i. Strings are stored once in m_strings, and
 * m_offsets maps each text to its offset. bytes() puts the 20-byte header in front of both. A
 * record must be added with addRecord before any of its fields is set.
 */
#include "lookup/DBCBuilder.h"
#include <QSaveFile>
#include <QtEndian>
#include <cstring>

namespace orv::lookup {

// A record size of 0 means 4 bytes per field: 3 fields give 12 bytes. When the field count is also
// 0, the size becomes 4, so recordCount() never divides by zero.
DBCBuilder::DBCBuilder(quint32 fieldCount, quint32 recordSize)
    : m_fieldCount(fieldCount), m_recordSize(recordSize ? recordSize : fieldCount * 4)
{
    if (m_recordSize == 0)
        m_recordSize = 4;
    // The empty string is registered at offset 0 in advance, so stringOffset of an empty text
    // returns 0 and appends nothing.
    m_strings.append('\0');
    m_offsets.insert(QByteArray(), 0);
}

quint32 DBCBuilder::addRecord()
{
    const quint32 index = recordCount();
    m_records.resize(m_records.size() + m_recordSize, 0);
    return index;
}

void DBCBuilder::reserve(quint32 records)
{
    m_records.reserve(size_t(records) * m_recordSize);
}

void DBCBuilder::setUInt(quint32 record, quint32 field, quint32 value)
{
    // There is no bounds check: record must be below recordCount() and field * 4 + 4 must not
    // exceed the record size.
    qToLittleEndian<quint32>(value, m_records.data() + size_t(record) * m_recordSize + field * 4);
}

void DBCBuilder::setFloat(quint32 record, quint32 field, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    setUInt(record, field, bits);
}

quint32 DBCBuilder::stringOffset(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const auto it = m_offsets.constFind(utf8);
    if (it != m_offsets.cend())
        return *it;
    // The new offset is the current block length. After the initial NUL, "Ab" gets offset 1, the
    // block grows to 4 bytes, and the next new text starts at 4.
    const quint32 offset = quint32(m_strings.size());
    m_strings.append(utf8);
    m_strings.append('\0');
    m_offsets.insert(utf8, offset);
    return offset;
}

void DBCBuilder::setString(quint32 record, quint32 field, const QString& text)
{
    setUInt(record, field, stringOffset(text));
}

QByteArray DBCBuilder::bytes() const
{
    QByteArray out;
    // The header holds the magic, then the record count, field count, record size and string block
    // size, each as four little-endian bytes.
    out.reserve(20 + qsizetype(m_records.size()) + m_strings.size());
    char header[20];
    std::memcpy(header, "WDBC", 4);
    qToLittleEndian<quint32>(recordCount(), header + 4);
    qToLittleEndian<quint32>(m_fieldCount, header + 8);
    qToLittleEndian<quint32>(m_recordSize, header + 12);
    qToLittleEndian<quint32>(quint32(m_strings.size()), header + 16);
    out.append(header, 20);
    out.append(m_records.data(), qsizetype(m_records.size()));
    out.append(m_strings);
    return out;
}

bool DBCBuilder::write(const QString& path) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray b = bytes();
    // QSaveFile replaces the target only on commit(). A short write returns false before commit,
    // and the existing file is kept.
    return f.write(b) == b.size() && f.commit();
}

} // namespace orv::lookup
