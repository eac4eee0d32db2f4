#pragma once
// Column widths the user dragged, kept per list across sessions in the settings store:
// key "ListColumns", one value per list named by the list's objectName, holding
// "column:width" pairs separated by commas ("0:120,3:260").
#include <QHash>
#include <QString>

namespace orv::binding {

// The widths stored for `list`; parts that are not "column:width" with a width the list can
// use are skipped, so a damaged value costs its own widths only.
QHash<int, int> storedColumnWidths(const QString& list);
void storeColumnWidths(const QString& list, const QHash<int, int>& widths);

// The text form of the stored value, both ways (exposed for tests).
QHash<int, int> parseColumnWidths(const QString& text);
QString formatColumnWidths(const QHash<int, int>& widths);

} // namespace orv::binding
