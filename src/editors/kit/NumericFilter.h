#pragma once
// Numeric search filters as typed by the user: one number, a comma list or a "low-high" range.
// A filter is checked and written back from the numbers it holds, so only digits and signs
// reach the SQL text; a text that is not such a filter raises OrvError naming the filter.
#include <QString>
#include <optional>

namespace orv::editors {

// A decimal integer with an optional sign and surrounding blanks.
std::optional<qint64> parseFilterNumber(const QString& text);

// One number: the number as SQL text. `field` names the filter in the error.
QString numberFilter(const QString& field, const QString& text);
// One number that is not negative (flag masks).
QString unsignedFilter(const QString& field, const QString& text);

// An id filter: a text holding "-" is a range split at its first "-", otherwise a comma list.
struct IdFilter {
    bool isRange = false;
    QString low, high; // the range's ends
    QString list;      // the list, numbers joined by ","
};
IdFilter idFilter(const QString& field, const QString& text);

// An editor's text read as a whole number (blanks around it allowed); 0 when it is none.
qint64 numberOr0(const QString& text);
// The entry of an editor's entry side button: the text read as an integer, its absolute
// value (a game object's negative quester id names the same object); 0 when it is none.
int entryButtonValue(const QString& text);

} // namespace orv::editors
