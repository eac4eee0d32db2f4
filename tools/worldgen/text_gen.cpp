/*
 * Builds repeatable filler text and names from fixed word tables, with every choice drawn from the
 * caller's Rng. sentence joins random words. richSentence and prose build on it and can splice in
 * a kAwkward fragment, either by index, so that callers' first rows cover the fragments in order,
 * or at random. fit trims UTF-8 text to a character limit and a byte limit, using the sequence
 * length each lead byte gives. localized wraps a base text in a locale's prefix and suffix and
 * then fits it, while the name helpers combine syllables, adjectives and nouns.
 */
#include "text_gen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wg {

namespace {

// Fragments that trip up naive escaping, script splitting or charset
// handling. Kept in a fixed order so the first records of each table cover
// every one of them.
const char* const kAwkward[] = {
    "Don't forget the king's orders, they're urgent",
    "the path C:\\Games\\World\\Data\\",
    "he shouted \"Run!\" and \"hide\"",
    "first; second; DROP TABLE `quest_template`; --",
    "-- this is not a comment",
    "# nor is this",
    "/* still not a comment */",
    "$B$BWell met, $N the $C",
    "line one\r\nline two",
    "only a line feed\nhere",
    "Gr\xC3\xBC\xC3\x9F"
    "e aus M\xC3\xBCnchen, sch\xC3\xB6ne B\xC3\xA4ren und \xC3\x84pfel",
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBF\xD1\x83\xD1\x82\xD0\xBD\xD0\xB8\xD0\xBA! "
    "\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB5\xD1\x89\xD1\x91 \xD0\xB1\xD1\x83\xD0\xBB\xD0\xBE\xD0\xBA",
    "caf\xC3\xA9 d\xC3\xA9j\xC3\xA0 vu, na\xC3\xAFve fa\xC3\xA7"
    "ade, se\xC3\xB1or, S\xC3\xA3o Paulo",
    "a\ttab and 100% of _underscores_",
    "backslash before quote \\' and \\\" here",
    "format marks %s %d %0:s %%",
    "<b>bold</b> &amp; {braces} [brackets]",
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC and \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
    "ends with a backslash\\",
    "''quoted twice'' and \\\\ doubled",
};

const char* const kWords[] = {
    "the",    "ancient", "grove",   "of",    "shadows", "whispers", "beneath",   "a",      "broken",  "tower",
    "where",  "wolves",  "gather",  "at",    "dusk",    "bring",    "me",        "their",  "pelts",   "and",
    "we",     "shall",   "see",     "if",    "the",     "elders",   "were",      "right",  "about",   "you",
    "scouts", "report",  "ogres",   "near",  "the",     "river",    "crossing",  "take",   "this",    "letter",
    "to",     "my",      "brother", "in",    "the",     "harbor",   "town",      "beware", "murlocs", "on",
    "shore",  "crystal", "cavern",  "holds", "secrets", "long",     "forgotten", "by",     "dwarves", "strange",
    "lights", "over",    "marsh",   "every", "night",   "since",    "storm",     "came",   "old",     "mage",
    "wants",  "samples", "of",      "venom", "from",    "spiders",  "lurking",   "forest", "edge",    "quickly",
};

const char* const kFirst[] = {
    "Gor", "Tha", "Mel", "Kra", "Ul",  "Ser", "Dra", "Bel", "Vor", "Ash",  "Nim", "Hal",
    "Zul", "Kel", "Mor", "Ith", "Gal", "Rok", "Fen", "Lir", "Orm", "Quel", "Sha", "Tor",
};
const char* const kSecond[] = {
    "gan", "rion", "dor",  "thas", "mok", "wen", "nor",  "ak",  "ith", "gar",
    "ven", "las",  "dris", "um",   "ora", "eth", "bash", "ric", "ius", "anna",
};
const char* const kCreatureKinds[] = {
    "Wolf",  "Bandit",     "Murloc", "Kobold Miner", "Spider",      "Gnoll",    "Elemental",
    "Ghoul", "Raptor",     "Harpy",  "Ogre Mage",    "Defias Thug", "Skeleton", "Timber Wolf",
    "Boar",  "Naga Siren", "Satyr",  "Trogg",        "Bear",        "Scorpid",
};
const char* const kTitles[] = {
    "Weapon Merchant", "Innkeeper", "Flight Master",    "Warrior Trainer", "Mage Trainer",
    "Stable Master",   "Banker",    "Cooking Supplies", "Quartermaster",   "Herbalist",
};
// Rows are picked with itemClass & 15, so any class lands in one of the 16 rows; for example,
// class 17 uses row 1.
const char* const kItemNouns[][6] = {
    {"Potion", "Elixir", "Bread", "Scroll", "Flask", "Bandage"},                // 0 consumable
    {"Bag", "Satchel", "Pouch", "Sack", "Backpack", "Rucksack"},                // 1 container
    {"Sword", "Axe", "Mace", "Staff", "Dagger", "Bow"},                         // 2 weapon
    {"Ruby", "Sapphire", "Emerald", "Topaz", "Opal", "Diamond"},                // 3 gem
    {"Helm", "Gloves", "Boots", "Chestguard", "Shield", "Cloak"},               // 4 armor
    {"Reagent", "Dust", "Powder", "Salt", "Ash", "Resin"},                      // 5 reagent
    {"Arrow", "Bullet", "Shot", "Bolt", "Quiver", "Shell"},                     // 6 projectile
    {"Ore", "Herb", "Leather", "Cloth", "Essence", "Pigment"},                  // 7 trade goods
    {"Relic", "Idol", "Totem", "Libram", "Sigil", "Charm"},                     // 8
    {"Recipe", "Pattern", "Plans", "Formula", "Schematic", "Manual"},           // 9 recipe
    {"Relic", "Idol", "Totem", "Libram", "Sigil", "Charm"},                     // 10
    {"Quiver", "Ammo Pouch", "Bandolier", "Shot Pouch", "Quiver", "Pouch"},     // 11
    {"Tooth", "Claw", "Head", "Letter", "Crate", "Journal"},                    // 12 quest
    {"Key", "Skeleton Key", "Lockpick", "Seal", "Sigil", "Token"},              // 13 key
    {"Arrow", "Bolt", "Shot", "Bullet", "Ammo", "Shells"},                      // 14
    {"Junk", "Broken Fang", "Torn Cloth", "Chipped Tooth", "Scrap", "Trinket"}, // 15 misc
};
const char* const kAdjectives[] = {
    "Worn",     "Polished", "Ancient", "Cursed", "Gleaming", "Sturdy",  "Frostbitten", "Ornate",
    "Bloodied", "Runed",    "Simple",  "Heavy",  "Light",    "Shadowy", "Blessed",     "Crude",
};
const char* const kOfSuffix[] = {
    "of the Bear", "of the Eagle",  "of Healing", "of the Tiger", "of Power",
    "of Frost",    "of the Monkey", "of Spirit",  "of Agility",   "of the Wolf",
};
const char* const kObjectNouns[] = {
    "Door",    "Wanted Poster", "Chest",    "Battered Chest", "Plaque",           "Lever", "Brazier",
    "Mailbox", "Anvil",         "Campfire", "Fishing School", "Mysterious Altar", "Crate", "Trap",
};
const char* const kQuestVerbs[] = {
    "The Hunt for", "Return to", "A Letter for", "Cleansing",  "The Fall of",
    "Samples of",   "Rescue at", "Secrets of",   "Trouble in", "Report to",
};
const char* const kPlaces[] = {
    "Goldshire",        "the Barrens",   "Stormwind",       "Darkshore", "Thunder Bluff", "Zul'Gurub",
    "Blackrock Depths", "Stranglethorn", "the Hinterlands", "Ashenvale", "Tanaris",       "Duskwood",
};
// Indexed by locale % 9, together with kLocaleSuffix. Entry 0 is empty in both arrays, so locale 0
// only trims the text.
const char* const kLocalePrefix[] = {
    "",
    "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 ", // koKR
    "Le ",                                   // frFR
    "Der ",                                  // deDE
    "\xE4\xB8\xAD\xE6\x96\x87 ",             // zhCN
    "\xE7\xB9\x81\xE9\xAB\x94 ",             // zhTW
    "El ",                                   // esES
    ("\xC2\xA1"
     "El "),                                                     // esMX
    "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 ", // ruRU
};
const char* const kLocaleSuffix[] = {
    "",
    "",
    " (\xC3\xA9t\xC3\xA9, l'\xC3\xAEle)",
    " (gr\xC3\xB6\xC3\x9F"
    "er \xC3\x84rger)",
    "",
    "",
    " (a\xC3\xB1o, \xC2\xBF"
    "d\xC3\xB3nde?)",
    " (\xC2\xA1"
    "ol\xC3\xA9!)",
    " (\xD1\x91\xD0\xB6\xD0\xB8\xD0\xBA)",
};

template<std::size_t N> constexpr std::size_t count(const char* const (&)[N])
{
    return N;
}

// Only an ASCII lowercase first byte is changed; a text that starts with a multi-byte character
// comes back unchanged.
std::string capitalized(std::string s)
{
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

} // namespace

std::size_t awkwardCount()
{
    return count(kAwkward);
}

std::string_view awkward(std::size_t k)
{
    // Indexes wrap around, so with the 20 fragments above, awkward(21) returns the second one.
    return kAwkward[k % count(kAwkward)];
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte character such
// as é counts once.
std::size_t charCount(std::string_view s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string fit(std::string s, std::size_t maxChars, std::size_t maxBytes)
{
    std::size_t chars = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[pos]);
        // The sequence length comes from the lead byte: one below 0x80, two for 110xxxxx, three
        // for 1110xxxx and four for anything else.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        // Stops before a character that would break either limit, never inside one: "aéb" with
        // maxBytes 2 gives "a", because é would end at byte 3.
        if (chars + 1 > maxChars || pos + len > maxBytes)
            break;
        pos += len;
        ++chars;
    }
    // Keeps the bytes before pos, so a maxChars of 0 returns an empty string.
    s.resize(pos);
    return s;
}

std::string sentence(Rng& rng)
{
    // The word count comes from range(4, 14), and each word is a pick from kWords; capitalized
    // then raises the first letter.
    std::size_t n = static_cast<std::size_t>(rng.range(4, 14));
    std::string s;
    for (std::size_t k = 0; k < n; ++k) {
        if (k)
            s.push_back(' ');
        s += rng.pick(kWords);
    }
    static const char* const kEnds[] = {".", ".", ".", "!", "?", "..."};
    s += rng.pick(kEnds);
    return capitalized(s);
}

std::string richSentence(Rng& rng, std::optional<std::size_t> awkwardIndex, unsigned awkwardPercent)
{
    // One draw per statement: the order in which operands of an expression
    // are evaluated is unspecified, and the output must not depend on it.
    std::string s = sentence(rng);
    std::optional<std::size_t> k = awkwardIndex;
    // An explicit index takes precedence, and the percent draw is made only when none is given.
    // The chosen fragment then sits between two sentences.
    if (!k && rng.percent(awkwardPercent))
        k = rng.below(awkwardCount());
    if (!k)
        return s;
    s += " ";
    s += awkward(*k);
    s += " ";
    s += sentence(rng);
    return s;
}

std::string prose(Rng& rng, std::size_t targetBytes, unsigned awkwardPercent)
{
    std::string text;
    // Keeps adding whole sentences until the target size is reached, so the result usually runs
    // past it by part of one sentence; sentences are joined by a space or by "$B$B".
    while (text.size() < targetBytes) {
        if (!text.empty())
            text += rng.percent(70) ? " " : "$B$B";
        text += richSentence(rng, std::nullopt, awkwardPercent);
    }
    return text;
}

std::string proseExact(Rng& rng, std::size_t bytes)
{
    // Asks for 64 bytes more than needed, cuts to the byte limit without splitting a character,
    // then pads with '.' so the length is exactly bytes. For example, a two-byte character
    // straddling byte 100 leaves 99 bytes plus one dot.
    std::string text = fit(prose(rng, bytes + 64, 20), SIZE_MAX, bytes);
    text.append(bytes - text.size(), '.');
    return text;
}

std::string creatureName(Rng& rng)
{
    std::string a = rng.pick(kFirst);
    std::string b = rng.pick(kSecond);
    std::string adjective = rng.pick(kAdjectives);
    std::string kind = rng.pick(kCreatureKinds);
    // All four picks happen before the switch, each in its own statement, so every call makes the
    // same draws whichever form it returns.
    switch (rng.below(4)) {
    case 0: return a + b;
    case 1: return adjective + " " + kind;
    case 2: return a + b + " the " + kind;
    default: return kind;
    }
}

std::string creatureTitle(Rng& rng)
{
    return rng.pick(kTitles);
}

std::string itemName(Rng& rng, int itemClass)
{
    // Follows the same pattern: every pick is made before below(3) chooses the form.
    std::string noun = kItemNouns[itemClass & 15][rng.below(6)];
    std::string adjective = rng.pick(kAdjectives);
    std::string suffix = rng.pick(kOfSuffix);
    std::string a = rng.pick(kFirst);
    std::string b = rng.pick(kSecond);
    switch (rng.below(3)) {
    case 0: return adjective + " " + noun;
    case 1: return noun + " " + suffix;
    default: return a + b + "'s " + noun;
    }
}

std::string objectName(Rng& rng, int goType)
{
    // The noun follows goType modulo 14 instead of a draw, so goType 15 gives "Wanted Poster".
    return std::string(rng.pick(kAdjectives)) + " "
        + kObjectNouns[static_cast<std::size_t>(goType) % count(kObjectNouns)];
}

std::string questTitle(Rng& rng)
{
    std::string verb = rng.pick(kQuestVerbs);
    // Only one pick happens in this statement, which keeps the order of draws fixed.
    return verb + " " + rng.pick(kPlaces);
}

std::string characterName(Rng& rng, std::size_t index)
{
    // Awkward names first, then generated ones; all at most 12 characters.
    static const char* const kSpecial[] = {
        "O'Neil",
        "J\xC3\xBCrgen",
        "\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9",
        "Back\\slash\\",
        "Semi;colon",
        "Quo\"te",
        "--Dash",
        ("Ren\xC3\xA9"
         "e"),
    };
    // The first eight indexes return fixed names without drawing from rng.
    if (index < count(kSpecial))
        return kSpecial[index];
    std::string name = rng.pick(kFirst);
    name += rng.pick(kSecond);
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
    // Appends the index in base 26, lowest digit first: index 29 gives 'd' and then 'b', so "db"
    // follows the syllables. Letters stop once the name reaches 12 bytes, and fit caps the result
    // at 12 characters.
    std::size_t v = index;
    while (v > 0 && name.size() < 12) {
        name.push_back(kLetters[v % 26]);
        v /= 26;
    }
    return fit(name, 12);
}

std::string localized(std::string_view base, int locale, std::size_t maxChars)
{
    // Locale 9 wraps to entry 0 and so gets no prefix or suffix.
    std::size_t k = static_cast<std::size_t>(locale) % count(kLocalePrefix);
    return fit(std::string(kLocalePrefix[k]) + std::string(base) + kLocaleSuffix[k], maxChars);
}

} // namespace wg
