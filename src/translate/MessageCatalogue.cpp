/*
 * Holds the numbered message texts and formats them. A process-wide MessageCatalogue starts with
 * the built-in English texts in slots 0..157 and leaves every later slot empty. setText replaces
 * slot texts, for example when TTranslate::translateMessages writes translations, and msg reads
 * them. format fills a template's Delphi-style placeholders from a list of QVariant arguments: the
 * argument for each placeholder is converted by formatArg and then padded to its width by pad.
 */
#include "translate/Messages.h"

#include <QLocale>

namespace orv::translate {

namespace {

// The program's English texts, message 0 to 157.
const char16_t* const kDefaultTexts[MessageCatalogue::DefaultCount] = {
    /*   0 */ u"NONE",
    /*   1 */ u"Item cannot be a quest taker",
    /*   2 */ u"Error: Quest (%d) not found",
    /*   3 */ u"The error has accured while loading the Quest:",
    /*   4 */ u"Error: QuestGiver is not set",
    /*   5 */ u"Error: QuestGiver is not set correctly",
    /*   6 */ u"Error: QuestTaker is not set",
    /*   7 */ u"Error: QuestTaker is not set correctly",
    /*   8 */
    u"Warning: There is no one component assigned to field `%s`. It will assigned to default value if it has one.",
    /*   9 */ u"Are you sure to execute this script?",
    /*  10 */ u"Script executed successfully.",
    /*  11 */ u"QuestSort",
    /*  12 */ u"Zone",
    /*  13 */ u"Type",
    /*  14 */ u"Faction",
    /*  15 */ u"FactionTemplate",
    /*  16 */ u"Skill",
    /*  17 */ u"Creature location",
    /*  18 */ u"Gameobject location",
    /*  19 */ u"Item Loot",
    /*  20 */ u"Nothing to check.",
    /*  21 */ u"List of found quests is empty. Nothing to check.",
    /*  22 */ u"Terminating check. Please wait.",
    /*  23 */ u"Terminated",
    /*  24 */ u"quest = %d",
    /*  25 */ u"Fatal Error: Wrong quest id (%d)",
    /*  26 */ u"Fatal Error: Quest with entry = %d not found",
    /*  27 */ u"Warning: There more than one quest giver:",
    /*  28 */ u"Error: quest giver is creature with entry = %d, but (`npcflag` & 2) <> 2",
    /*  29 */ u"Warning: There more than one location for quest giver (id=%d) in table `creature`",
    /*  30 */ u"Error: Location for quest giver (id=%d) not found in table `creature`",
    /*  31 */
    u"Error: quest giver is creature with entry = %d, but there is no one record in `creature_template` with entry = "
    u"%0:d",
    /*  32 */ u"Warning: There more than one location for quest giver (id=%d) in table `gameobject`",
    /*  33 */ u"Error: Location for quest giver (id=%d) not found in table `gameobject`",
    /*  34 */
    u"Warning: quest giver is item (id=%d), but there is no one loot in tables *_loot_template and npc_vendor. May be "
    u"it is not error, just item need to be rewarded or gived from other quest.",
    /*  35 */ u"Warning: There more than one quest taker:",
    /*  36 */ u"Error: quest taker is creature with entry = %d, but (`npcflag` & 2) <> 2",
    /*  37 */ u"Warning: There more than one location for quest taker (id=%d) in table `creature`",
    /*  38 */ u"Error: Location for quest taker (id=%d) not found in table `creature`",
    /*  39 */
    u"Error: quest taker is creature with entry = %d, but there is no one record in `creature_template` with entry = "
    u"%0:d",
    /*  40 */ u"Warning: There more than one location for quest taker (id=%d) in table `gameobject`",
    /*  41 */ u"Error: Location for quest taker (id=%d) not found in table `gameobject`",
    /*  42 */
    u"Error: quest taker is gameobject with entry = %d, but there is no one record in `gameobject_template` with entry "
    u"= %0:d",
    /*  43 */ u"Error: quest giver not found",
    /*  44 */ u"Error: quest taker not found",
    /*  45 */ u"Warning: There is more than one different type quest giver (quest giver count=%d)",
    /*  46 */ u"Warning: There is more than one different type quest taker (quest taker count=%d)",
    /*  47 */ u"Error: PrevQuestId=%d, but quest with this id is not exists",
    /*  48 */ u"Error: NextQuestId=%d, but quest with this id is not exists",
    /*  49 */ u"Error: Type = %d, but Type with this id is not exists",
    /*  50 */ u"Error: %s = %d, but Faction with this id is not exists",
    /*  51 */ u"Error: ZoneOrSort = %d, but ZoneId with this id is not exists",
    /*  52 */ u"Error: ZoneOrSort = %d, but QuestSort with this id is not exists",
    /*  53 */ u"Error: MinLevel (%d) > QuestLevel (%d)",
    /*  54 */
    u"Warning: QuestFlags is set to EXPLORATION but there is no one record in table `areatrigger_involvedrelation` for "
    u"quest",
    /*  55 */ u"Warning: QuestFlags is set to SPEAK_TO but NextQuestId = 0",
    /*  56 */ u"Error: QuestFlags is set to DELIVER but ReqItemId1.-4. = 0",
    /*  57 */ u"Error: QuestFlags is set to KILL_OR_CAST but ReqCreatureOrGOId1.-4. = 0",
    /*  58 */ u"Warning: LimitTime = %d seconds, but QuestFlags is not set to TIMED",
    /*  59 */ u"Warning: ReqItemId <> 0, but QuestFlags is not set to DELIVER",
    /*  60 */ u"Warning: ReqCreatureOrGOId <> 0, but QuestFlags is not set to KILL_OR_CAST",
    /*  61 */ u"Warning: NextQuestId <> 0, but QuestFlags is not set to SPEAK_TO",
    /*  62 */ u"Error: %s = %d, but item with this id is not exists",
    /*  63 */
    u"Warning: %s = %d, but there is no one loot in tables *_loot_template and npc_vendor. May be it is not error, "
    u"just item need to be created or rewarded from other quest.",
    /*  64 */
    u"Error: %s = %d. Loot for this item is gameobject_loot_template.entry = %d, but gameobject with this id not found "
    u"in `gameobject` table",
    /*  65 */
    u"Error: %s = %d. Loot for this item is creature_loot_template.entry = %d, but creature with this id not found in "
    u"`creature` table",
    /*  66 */ u"Error: ReqSourceRef%d > 4",
    /*  67 */ u"Error: ReqSourceId%d=0, but ReqSourceRef%0:d=%1:d",
    /*  68 */ u"Error: ReqItemId%1:d=0, but ReqSourceRef%0:d=%1:d",
    /*  69 */ u"Error: ReqCreatureOrGOId%d = %d, but creature with this id is not exists",
    /*  70 */ u"Error: ReqCreatureOrGOId%d = %d, Location for creature not exists",
    /*  71 */ u"Error: ReqCreatureOrGOId%d = %d, but gameobject with this id is not exists",
    /*  72 */ u"Error: ReqCreatureOrGOId%d = %d, Location for gameobject not exists",
    /*  73 */ u"Check complete: %d errors, %d warnings",
    /*  74 */ u"Check quest (%d) : %d%%",
    /*  75 */ u"Check quest colmpete",
    /*  76 */
    u"Error: quest giver is gameobject with entry = %d, but there is no one record in `gameobject_template` with entry "
    u"= %0:d",
    /*  77 */ u"<< Details",
    /*  78 */ u"Details >>",
    /*  79 */ u"Quests found: %d",
    /*  80 */ u"Creatures found: %d",
    /*  81 */ u"Error: Creature (entry = %d) not found",
    /*  82 */ u"The error has accured while loading the Creature_Template:",
    /*  83 */ u"Rank",
    /*  84 */ u"Family",
    /*  85 */ u"Creature Type",
    /*  86 */ u"The error has accured while loading Creature:",
    /*  87 */ u"GameObjects found: %d",
    /*  88 */ u"Error: Gameobject (entry = %d) not found",
    /*  89 */ u"The error has accured while loading the Gameobject_Template:",
    /*  90 */ u"The error has accured while loading GameObject:",
    /*  91 */ u"The error has accured while loading creature_loot_template:",
    /*  92 */ u"The error has accured while loading gameobject_loot_template:",
    /*  93 */ u"GameObject Type",
    /*  94 */ u"Always = 0 or Unknown",
    /*  95 */ u"State",
    /*  96 */ u"LockID ( ID from Lock.dbc )",
    /*  97 */ u"flags",
    /*  98 */ u"ID gameobject ( Spawned GO type 6 )",
    /*  99 */ u"State Battleground",
    /* 100 */ u"QuestLoot ID",
    /* 101 */ u"LootID",
    /* 102 */ u"Time",
    /* 103 */ u"MinLoot",
    /* 104 */ u"MaxLoot",
    /* 105 */ u"QuestID ( Quest complete )",
    /* 106 */ u"Distance",
    /* 107 */ u"Spell ID",
    /* 108 */ u"Time/Distance",
    /* 109 */ u"Chain Effect",
    /* 110 */ u"Time/Distance for Chain Effect",
    /* 111 */ u"areatrigger_template.id",
    /* 112 */ u"Distance/ State",
    /* 113 */ u"ID SpellFocusObject.dbc",
    /* 114 */ u"Page ID",
    /* 115 */ u"ID from PageTextMaterial.dbc",
    /* 116 */ u"Items found: %d",
    /* 117 */ u"Error: Item (entry = %d) not found",
    /* 118 */ u"The error has accured while loading the Item_Template:",
    /* 119 */ u"Quality",
    /* 120 */ u"InventoryType",
    /* 121 */ u"RequiredReputationRank",
    /* 122 */ u"StatType",
    /* 123 */ u"DmgType",
    /* 124 */ u"Bonding",
    /* 125 */ u"Language",
    /* 126 */ u"PageMaterial",
    /* 127 */ u"Material",
    /* 128 */ u"Sheath",
    /* 129 */ u"BagFamily",
    /* 130 */ u"Class",
    /* 131 */ u"SubClass",
    /* 132 */ u"ItemSet",
    /* 133 */ u"Map",
    /* 134 */ u"Search filter is empty. This task returns all entries from table.$B$BAre you sure to continue?",
    /* 135 */ u"Script Command",
    /* 136 */ u"Characters found: %d",
    /* 137 */ u"New version of Orvane (%s) is available. You want to download it?",
    /* 138 */ u"You have got the latest version.",
    /* 139 */ u"The error has accured while loading Creature Addon:",
    /* 140 */ u"Are you sure to uninstall Orvane?",
    /* 141 */ u"Trainer Type",
    /* 142 */ u"Race",
    /* 143 */ u"Class",
    /* 144 */ u"The error has accured while loading NPC gossip:",
    /* 145 */ u"The error has accured while loading NPC Text:",
    /* 146 */ u"~OBSOLETE",
    /* 147 */ u"Emote",
    /* 148 */ u"ItemPetFood",
    /* 149 */ u"The error has accured while loading Creature Template Addon:",
    /* 150 */ u"GemProperties",
    /* 151 */ u"SpellItemEnchantment",
    /* 152 */ u"ItemExtendedCost",
    /* 153 */ u"Error: Character (guid = %d) not found",
    /* 154 */ u"The error has accured while loading the Character:",
    /* 155 */ u"AreaTrigger",
    /* 156 */ u"LootCondition",
    /* 157 */ u"The error has accured while loading Creature EventAI:",
};

} // namespace

// Running build here means a new catalogue already holds the English defaults before any
// translation is applied.
MessageCatalogue::MessageCatalogue()
{
    build();
}

void MessageCatalogue::build()
{
    // Clearing every slot first also empties slots above 157 that setText may have filled, so slot
    // 158 is empty again; translateMessages stops at the first empty slot, and this keeps it to
    // the default range.
    for (QString& s : m_slots)
        s.clear();
    // Each default is copied from its UTF-16 literal into a QString.
    for (int n = 0; n < DefaultCount; ++n)
        m_slots[n] = QString::fromUtf16(kDefaultTexts[n]);
}

QString MessageCatalogue::text(int n) const
{
    // An index outside the array returns an empty QString instead of reading past m_slots; for
    // example, text(3001) and text(-1) are both empty.
    return n >= 0 && n < SlotCount ? m_slots[n] : QString();
}

void MessageCatalogue::setText(int n, const QString& text)
{
    // Out-of-range writes are dropped without any signal to the caller.
    if (n >= 0 && n < SlotCount)
        m_slots[n] = text;
}

QString MessageCatalogue::defaultText(int n)
{
    // Reads the built-in table, not the slots, so it still gives the English text after a
    // translation has overwritten the slot.
    return n >= 0 && n < DefaultCount ? QString::fromUtf16(kDefaultTexts[n]) : QString();
}

MessageCatalogue& catalogue()
{
    // A function-local static, created on the first call and built by its constructor; later calls
    // return the same object.
    static MessageCatalogue c;
    return c;
}

} // namespace orv::translate

