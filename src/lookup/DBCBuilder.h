#pragma once
// Builds DBC files in memory: records of 4-byte fields and a string block that starts with the
// empty string at offset 0. Used to generate client data for tests, benchmarks and the fuzzing
// corpus, and handy to write small client-data files by hand.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace orv::lookup {

class DBCBuilder {
public:
    explicit DBCBuilder(quint32 fieldCount, quint32 recordSize = 0);

    quint32 fieldCount() const { return m_fieldCount; }
    quint32 recordCount() const { return quint32(m_records.size() / m_recordSize); }

    // Appends a record of zero fields; returns its index.
    quint32 addRecord();
    void reserve(quint32 records);
    void setUInt(quint32 record, quint32 field, quint32 value);
    void setInt(quint32 record, quint32 field, qint32 value) { setUInt(record, field, quint32(value)); }
    void setFloat(quint32 record, quint32 field, float value);
    // Stores the UTF-8 text in the string block (equal texts share one offset) and its offset
    // in the field.
    void setString(quint32 record, quint32 field, const QString& text);
    // Offset of a text in the string block, adding it when new.
    quint32 stringOffset(const QString& text);

    // The whole file.
    QByteArray bytes() const;
    bool write(const QString& path) const;

private:
    quint32 m_fieldCount;
    quint32 m_recordSize;
    std::vector<char> m_records;
    QByteArray m_strings;
    QHash<QByteArray, quint32> m_offsets;
};

} // namespace orv::lookup
