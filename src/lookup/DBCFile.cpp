#include "lookup/DBCFile.h"
#include "base/OrvError.h"
#include "lookup/LookupSettings.h"
#include <QFile>
#include <QtEndian>
#include <cstring>

namespace orv::lookup {

namespace {

constexpr quint32 kMagic = 0x43424457; // "WDBC"
constexpr qint64 kHeaderSize = 20;

quint32 readLe32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

} // namespace

QString TDBCFile::incorrectFieldText()
{
    return QStringLiteral("Incorrect field number");
}

QString TDBCFile::notDbcText(const QString& path)
{
    return QStringLiteral("%1 is not a DBC file").arg(path);
}

void TDBCFile::Close()
{
    m_data = QByteArray();
    m_recordSize = m_recordCount = m_fieldCount = m_stringSize = 0;
    m_stringBlock = 0;
    m_record = nullptr;
}

bool TDBCFile::Open(const QString& path)
{
    Close();
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Cannot open file %1: %2").arg(path, file.errorString());
        return false;
    }
    const qint64 fileSize = file.size();
    char header[kHeaderSize];
    if (fileSize < kHeaderSize || file.read(header, kHeaderSize) != kHeaderSize || readLe32(header) != kMagic) {
        m_error = notDbcText(path);
        return false;
    }
    const quint32 recordCount = readLe32(header + 4);
    const quint32 fieldCount = readLe32(header + 8);
    const quint32 recordSize = readLe32(header + 12);
    const quint32 stringSize = readLe32(header + 16);

    // Everything in 64 bits: 4 * field count and record count * record size cannot overflow
    // there, and the records plus the string block must fit what the file really holds.
    const quint64 available = quint64(fileSize - kHeaderSize);
    // Records need at least one field (every record has its id in field 0), so the record
    // count is bounded by the bytes really present.
    const bool fits = quint64(recordSize) >= 4ull * fieldCount && (recordCount == 0 || fieldCount > 0)
        && (recordSize == 0 || recordCount <= available / recordSize)
        && quint64(stringSize) <= available - quint64(recordCount) * recordSize;
    if (!fits) {
        m_error = notDbcText(path);
        return false;
    }
    const qint64 body = qint64(quint64(recordCount) * recordSize + stringSize);

    QByteArray data(body + 1, Qt::Uninitialized);
    if (file.read(data.data(), body) != body) {
        m_error = QStringLiteral("Cannot read file %1: %2").arg(path, file.errorString());
        return false;
    }
    data[body] = '\0';

    m_data = std::move(data);
    m_recordCount = recordCount;
    m_fieldCount = fieldCount;
    m_recordSize = recordSize;
    m_stringSize = stringSize;
    m_stringBlock = qsizetype(quint64(recordCount) * recordSize);
    return true;
}

void TDBCFile::SetRecord(quint32 index)
{
    if (index >= m_recordCount)
        throw OrvError(QStringLiteral("Incorrect record number"));
    m_record = m_data.constData() + qsizetype(quint64(index) * m_recordSize);
}

quint32 TDBCFile::GetFieldOffset(quint32 field) const
{
    return field < m_fieldCount ? field * 4 : 0;
}

quint32 TDBCFile::GetUInt(quint32 field) const
{
    if (field >= m_fieldCount || !m_record)
        throw OrvError(incorrectFieldText());
    return readLe32(m_record + field * 4);
}

float TDBCFile::GetFloat(quint32 field) const
{
    const quint32 bits = GetUInt(field);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

const char* TDBCFile::stringAt(quint64 column) const
{
    if (column >= m_fieldCount || !m_record)
        throw OrvError(incorrectFieldText());
    const quint32 offset = readLe32(m_record + column * 4);
    if (offset >= m_stringSize)
        throw OrvError(incorrectFieldText());
    // The string block is followed by a zero byte, so every string ends inside the buffer.
    return m_data.constData() + m_stringBlock + offset;
}

const char* TDBCFile::GetStringPtr(quint32 column)
{
    const quint32 locale = dbcLocaleIndex();
    if (!m_localized)
        return stringAt(column);
    if (locale < kDbcLocaleCount)
        return stringAt(quint64(column) + locale);
    // Automatic detection: the first locale column holding text decides.
    const char* s = nullptr;
    for (quint32 i = 0; i < kDbcLocaleCount; ++i) {
        s = stringAt(quint64(column) + i);
        if (*s != '\0') {
            setDbcLocaleIndex(i);
            return s;
        }
    }
    return s;
}

QString TDBCFile::GetString(quint32 column)
{
    return QString::fromUtf8(GetStringPtr(column));
}

} // namespace orv::lookup
