// The lookup and flag lists shipped in resources/CSV: every list the program asks for has its
// file, and every file is well-formed UTF-8 in the format its kind needs. The files are read as
// plain text here, independently of the program's own reader, so a damaged data file is caught
// even when the reader is forgiving.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <optional>

namespace {

// The kind decides how many leading fields are ids (two for SubList, one otherwise) and which
// extra id rule checkList applies.
enum class Kind {
    Value,   // "id;text", ids unique
    Negated, // a value list whose ids are negated client ids (all below zero)
    Flag,    // "bit;name", the line's position is the bit
    SubList, // "class;subclass;text", the item subclasses of every class
};

// Pairs a list name, spelled as the program requests it, with the format its file must follow.
struct ListName {
    const char* name;
    Kind kind;
};

// Every list name the program requests, as the pickers ask for it.
const ListName kLists[] = {
    {"ActionType", Kind::Value},
    {"AreaTable", Kind::Value},
    {"AreaTrigger", Kind::Value},
    {"ChrClasses", Kind::Value},
    {"ChrRaces", Kind::Value},
    {"Class", Kind::Negated},
    {"CreatureFamily", Kind::Value},
    {"CreatureInhabitType", Kind::Value},
    {"CreatureMovementType", Kind::Value},
    {"CreatureType", Kind::Value},
    {"Emotes", Kind::Value},
    {"EventType", Kind::Value},
    {"Faction", Kind::Value},
    {"FactionTemplate", Kind::Value},
    {"GameObjectType", Kind::Value},
    {"GemProperties", Kind::Value},
    {"ItemBagFamily", Kind::Value},
    {"ItemBonding", Kind::Value},
    {"ItemClass", Kind::Value},
    {"ItemDmgType", Kind::Value},
    {"ItemExtendedCost", Kind::Value},
    {"ItemInventoryType", Kind::Value},
    {"ItemMaterial", Kind::Value},
    {"ItemPetFood", Kind::Value},
    {"ItemQuality", Kind::Value},
    {"ItemRequiredReputationRank", Kind::Value},
    {"ItemSet", Kind::Value},
    {"ItemSheath", Kind::Value},
    {"ItemStatType", Kind::Value},
    {"ItemSubClass", Kind::SubList},
    {"Languages", Kind::Value},
    {"LootCondition", Kind::Value},
    {"Map", Kind::Value},
    {"PageTextMaterial", Kind::Value},
    {"QuestInfo", Kind::Value},
    {"QuestSort", Kind::Negated},
    {"Rank", Kind::Value},
    {"ScriptCommand", Kind::Value},
    {"SkillLine", Kind::Value},
    {"Spell", Kind::Value},
    {"SpellItemEnchantment", Kind::Value},
    {"SpellTrigger", Kind::Value},
    {"trainer_type", Kind::Value},
    {"Classes", Kind::Flag},
    {"CreatureDynamicFlags", Kind::Flag},
    {"CreatureFlag1", Kind::Flag},
    {"CreatureFlags", Kind::Flag},
    {"FlagsExtra", Kind::Flag},
    {"GameObjectFlags", Kind::Flag},
    {"ItemFlags", Kind::Flag},
    {"Mechanic", Kind::Flag},
    {"NPCFlags", Kind::Flag},
    {"QuestFlags", Kind::Flag},
    {"Races", Kind::Flag},
    {"SpawnMaskFlags", Kind::Flag},
    {"SpecialFlags", Kind::Flag},
};

// Client-data lists of which nothing is shipped yet; their files may be empty.
const QSet<QString> kMayBeEmpty = {QStringLiteral("AreaTrigger"), QStringLiteral("GemProperties")};

// Written by the spell-list rebuild; one spell id per line, no text.
const QString kUsedSpells = QStringLiteral("useSpells.csv");

// The program takes at most this many characters of a text.
constexpr qsizetype kMaxText = 1000;

QString sourceCsvDir()
{
    // ORVANE_SOURCE_DIR must be a string literal defined by the build, since it is joined to the
    // path by literal concatenation.
    return QStringLiteral(ORVANE_SOURCE_DIR "/resources/CSV");
}

// The copy the build places beside the executables.
QString builtCsvDir()
{
    // QCoreApplication takes argc by reference and a writable argv that must outlive it.
    // applicationDirPath needs a live application object, so the path is read before app is
    // destroyed on return.
    int argc = 1;
    char arg0[] = "unit_csvdata";
    char* argv[] = {arg0, nullptr};
    QCoreApplication app(argc, argv);
    return QCoreApplication::applicationDirPath() + QStringLiteral("/CSV");
}

QStringList csvFiles(const QString& dir)
{
    // Only regular files ending in .csv are listed, sorted by name, so files are reported in a
    // stable order. A nonexistent directory gives an empty list.
    return QDir(dir).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
}

// Either the lines without their LF ends, or an error text with no lines.
struct TextFile {
    QStringList lines;
    QString error; // empty when the file is usable
};

// Strict reading: valid UTF-8 without byte-order mark, no stray CR, every line terminated by LF.
TextFile readStrict(const QString& path)
{
    // Checks run from bytes to text: open, byte-order mark, UTF-8 validity, then line ends on the
    // decoded text. An empty file returns no lines and no error, leaving checkList to decide
    // whether emptiness is allowed for that list.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("cannot open")};
    const QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {{}, QStringLiteral("starts with a byte-order mark")};
    // Without state kept between calls, a sequence cut off at the end of the bytes counts as an
    // error instead of waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return {{}, QStringLiteral("not valid UTF-8")};
    if (text.isEmpty())
        return {};
    if (text.contains(QLatin1Char('\r')))
        return {{}, QStringLiteral("CR line ends")};
    if (!text.endsWith(QLatin1Char('\n')))
        return {{}, QStringLiteral("last line not terminated")};
    // The text ends in LF, so split leaves one empty last piece that removeLast drops: "a\nb\n"
    // gives ["a","b"]. An inner empty line stays as an empty entry and fails checkList.
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeLast();
    return {lines, {}};
}

// A plain decimal integer as the files write it: optional minus sign, digits, nothing else.
std::optional<qint32> strictInt(const QString& s)
{
    // The pattern allows no plus sign, blanks or leading zeros, so "007" and " 1" fail. toInt then
    // refuses values outside int, such as 4294967296, which the pattern alone lets through.
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]*)$"));
    if (!re.match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? std::optional<qint32>(v) : std::nullopt;
}

