/*
 * Converts one list's column widths between a column-to-width hash and its stored text, and reads
 * or writes that text in the settings store with the list's name as the value name. Parsing keeps
 * each valid pair on its own, and formatting sorts by column, so equal widths always give equal
 * text.
 */
#include "binding/ui/ColumnWidths.h"
#include "settings/SettingsStore.h"
#include <QStringList>
#include <algorithm>

namespace orv::binding {

namespace {

const QString kKey = QStringLiteral("ListColumns");
constexpr int kMinWidth = 8;
constexpr int kMaxWidth = 4000;
constexpr int kMaxColumns = 512;

} // namespace

QHash<int, int> parseColumnWidths(const QString& text)
{
    QHash<int, int> widths;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList pair = part.trimmed().split(QLatin1Char(':'));
        if (pair.size() != 2)
            continue;
        bool okColumn = false;
        bool okWidth = false;
        const int column = pair.at(0).toInt(&okColumn);
        const int width = pair.at(1).toInt(&okWidth);
        // A pair outside the limits, such as "600:50" (column too high) or "2:3" (width below 8),
        // is dropped and its neighbours are kept; a repeated column keeps the later width.
        if (okColumn && okWidth && column >= 0 && column < kMaxColumns && width >= kMinWidth && width <= kMaxWidth)
            widths.insert(column, width);
    }
    return widths;
}

QString formatColumnWidths(const QHash<int, int>& widths)
{
    QList<int> columns = widths.keys();
    std::sort(columns.begin(), columns.end());
    QStringList parts;
    for (int c : columns)
        parts << QStringLiteral("%1:%2").arg(c).arg(widths.value(c));
    return parts.join(QLatin1Char(','));
}

QHash<int, int> storedColumnWidths(const QString& list)
{
    // A list without a name has no value of its own: nothing is read here, and storeColumnWidths
    // writes nothing.
    if (list.isEmpty())
        return {};
    return parseColumnWidths(settings::store().readString(kKey, list).value_or(QString()));
}

void storeColumnWidths(const QString& list, const QHash<int, int>& widths)
{
    if (!list.isEmpty())
        settings::store().writeString(kKey, list, formatColumnWidths(widths));
}

} // namespace orv::binding