namespace orv {

QString msg(int n)
{
    // Reads from the shared catalogue, so it returns whatever text the last translation left in
    // slot n.
    return translate::catalogue().text(n);
}

namespace {

QString pad(const QString& s, int width, bool left)
{
    // Never truncates: a text already at or beyond the width is returned unchanged, e.g.
    // pad("abcdef", 3, …) stays "abcdef", while pad("ab", 5, false) gives "   ab".
    if (width <= s.size())
        return s;
    const QString fill(width - s.size(), QLatin1Char(' '));
    return left ? s + fill : fill + s;
}

QString formatArg(QChar type, const QVariant& arg, int precision)
{
    // The C locale makes floating-point output use "." as the decimal separator whatever the
    // user's locale is.
    const QLocale c = QLocale::c();
    // The type letter is lower-cased so that "%D" behaves like "%d", "%S" like "%s", and so on.
    switch (type.toLower().unicode()) {
    case 'd':
    case 'u': {
        bool ok = false;
        const qlonglong v = arg.toLongLong(&ok);
        // An argument that does not convert to an integer, such as a text, is inserted as its
        // string form without any numeric formatting.
        if (!ok)
            return arg.toString();
        // For 'u' the value is reinterpreted as an unsigned 32-bit number, so -1 prints as
        // 4294967295.
        QString s = QString::number(type.toLower() == QLatin1Char('u') ? qlonglong(quint32(v)) : v);
        if (precision > 0 && s.size() < precision) {
            // Precision is a minimum digit count, with zeros placed after the minus sign: -42 with
            // precision 5 gives "-" + "000" + "42" = "-00042".
            const bool neg = s.startsWith(QLatin1Char('-'));
            s = (neg ? QStringLiteral("-") : QString())
                + QString(precision - s.size() + (neg ? 1 : 0), QLatin1Char('0')) + s.mid(neg ? 1 : 0);
        }
        return s;
    }
    case 'x': {
        bool ok = false;
        const qlonglong v = arg.toLongLong(&ok);
        if (!ok)
            return arg.toString();
        // Only the low 32 bits are printed, in upper-case hex: 255 gives "FF", -1 gives
        // "FFFFFFFF", and 255 with precision 4 gives "00FF".
        QString s = QString::number(quint32(v), 16).toUpper();
        if (precision > 0 && s.size() < precision)
            s = QString(precision - s.size(), QLatin1Char('0')) + s;
        return s;
    }
    case 'f':
    case 'n':
    case 'm': {
        bool ok = false;
        const double v = arg.toDouble(&ok);
        // 'f', 'n' and 'm' all produce fixed notation with two decimals unless a precision is
        // given, e.g. 3.14159 gives "3.14" and with "%.0f" gives "3".
        return ok ? c.toString(v, 'f', precision >= 0 ? precision : 2) : arg.toString();
    }
    case 'e': {
        bool ok = false;
        const double v = arg.toDouble(&ok);
        // Exponential form with an upper-case "E" and 15 digits after the point by default.
        return ok ? c.toString(v, 'E', precision >= 0 ? precision : 15) : arg.toString();
    }
    case 'g': {
        bool ok = false;
        const double v = arg.toDouble(&ok);
        return ok ? c.toString(v, 'g', precision >= 0 ? precision : 15) : arg.toString();
    }
    default: {
        // 's', 'p' and any other accepted letter use the argument's string form; a precision
        // truncates it, so "%.3s" of "abcdef" gives "abc".
        QString s = arg.toString();
        if (precision >= 0)
            s.truncate(precision);
        return s;
    }
    }
}

} // namespace

QString format(const QString& templ, const QVariantList& args)
{
    // Scans the template one character at a time and copies everything except placeholders
    // unchanged.
    QString out;
    out.reserve(templ.size() + 16);
    // next is the argument index used by a placeholder that gives no "index:" of its own; it
    // advances by one after each placeholder.
    int next = 0;
    const qsizetype n = templ.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = templ.at(i);
        if (ch != QLatin1Char('%')) {
            out += ch;
            continue;
        }
        // "%%" produces a single "%" and skips the second one, so it is never read as the start of
        // a placeholder.
        if (i + 1 < n && templ.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // %[index:][-][width][.precision]type
        qsizetype j = i + 1;
        // Reads a run of digits starting at j and clamps the value at 100000 so that a long digit
        // run cannot overflow. It returns whether at least one digit was read; with no digits, the
        // value is set to 0.
        auto readNumber = [&](int& value) {
            const qsizetype start = j;
            qint64 v = 0;
            while (j < n && templ.at(j).isDigit()) {
                v = qMin<qint64>(v * 10 + templ.at(j).digitValue(), 100000);
                ++j;
            }
            value = int(v);
            return j > start;
        };
        int index = -1, width = 0, precision = -1, number = 0;
        bool left = false;
        const qsizetype numberStart = j;
        // A leading number counts as an argument index only when ':' follows it; otherwise j is
        // rewound so the same digits are read again as the width. For example, in "%5d" the 5 is
        // read, 'd' is not ':', and the 5 becomes the width.
        if (readNumber(number) && j < n && templ.at(j) == QLatin1Char(':')) {
            index = number;
            ++j;
        } else {
            j = numberStart;
        }
        if (j < n && templ.at(j) == QLatin1Char('-')) {
            left = true;
            ++j;
        }
        readNumber(width);
        // A '.' always sets a precision, even with no digits after it: "%.f" has precision 0 and
        // prints no decimals, and "%.s" inserts an empty text.
        if (j < n && templ.at(j) == QLatin1Char('.')) {
            ++j;
            readNumber(precision);
        }
        static const QString kTypes = QStringLiteral("dusxfgenmpDUSXFGENMP");
        // When the text ends or the letter is not a known type, the characters read so far are
        // copied literally and scanning resumes at j. For example, "%z" outputs "%" and then 'z'
        // on the next pass, and a trailing "100%" keeps its "%".
        if (j >= n || !kTypes.contains(templ.at(j))) {
            out += templ.mid(i, j - i); // not a placeholder: kept as written
            i = j - 1;
            continue;
        }
        // An explicit index also moves next, so later plain placeholders continue after it. With
        // message 67 and args {3, 7}, the first %d takes 3, %0:d takes 3 and %1:d takes 7, giving
        // "ReqSourceId3=0, but ReqSourceRef3=7".
        if (index >= 0)
            next = index;
        const QVariant arg = next < args.size() ? args.at(next) : QVariant();
        ++next;
        // A missing argument yields an invalid QVariant and so an empty text, which is still
        // padded: "%5d" with no arguments gives five spaces.
        out += pad(arg.isValid() ? formatArg(templ.at(j), arg, precision) : QString(), width, left);
        // Setting i to the type letter lets the loop's ++i continue with the first character after
        // the placeholder.
        i = j;
    }
    return out;
}

} // namespace orv