// Checks one file of the given kind; returns the problems found, one per line of text.
QStringList checkList(const QString& name, Kind kind, const QStringList& lines)
{
    // Problems are collected rather than stopping at the first, so one run reports every bad line
    // of a file.
    QStringList problems;
    QSet<QString> keys;
    if (lines.isEmpty() && !kMayBeEmpty.contains(name))
        problems << QStringLiteral("has no entries");
    if (kind == Kind::Flag && lines.size() > 32)
        problems << QStringLiteral("more than 32 bits");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        QStringList parts = line.split(QLatin1Char(';'));
        // A SubList line carries a class and a subclass id, so it needs at least three fields. A
        // line without any semicolon has one part and lands in the no-text branch.
        const int idFields = kind == Kind::SubList ? 2 : 1;
        if (parts.size() <= idFields) {
            problems << where + QStringLiteral("no text after the id");
            continue;
        }
        QList<qint32> ids;
        for (int f = 0; f < idFields; ++f) {
            const auto v = strictInt(parts[f]);
            if (!v)
                problems << where + QStringLiteral("'%1' is not an integer id").arg(parts[f]);
            else
                ids << *v;
        }
        // Rejoining keeps semicolons inside the text, so "5;Epic;extra" has the text "Epic;extra".
        const QString text = QStringList(parts.mid(idFields)).join(QLatin1Char(';'));
        if (text.trimmed().isEmpty() || text != text.trimmed())
            problems << where + QStringLiteral("empty text or blanks around it");
        if (text.size() > kMaxText)
            problems << where + QStringLiteral("text longer than %1 characters").arg(kMaxText);
        // The position, sign and duplicate checks need every id parsed, so a line with a bad id
        // stops here after its text has been checked.
        if (ids.size() != idFields)
            continue;
        // In a flag list the line index is the bit, so a gap shifts every later bit. For example,
        // in "0;A","2;C" the second line holds 2 at position 1.
        if (kind == Kind::Flag && ids[0] != i)
            problems << where + QStringLiteral("bit %1 stands at position %2").arg(ids[0]).arg(i);
        if (kind == Kind::Negated && ids[0] >= 0)
            problems << where + QStringLiteral("id %1 is not negative").arg(ids[0]);
        // SubList ids are unique only as a class and subclass pair, so the key joins both, for
        // example "2;0".
        const QString key =
            kind == Kind::SubList ? QStringLiteral("%1;%2").arg(ids[0]).arg(ids[1]) : QString::number(ids[0]);
        if (keys.contains(key))
            problems << where + QStringLiteral("duplicate id %1").arg(key);
        keys.insert(key);
    }
    return problems;
}

