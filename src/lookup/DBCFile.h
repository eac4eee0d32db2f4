#pragma once
// TDBCFile: reader of the game client's DBC files.
//
// Layout (little-endian): "WDBC", record count, field count, record size, string block size,
// then the records (4-byte fields, field i at byte 4 * i of its record) and the string block
// (NUL-terminated UTF-8 strings addressed by byte offset).
//
// The file is outside data and may be damaged or hostile: Open() compares the header with the
// real size of the file before anything is allocated and refuses a file whose records and
// string block do not fit it, or whose records have no field ("not a DBC file"); every field
// and string access is checked, so no read ever leaves the buffer.
#include <QByteArray>
#include <QString>

namespace orv::lookup {

class TDBCFile {
public:
    TDBCFile() = default;
    TDBCFile(const TDBCFile&) = delete;
    TDBCFile& operator=(const TDBCFile&) = delete;

    // Reads the whole file into memory (one read); frees what was held before. False when the
    // file cannot be read or is not a DBC file; lastError() tells which.
    bool Open(const QString& path);
    void Close();
    bool isOpen() const { return !m_data.isEmpty(); }
    const QString& lastError() const { return m_error; }

    quint32 RecordSize() const { return m_recordSize; }
    quint32 RecordCount() const { return m_recordCount; }
    quint32 FieldCount() const { return m_fieldCount; }
    quint32 StringSize() const { return m_stringSize; }

    // Makes a record current. An index outside the file throws OrvError.
    void SetRecord(quint32 index);
    // Byte offset of a field in its record (4 * field), or 0 when the field does not exist.
    quint32 GetFieldOffset(quint32 field) const;

    // A field of the current record. A field not below the field count, or no current record,
    // throws OrvError("Incorrect field number").
    quint32 GetUInt(quint32 field) const;
    float GetFloat(quint32 field) const;

    // The NUL-terminated string of a string column of the current record, with the locale
    // rule: a localized file reads column + locale index (0..15); with automatic detection
    // (index 16 or more) the first of the 16 locale columns holding a non-empty string wins and
    // its index becomes the locale index of the program. A column beyond the field count or
    // an offset beyond the string block throws OrvError("Incorrect field number").
    const char* GetStringPtr(quint32 column);
    // The same decoded from UTF-8.
    QString GetString(quint32 column);

    // Localized files read their string columns at column + locale; set to false for files
    // whose text columns are not localized.
    bool localized() const { return m_localized; }
    void setLocalized(bool on) { m_localized = on; }

    // The texts of the errors.
    static QString incorrectFieldText();
    static QString notDbcText(const QString& path);

private:
    const char* stringAt(quint64 column) const;

    QByteArray m_data; // records, string block, one extra zero byte
    quint32 m_recordSize = 0;
    quint32 m_recordCount = 0;
    quint32 m_fieldCount = 0;
    quint32 m_stringSize = 0;
    qsizetype m_stringBlock = 0; // position of the string block in m_data
    const char* m_record = nullptr;
    bool m_localized = true;
    QString m_error;
};

} // namespace orv::lookup
