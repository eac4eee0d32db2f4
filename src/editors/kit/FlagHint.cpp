/*
 * Hex hint of a flags value: 255 becomes "FF", padded to "000000FF" and split into "0x0000
 * 0x00FF"; -1 becomes sixteen F digits in four groups.
 */
#include "editors/kit/FlagHint.h"
#include <QStringList>

namespace orv::editors {

QString flagHint(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return QString();
    QString hex = QString::number(quint64(v), 16).toUpper();
    const qsizetype digits = std::max<qsizetype>(8, (hex.size() + 3) / 4 * 4);
    hex = hex.rightJustified(digits, QLatin1Char('0'));
    QStringList groups;
    for (qsizetype i = 0; i < hex.size(); i += 4)
        groups << QStringLiteral("0x") + hex.mid(i, 4);
    return groups.join(QLatin1Char(' '));
}

} // namespace orv::editors