QString fileOf(const QStringList& files, const QString& name)
{
    // Compares without letter case and without the .csv ending. Returns the first match in name
    // order, or empty text when none matches.
    for (const QString& f : files)
        if (QFileInfo(f).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

TEST(CsvData, EveryListNameHasExactlyOneFileAndNoFileIsUnknown)
{
    // Each list must match exactly one file, since with two files differing only in case fileOf
    // would pick by sort order. useSpells.csv is the one file allowed without a list.
    const QStringList files = csvFiles(sourceCsvDir());
    QSet<QString> known;
    for (const ListName& l : kLists) {
        SCOPED_TRACE(l.name);
        const QString name = QString::fromLatin1(l.name);
        int matches = 0;
        for (const QString& f : files)
            matches += QFileInfo(f).completeBaseName().compare(name, Qt::CaseInsensitive) == 0;
        EXPECT_EQ(matches, 1) << "files named like the list (letter case ignored)";
        known.insert(name.toLower());
    }
    for (const QString& f : files)
        if (f.compare(kUsedSpells, Qt::CaseInsensitive) != 0) {
            EXPECT_TRUE(known.contains(QFileInfo(f).completeBaseName().toLower()))
                << "no list is called " << f.toStdString();
        }
}

TEST(CsvData, EveryFileIsWellFormedForItsKind)
{
    const QString dir = sourceCsvDir();
    const QStringList files = csvFiles(dir);
    for (const ListName& l : kLists) {
        const QString name = QString::fromLatin1(l.name);
        const QString file = fileOf(files, name);
        if (file.isEmpty())
            continue; // reported by the test above
        SCOPED_TRACE(file.toStdString());
        const TextFile t = readStrict(dir + QLatin1Char('/') + file);
        // ASSERT_TRUE returns from the whole test, so after one unreadable file the later lists go
        // unchecked in that run.
        ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        const QStringList problems = checkList(name, l.kind, t.lines);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(CsvData, CheckerFindsTheFaultsItIsMeantFor)
{
    struct Case {
        const char* what;
        Kind kind;
        QStringList lines;
        bool ok;
    };
    // Hand-written lines prove the checker flags each fault, with "Test" not in kMayBeEmpty.
    // "5;Epic;extra" passes because extra fields are text, and "-1;Consumable" passes because only
    // Negated lists restrict the sign.
    const Case cases[] = {
        {"value list", Kind::Value, {"0;Poor", "-1;Consumable", "5;Epic;extra"}, true},
        {"line without separator", Kind::Value, {"Poor"}, false},
        {"id not a number", Kind::Value, {"x;Poor"}, false},
        {"id with blank", Kind::Value, {" 1;Poor"}, false},
        {"duplicate id", Kind::Value, {"1;A", "1;B"}, false},
        {"empty text", Kind::Value, {"1;"}, false},
        {"text too long", Kind::Value, {"1;" + QString(kMaxText + 1, QLatin1Char('x'))}, false},
        {"id beyond 32 bits", Kind::Value, {"4294967296;A"}, false},
        {"negated ids", Kind::Negated, {"-1;Warrior", "-11;Druid"}, true},
        {"positive id in a negated list", Kind::Negated, {"1;Warrior"}, false},
        {"flags in bit order", Kind::Flag, {"0;A", "1;B", "2;C"}, true},
        {"missing bit shifts the rest", Kind::Flag, {"0;A", "2;C"}, false},
        {"subclasses", Kind::SubList, {"2;0;Axe", "4;0;Miscellaneous"}, true},
        {"subclass without text", Kind::SubList, {"2;0"}, false},
        {"duplicate subclass", Kind::SubList, {"2;0;Axe", "2;0;Sword"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checkList(QStringLiteral("Test"), c.kind, c.lines).isEmpty(), c.ok);
    }
    QStringList tooMany;
    // The 33 lines are in bit order and otherwise well-formed, so only the 32-bit limit can fail
    // them.
    for (int i = 0; i < 33; ++i)
        tooMany << QStringLiteral("%1;Bit").arg(i);
    EXPECT_FALSE(checkList(QStringLiteral("Test"), Kind::Flag, tooMany).isEmpty());
}

TEST(CsvData, EverySubclassBelongsToAListedItemClass)
{
    const QString dir = sourceCsvDir();
    const QStringList files = csvFiles(dir);
    const TextFile classes = readStrict(dir + QLatin1Char('/') + fileOf(files, "ItemClass"));
    const TextFile subs = readStrict(dir + QLatin1Char('/') + fileOf(files, "ItemSubClass"));
    ASSERT_TRUE(classes.error.isEmpty() && subs.error.isEmpty());
    // Compares the class id column of both files as text sets: each listed class must have
    // subclasses, and each subclass's class must be listed.
    QSet<QString> classIds;
    for (const QString& line : classes.lines)
        classIds.insert(line.section(QLatin1Char(';'), 0, 0));
    QSet<QString> withSubclasses;
    for (const QString& line : subs.lines)
        withSubclasses.insert(line.section(QLatin1Char(';'), 0, 0));
    EXPECT_EQ(withSubclasses, classIds);
}

// The server release the lists describe (world database revision 10134). An entry that only a
// later release knows ends in "[later release N]" with the revision N that introduced it.
constexpr int kServerRevision = 10134;

std::optional<int> laterReleaseOf(const QString& text)
{
    // Anchored at the end, the pattern takes N from "[later release N]" or "[later release N:
    // note]". A marker in any other form or position gives no value.
    static const QRegularExpression re(QStringLiteral("\\[later release (\\d+)(: [^\\]]+)?\\]$"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
}

TEST(CsvData, EnumerationsMatchTheServerRelease)
{
    struct Case {
        const char* list;
        int first, last;                  // ids (flag lists: bits) of the first and last line
        QSet<int> later;                  // entries only later releases know
        QList<QPair<int, QString>> named; // id and the name its text begins with
    };
    const Case cases[] = {
        {"ScriptCommand", 0, 25, {19, 20, 21, 22, 23, 24, 25}, {{18, "DESPAWN_SELF"}, {19, "PLAY_MOVIE"}}},
        {"EventType", 0, 26, {}, {{25, "SUMMONED_JUST_DIED"}, {26, "SUMMONED_JUST_DESPAWN"}}},
        {"ActionType", 0, 43, {43}, {{42, "SET_INVINCIBILITY_HP_LEVEL"}}},
        {"LootCondition", 0, 21, {20, 21}, {{19, "QUESTAVAILABLE"}}},
        {"FlagsExtra", 0, 10, {9, 10}, {{8, "NOT_TAUNTABLE"}}},
        {"NPCFlags", 0, 28, {25}, {{24, "SPELLCLICK"}, {28, "GUARD"}}},
        {"QuestFlags", 0, 23, {}, {{19, "AUTO_ACCEPT"}, {23, "UNK_BIT23"}}},
        {"SpecialFlags", 0, 5, {2}, {{1, "EXPLORATION_OR_EVENT"}}},
        {"CreatureDynamicFlags", 0, 7, {}, {{2, "TAPPED"}, {3, "TAPPED_BY_PLAYER"}}},
        {"CreatureFlags", 0, 31, {}, {{31, "UNK_31"}}},
        {"GameObjectFlags", 0, 10, {}, {{4, "UNK1"}, {10, "UNK_11"}}},
        {"Mechanic", 0, 30, {}, {{0, "CHARM"}, {30, "ENRAGED"}}},
    };
    const QString dir = sourceCsvDir();
    const QStringList files = csvFiles(dir);
    // Each enumeration must run without gaps from first to last, and exactly the ids in later
    // carry the marker, each with a revision above kServerRevision. named then checks entries by
    // the start of their text, for example ScriptCommand 19 begins with PLAY_MOVIE.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const TextFile t = readStrict(dir + QLatin1Char('/') + fileOf(files, QString::fromLatin1(c.list)));
        ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        ASSERT_FALSE(t.lines.isEmpty());
        QMap<int, QString> byId;
        int expected = c.first;
        for (const QString& line : t.lines) {
            // toInt reads an unparsable id as 0, so such a line breaks the no-gap check unless 0
            // was expected there.
            const int id = line.section(QLatin1Char(';'), 0, 0).toInt();
            const QString text = line.section(QLatin1Char(';'), 1);
            EXPECT_EQ(id, expected) << "the enumeration has no gaps";
            // Continuing from id + 1 rather than expected + 1 reports a gap once instead of at
            // every later line.
            expected = id + 1;
            byId.insert(id, text);
            const auto rev = laterReleaseOf(text);
            EXPECT_EQ(rev.has_value(), c.later.contains(id)) << line.toStdString();
            if (rev) {
                EXPECT_GT(*rev, kServerRevision) << line.toStdString();
            }
        }
        EXPECT_EQ(byId.firstKey(), c.first);
        EXPECT_EQ(byId.lastKey(), c.last);
        for (const auto& [id, name] : c.named)
            EXPECT_TRUE(byId.value(id).startsWith(name)) << id << ": " << byId.value(id).toStdString();
    }

    // No other file marks an entry in another form or with a revision not after the release's.
    for (const QString& f : files) {
        // Every file is scanned, not only the listed enumerations. A file that fails strict
        // reading yields no lines and adds nothing here.
        const TextFile t = readStrict(dir + QLatin1Char('/') + f);
        for (const QString& line : t.lines) {
            // Only lines mentioning the marker are looked at, so such text that laterReleaseOf
            // cannot parse fails, as does a revision at or below the release's.
            if (!line.contains(QLatin1String("later release")))
                continue;
            const auto rev = laterReleaseOf(line);
            EXPECT_TRUE(rev && *rev > kServerRevision) << f.toStdString() << ": " << line.toStdString();
        }
    }
}

TEST(CsvData, BuildCopiesEveryFileBesideTheExecutables)
{
    // Bytes are compared, not lines, so any change in line ends or encoding in the copy fails.
    // Files present only in the built directory are not looked at, and the first copy that cannot
    // be opened stops the test.
    const QString src = sourceCsvDir();
    const QString built = builtCsvDir();
    ASSERT_TRUE(QFileInfo(built).isDir()) << built.toStdString();
    for (const QString& f : csvFiles(src)) {
        SCOPED_TRACE(f.toStdString());
        QFile a(src + QLatin1Char('/') + f);
        QFile b(built + QLatin1Char('/') + f);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << "missing in " << built.toStdString();
        EXPECT_TRUE(a.readAll() == b.readAll()) << "differs from the source file";
    }
}

} // namespace
