#include "app/HeadlessOptions.h"
#include "app/OrvError.h"

namespace orv::app {

std::optional<settings::SqlSyntaxStyle> sqlStyleNamed(const QString& name)
{
    if (name == QLatin1String("replace"))
        return settings::SqlSyntaxStyle::Replace;
    if (name == QLatin1String("delete-insert"))
        return settings::SqlSyntaxStyle::DeleteInsert;
    if (name == QLatin1String("update"))
        return settings::SqlSyntaxStyle::Update;
    return std::nullopt;
}

std::optional<HeadlessOptions> parseHeadlessOptions(const QStringList& arguments)
{
    HeadlessOptions o;
    bool open = false;
    auto value = [&](qsizetype& i, const QString& option) {
        if (i + 1 >= arguments.size())
            throw OrvError(QStringLiteral("%1 needs a value.").arg(option));
        return arguments.at(++i);
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--open")) {
            const QString v = value(i, a);
            const qsizetype colon = v.indexOf(QLatin1Char(':'));
            if (colon <= 0 || colon + 1 >= v.size())
                throw OrvError(QStringLiteral("--open needs KIND:KEY, not \"%1\".").arg(v));
            o.kind = v.left(colon);
            o.key = v.mid(colon + 1);
            open = true;
        } else if (a == QLatin1String("--screenshots")) {
            o.screenshotDir = value(i, a);
        } else if (a == QLatin1String("--script")) {
            const QString style = value(i, a);
            o.scriptStyle = sqlStyleNamed(style);
            if (!o.scriptStyle)
                throw OrvError(QStringLiteral("--script needs a style replace, delete-insert or update, not \"%1\".").arg(style));
            o.scriptFile = value(i, a);
        }
    }
    if (!open) {
        if (!o.screenshotDir.isEmpty() || o.scriptStyle)
            throw OrvError(QStringLiteral("--screenshots and --script need --open KIND:KEY."));
        return std::nullopt;
    }
    return o;
}

QString screenshotFileName(const QString& kind, const QString& key, const QString& tab)
{
    QString safeKey = key;
    for (QChar& c : safeKey)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return QStringLiteral("%1-%2-%3.png").arg(kind, safeKey, tab);
}

} // namespace orv::app
