/*
 * Turns the text of a numeric search filter into numbers and back into SQL text. parseFilterNumber
 * is the one parser: numberFilter, unsignedFilter and idFilter call it and write back
 * QString::number of what it returned. When it gives nullopt they throw through refuse with a
 * translated message. numberOr0 and entryButtonValue read editor texts leniently instead and
 * return 0 rather than throwing.
 */
#include "editors/kit/NumericFilter.h"
#include "base/OrvError.h"
#include "translate/Messages.h"
#include "translate/Translate.h"
#include <QStringList>
#include <cstdlib>

namespace orv::editors {

namespace {

[[noreturn]] void refuse(const QString& key, const QString& english, const QString& field, const QString& text)
{
    // The translated message's two %s are filled with the filter's name and the typed text, in
    // that order.
    throw OrvError(format(translate::sectionText(translate::SectionMain, key, english), {field, text}));
}

[[noreturn]] void notANumber(const QString& field, const QString& text)
{
    refuse(QStringLiteral("BadNumberFilter"), QStringLiteral("%s: \"%s\" is not a number."), field, text);
}

} // namespace

std::optional<qint64> parseFilterNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    // At most one leading sign is taken; "+" or "" leave nothing after it and give nullopt.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    if (i == t.size())
        return std::nullopt;
    // Only ASCII digits may follow, so texts like "1 2" or "0x1F" are refused here. toLongLong can
    // then fail only on overflow, such as twenty nines, which also gives nullopt.
    for (qsizetype j = i; j < t.size(); ++j)
        if (t[j] < QLatin1Char('0') || t[j] > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString numberFilter(const QString& field, const QString& text)
{
    const std::optional<qint64> v = parseFilterNumber(text);
    if (!v)
        notANumber(field, text);
    // Written back from the value, so " +007 " becomes "7".
    return QString::number(*v);
}

QString unsignedFilter(const QString& field, const QString& text)
{
    const std::optional<qint64> v = parseFilterNumber(text);
    // "-0" parses to 0 and passes.
    if (!v || *v < 0)
        refuse(QStringLiteral("BadUnsignedFilter"), QStringLiteral("%s: \"%s\" is not a number of 0 or more."), field,
               text);
    return QString::number(*v);
}

IdFilter idFilter(const QString& field, const QString& text)
{
    auto bad = [&] {
        refuse(QStringLiteral("BadIdFilter"),
               QStringLiteral("%s: \"%s\" is neither a number, a list of numbers (1,2,3) nor a range (1-9)."), field,
               text);
    };
    IdFilter f;
    // The text is split at its first '-': "10-20" is the range 10..20 and "3--5" the range 3..-5.
    // "-5-9" leaves an empty low end and is refused, so a range cannot begin below zero. The ends
    // are not put in order.
    const qsizetype minus = text.indexOf(QLatin1Char('-'));
    if (minus >= 0) {
        const std::optional<qint64> low = parseFilterNumber(text.left(minus));
        const std::optional<qint64> high = parseFilterNumber(text.mid(minus + 1));
        if (!low || !high)
            bad();
        f.isRange = true;
        f.low = QString::number(*low);
        f.high = QString::number(*high);
        return f;
    }
    QStringList numbers;
    // Every comma-separated part must be a number: "1, 2,3" gives "1,2,3", and the empty part
    // after a trailing comma is refused.
    for (const QString& part : text.split(QLatin1Char(','))) {
        const std::optional<qint64> v = parseFilterNumber(part);
        if (!v)
            bad();
        numbers << QString::number(*v);
    }
    f.list = numbers.join(QLatin1Char(','));
    return f;
}

qint64 numberOr0(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

int entryButtonValue(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // A text beyond int range gives 0.
    return ok ? std::abs(v) : 0;
}

} // namespace orv::editors
