/*
 * Picks the headless options out of the program's arguments and passes everything else through,
 * with args[0] kept first, for the general parser. Each option value may be attached with "=" or
 * taken from the next argument, and --script takes a style and then a file. Parsing ends with the
 * headless options only when --open was seen; --screenshots or --script without it is an error. It
 * also builds the names of the screenshot files.
 */
#include "app/HeadlessOptions.h"
#include "db/ConnectionOptions.h"

namespace orv::app {

// Exact, case-sensitive names only; anything else, including "Replace", gives nullopt.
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

std::optional<HeadlessOptions> parseHeadlessOptions(const QStringList& arguments, QStringList* rest)
{
    HeadlessOptions o;
    bool open = false;
    QStringList others;
    // The program name is carried over so the leftover list still begins with args[0], as the
    // parser that gets it expects.
    if (!arguments.isEmpty())
        others << arguments.first();
    // "--open X" or "--open=X": the value, taken from the next argument when not attached.
    auto value = [&](qsizetype& i, const QString& option, const std::optional<QString>& attached) {
        if (attached)
            return *attached;
        if (i + 1 >= arguments.size())
            throw db::CommandLineError(QStringLiteral("%1 needs a value.").arg(option));
        return arguments.at(++i);
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString a = arguments.at(i);
        std::optional<QString> attached;
        if (a.startsWith(QLatin1String("--")) && a.contains(QLatin1Char('='))) {
            const qsizetype eq = a.indexOf(QLatin1Char('='));
            const QString name = a.left(eq);
            // Only these three options are split at "="; any other "--name=value" passes through
            // whole in the leftover arguments.
            if (name == QLatin1String("--open") || name == QLatin1String("--screenshots")
                || name == QLatin1String("--script")) {
                attached = a.mid(eq + 1);
                a = name;
            }
        }
        if (a == QLatin1String("--open")) {
            const QString v = value(i, a, attached);
            const qsizetype colon = v.indexOf(QLatin1Char(':'));
            // The colon must follow at least one character and be followed by one: "quest:12"
            // passes, ":12" and "quest:" fail. Splitting at the first colon keeps later colons in
            // the key.
            if (colon <= 0 || colon + 1 >= v.size())
                throw db::CommandLineError(QStringLiteral("--open needs KIND:KEY, not \"%1\".").arg(v));
            o.kind = v.left(colon);
            o.key = v.mid(colon + 1);
            open = true;
        } else if (a == QLatin1String("--screenshots")) {
            o.screenshotDir = value(i, a, attached);
            if (o.screenshotDir.isEmpty())
                throw db::CommandLineError(QStringLiteral("--screenshots needs a folder."));
        } else if (a == QLatin1String("--script")) {
            const QString style = value(i, a, attached);
            o.scriptStyle = sqlStyleNamed(style);
            if (!o.scriptStyle)
                throw db::CommandLineError(
                    QStringLiteral("--script needs a style replace, delete-insert or update, not \"%1\".").arg(style));
            // The file is always the next argument, even with "--script=update out.sql", where
            // only the style was attached.
            o.scriptFile = value(i, a, std::nullopt);
            if (o.scriptFile.isEmpty())
                throw db::CommandLineError(QStringLiteral("--script needs a file after its style."));
        } else {
            others << arguments.at(i);
        }
    }
    // The leftovers are handed back even when no --open follows, so the other parser sees the
    // arguments in either case; a throw inside the loop leaves `rest` unchanged.
    if (rest)
        *rest = others;
    if (!open) {
        if (!o.screenshotDir.isEmpty() || o.scriptStyle)
            throw db::CommandLineError(QStringLiteral("--screenshots and --script need --open KIND:KEY."));
        return std::nullopt;
    }
    return o;
}

// Only the key is rewritten, character by character: letters and digits above ASCII also become
// "_", so key "12/ä" gives "quest-12__-Tab.png" for kind "quest" and tab "Tab".
QString screenshotFileName(const QString& kind, const QString& key, const QString& tab)
{
    QString safeKey = key;
    for (QChar& c : safeKey)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return QStringLiteral("%1-%2-%3.png").arg(kind, safeKey, tab);
}

const char* const kHeadlessOptionsHelp =
    "Headless view (offscreen, asks nothing; messages go to standard error):\n"
    "  --open KIND:KEY            load a record as Edit does, then end; KIND is one of quest,\n"
    "                             creature, gameobject, item, pagetext, gameevent, fishingloot,\n"
    "                             character (KEY: its entry, guid or, for fishingloot, zone)\n"
    "  --screenshots DIR          a picture of every tab, named KIND-KEY-TAB.png\n"
    "  --script STYLE FILE        the record's script in STYLE (replace, delete-insert, update)\n";

} // namespace orv::app
