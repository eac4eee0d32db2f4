/*
 * Keeps the quest checker's built-in English texts keyed by message number and fills printf-style
 * templates with arguments. `checkMessage` looks a number up in a table that is built once and
 * shared. `formatText` walks a template one character at a time. It copies plain text, turns `%%`
 * into `%` and replaces each `%[index:][-][width][.precision]type` spec of type d, u or s with the
 * matching argument. Any spec it cannot fill is copied unchanged. The two functions are
 * independent: neither calls the other.
 */
#include "editors/quest/QuestCheckMessages.h"
#include <QHash>

namespace orv::quest {

// The checker's English texts, used until the program's message catalogue serves them.
static const QHash<int, QString>& builtInTexts()
{
    // A function-local static, so the hash is built on the first call only and every later call
    // returns the same object.
    static const QHash<int, QString> texts = {
        {20, QStringLiteral("Nothing to check.")},
        {21, QStringLiteral("List of found quests is empty. Nothing to check.")},
        {22, QStringLiteral("Terminating check. Please wait.")},
        {23, QStringLiteral("Terminated")},
        {24, QStringLiteral("quest = %d")},
        {25, QStringLiteral("Fatal Error: Wrong quest id (%d)")},
        {26, QStringLiteral("Fatal Error: Quest with entry = %d not found")},
        {27, QStringLiteral("Warning: There more than one quest giver:")},
        {28, QStringLiteral("Error: quest giver is creature with entry = %d, but (`npcflag` & 2) <> 2")},
        {29, QStringLiteral("Warning: There more than one location for quest giver (id=%d) in table `creature`")},
        {30, QStringLiteral("Error: Location for quest giver (id=%d) not found in table `creature`")},
        {31, QStringLiteral("Error: quest giver is creature with entry = %d, but there is no one record in `creature_template` with entry = %0:d")},
        {32, QStringLiteral("Warning: There more than one location for quest giver (id=%d) in table `gameobject`")},
        {33, QStringLiteral("Error: Location for quest giver (id=%d) not found in table `gameobject`")},
        {34, QStringLiteral("Warning: quest giver is item (id=%d), but there is no one loot in tables *_loot_template and npc_vendor. May be it is not error, just item need to be rewarded or gived from other quest.")},
        {35, QStringLiteral("Warning: There more than one quest taker:")},
        {36, QStringLiteral("Error: quest taker is creature with entry = %d, but (`npcflag` & 2) <> 2")},
        {37, QStringLiteral("Warning: There more than one location for quest taker (id=%d) in table `creature`")},
        {38, QStringLiteral("Error: Location for quest taker (id=%d) not found in table `creature`")},
        {39, QStringLiteral("Error: quest taker is creature with entry = %d, but there is no one record in `creature_template` with entry = %0:d")},
        {40, QStringLiteral("Warning: There more than one location for quest taker (id=%d) in table `gameobject`")},
        {41, QStringLiteral("Error: Location for quest taker (id=%d) not found in table `gameobject`")},
        {42, QStringLiteral("Error: quest taker is gameobject with entry = %d, but there is no one record in `gameobject_template` with entry = %0:d")},
        {43, QStringLiteral("Error: quest giver not found")},
        {44, QStringLiteral("Error: quest taker not found")},
        {45, QStringLiteral("Warning: There is more than one different type quest giver (quest giver count=%d)")},
        {46, QStringLiteral("Warning: There is more than one different type quest taker (quest taker count=%d)")},
        {47, QStringLiteral("Error: PrevQuestId=%d, but quest with this id is not exists")},
        {48, QStringLiteral("Error: NextQuestId=%d, but quest with this id is not exists")},
        {49, QStringLiteral("Error: Type = %d, but Type with this id is not exists")},
        {50, QStringLiteral("Error: %s = %d, but Faction with this id is not exists")},
        {51, QStringLiteral("Error: ZoneOrSort = %d, but ZoneId with this id is not exists")},
        {52, QStringLiteral("Error: ZoneOrSort = %d, but QuestSort with this id is not exists")},
        {53, QStringLiteral("Error: MinLevel (%d) > QuestLevel (%d)")},
        {54, QStringLiteral("Warning: QuestFlags is set to EXPLORATION but there is no one record in table `areatrigger_involvedrelation` for quest")},
        {55, QStringLiteral("Warning: QuestFlags is set to SPEAK_TO but NextQuestId = 0")},
        {56, QStringLiteral("Error: QuestFlags is set to DELIVER but ReqItemId1.-4. = 0")},
        {57, QStringLiteral("Error: QuestFlags is set to KILL_OR_CAST but ReqCreatureOrGOId1.-4. = 0")},
        {58, QStringLiteral("Warning: LimitTime = %d seconds, but QuestFlags is not set to TIMED")},
        {59, QStringLiteral("Warning: ReqItemId <> 0, but QuestFlags is not set to DELIVER")},
        {60, QStringLiteral("Warning: ReqCreatureOrGOId <> 0, but QuestFlags is not set to KILL_OR_CAST")},
        {61, QStringLiteral("Warning: NextQuestId <> 0, but QuestFlags is not set to SPEAK_TO")},
        {62, QStringLiteral("Error: %s = %d, but item with this id is not exists")},
        {63, QStringLiteral("Warning: %s = %d, but there is no one loot in tables *_loot_template and npc_vendor. May be it is not error, just item need to be created or rewarded from other quest.")},
        {64, QStringLiteral("Error: %s = %d. Loot for this item is gameobject_loot_template.entry = %d, but gameobject with this id not found in `gameobject` table")},
        {65, QStringLiteral("Error: %s = %d. Loot for this item is creature_loot_template.entry = %d, but creature with this id not found in `creature` table")},
        {66, QStringLiteral("Error: ReqSourceRef%d > 4")},
        {67, QStringLiteral("Error: ReqSourceId%d=0, but ReqSourceRef%0:d=%1:d")},
        {68, QStringLiteral("Error: ReqItemId%1:d=0, but ReqSourceRef%0:d=%1:d")},
        {69, QStringLiteral("Error: ReqCreatureOrGOId%d = %d, but creature with this id is not exists")},
        {70, QStringLiteral("Error: ReqCreatureOrGOId%d = %d, Location for creature not exists")},
        {71, QStringLiteral("Error: ReqCreatureOrGOId%d = %d, but gameobject with this id is not exists")},
        {72, QStringLiteral("Error: ReqCreatureOrGOId%d = %d, Location for gameobject not exists")},
        {73, QStringLiteral("Check complete: %d errors, %d warnings")},
        {74, QStringLiteral("Check quest (%d) : %d%%")},
        {75, QStringLiteral("Check quest colmpete")},
        {76, QStringLiteral("Error: quest giver is gameobject with entry = %d, but there is no one record in `gameobject_template` with entry = %0:d")},
    };
    return texts;
}

QString checkMessage(int number)
{
    // A number with no entry gives the empty QString that QHash::value returns by default.
    return builtInTexts().value(number);
}

QString formatText(const QString& templ, const QVariantList& args)
{
    // `next` is the argument an unnumbered spec takes; it moves to one past the last argument
    // used, whether that was numbered or not.
    QString out;
    // Reserves 16 characters beyond the template as room for the arguments.
    out.reserve(templ.size() + 16);
    int next = 0;
    const int n = int(templ.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = templ.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        // `%%` is a literal percent: one `%` is written and both characters are consumed. For
        // example, message 74 gives "...: 50%".
        if (i + 1 < n && templ.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // %[index:][-][width][.precision]type
        int j = i + 1;
        // -1 means the spec has no explicit `n:` index.
        int index = -1;
        int k = j;
        while (k < n && templ.at(k).isDigit())
            ++k;
        // Digits count as an index only when a colon follows them. In `%12d` the digits have no
        // colon, so `j` stays put and the same digits are read again below as the width.
        if (k > j && k < n && templ.at(k) == QLatin1Char(':')) {
            // Example: `ReqSourceRef%0:d=%1:d` with args {2, 3}. `%0:d` takes argument 0, giving
            // "2", and `%1:d` takes argument 1, giving "3".
            index = templ.mid(j, k - j).toInt();
            j = k + 1;
        }
        bool left = false;
        // A leading `-` pads on the right instead of the left.
        if (j < n && templ.at(j) == QLatin1Char('-')) {
            left = true;
            ++j;
        }
        int width = 0;
        while (j < n && templ.at(j).isDigit())
            width = width * 10 + templ.at(j++).digitValue();
        // Precision digits are skipped and have no effect on the output.
        if (j < n && templ.at(j) == QLatin1Char('.')) {
            ++j;
            while (j < n && templ.at(j).isDigit())
                ++j;
        }
        // The template ends inside a spec, so everything from the `%` on is copied as it stands.
        // For example, "abc %" ends in "%".
        if (j >= n) {
            out += templ.mid(i);
            break;
        }
        const QChar type = templ.at(j).toLower();
        const int argNo = index >= 0 ? index : next;
        // Unknown types, and specs whose argument index is past the end of `args`, are written out
        // verbatim, and `next` is left unchanged. For example, `%x` stays "%x", and `%d` with no
        // arguments stays "%d".
        if ((type != QLatin1Char('d') && type != QLatin1Char('s') && type != QLatin1Char('u'))
            || argNo >= args.size()) {
            out += templ.mid(i, j - i + 1);
            i = j;
            continue;
        }
        next = argNo + 1;
        const QVariant& a = args.at(argNo);
        // `d` and `u` both print the argument as a signed 64-bit integer; `s` uses its string
        // form.
        QString value = type == QLatin1Char('s') ? a.toString() : QString::number(a.toLongLong());
        // Width only pads and never truncates. Example: 42 with `%5d` gives "   42", with `%-5d`
        // gives "42   ", and with `%1d` gives "42".
        if (value.size() < width)
            value = left ? value.leftJustified(width) : value.rightJustified(width);
        out += value;
        i = j;
    }
    return out;
}

} // namespace orv::quest
