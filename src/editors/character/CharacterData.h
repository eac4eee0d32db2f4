#pragma once
// A player character's update-field data (the `data` column of `characters`): decimal numbers
// separated by single spaces, value i being update field i, as the 2.2.3 to 2.4.3 servers
// write them (1436 fields, the text ending in a space).
//
// Splitting and joining never change what the user did not edit: a string with another number
// of values keeps exactly its values (no value dropped, none added), and a value that is not
// a 32-bit number is kept as it stands and named in the problems, so the editor can say so
// and refuse to write it back.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace orv::character {

// The number of update fields of a player character of this server generation.
inline constexpr int kPlayerFieldCount = 1436;

// The named update fields as (index, name), in ascending index order; an index with several
// names lists them in order, the last one being the name shown.
const QList<std::pair<int, QString>>& fieldNameTable();
// The name shown for update field `index` (the last of its names); empty for an unnamed one.
QString fieldName(int index);

struct DataField {
    QString name;  // the field's name, or empty
    QString value; // the value as it stands in the string
};

struct SplitData {
    QList<DataField> fields; // one per value, in order
    QStringList problems;    // empty when the string is a well-formed, complete data string
};

// The values of a data string (runs of spaces separate them, the trailing space is no value),
// each labelled with its field's name, and what is wrong with the string: another number of
// values than kPlayerFieldCount, values that are not numbers or not 32-bit.
SplitData splitData(const QString& text);

// Why a value cannot stand in a data string (not a decimal number, or outside the 32-bit
// range, -2147483648 to 4294967295); empty when it can.
QString valueProblem(const QString& value);

// The data string of the values: each followed by one space. A value that cannot stand in a
// data string raises OrvError naming its field (index and name).
QString joinData(const QStringList& values);

} // namespace orv::character
