// Language files: parsing, look-up rules, message translation, encodings, damaged files and
// the language list.
#include "translate/Messages.h"
#include "translate/Translate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::translate;

namespace {

// loadText's result is ignored here: the tests judge only what the lookups return afterwards.
TTranslate parsed(const QByteArray& text)
{
    TTranslate t;
    t.loadText(text);
    return t;
}

// A default that no file holds lets a case tell "key not found" from a key stored with an empty
// value.
const QString kMissing = QStringLiteral("<default>");

} // namespace

TEST(TranslateFile, LookupRules)
{
    struct Case {
        const char* what;
        QByteArray file;
        const char* key;
        int section;
        const char* expected;
    };
    // Rules shown by the rows below. A header is matched case-insensitively after trimming, but a
    // header line with more text after it is not recognised, so the entries after it land in NONE.
    // A key is everything before the first '=', untrimmed and case-sensitive. The value is
    // trimmed. The first of two equal keys wins. An empty key ends the search, so the entries
    // after it are unreachable. CR, LF and CR LF all end a line. Reopening a section writes again
    // from its first position, so "c=3" replaces "a=1" while "b=2" survives.
    const Case cases[] = {
        {"header in upper case", "[MAIN]\nbtSearch=Suchen\n", "btSearch", SectionMain, "Suchen"},
        {"header in mixed case", "[mAiN]\nbtSearch=Suchen\n", "btSearch", SectionMain, "Suchen"},
        {"header with blanks around", "   [main]  \r\nbtSearch=Suchen\r\n", "btSearch", SectionMain, "Suchen"},
        {"header followed by more text selects NONE", "[MAIN] x\nbtSearch=Suchen\n", "btSearch", SectionNone, "Suchen"},
        {"... and not MAIN", "[MAIN] x\nbtSearch=Suchen\n", "btSearch", SectionMain, "<default>"},
        {"unknown section lands in NONE", "[FOO]\na=b\n", "a", SectionNone, "b"},
        {"lines before any header are NONE", "a=b\n[MAIN]\n", "a", SectionNone, "b"},
        {"blank before = is part of the key", "[MAIN]\nbtSearch =Suchen\n", "btSearch", SectionMain, "<default>"},
        {"key is case-sensitive", "[MAIN]\nBTSEARCH=Suchen\n", "btSearch", SectionMain, "<default>"},
        {"line without = has an empty value", "[SETTINGS]\nCaption\n", "Caption", SectionSettings, ""},
        {"value keeps further = and inner blanks", "[MAIN]\nk=a = b \n", "k", SectionMain, "a = b"},
        {"first of two equal keys wins", "[MAIN]\nk=one\nk=two\n", "k", SectionMain, "one"},
        {"empty key hides the entries after it", "[MAIN]\na=1\n=x\nb=2\n", "b", SectionMain, "<default>"},
        {"... but not those before it", "[MAIN]\na=1\n=x\nb=2\n", "a", SectionMain, "1"},
        {"empty lines are skipped", "[MAIN]\n\n   \n\t\nb=2\n", "b", SectionMain, "2"},
        {"CR alone ends a line", "[MAIN]\ra=1\rb=2\r", "b", SectionMain, "2"},
        {"a repeated section starts again at its first entry", "[MAIN]\na=1\nb=2\n[CHECK]\n[MAIN]\nc=3\n", "b",
         SectionMain, "2"},
        {"... overwriting it", "[MAIN]\na=1\nb=2\n[CHECK]\n[MAIN]\nc=3\n", "a", SectionMain, "<default>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parsed(c.file).lookup(QLatin1String(c.key), c.section, kMissing), QString::fromUtf8(c.expected));
    }
}

TEST(TranslateFile, MessagesComeFromAreaTableOnly)
{
    struct Case {
        const char* what;
        QByteArray file;
        int number;
        QString expected;
    };
    const QString def9 = MessageCatalogue::defaultText(9);
    // Only TEXTn keys under AREATABLE count, with the header in any case; the same key under
    // CUSTOM leaves the default. $B becomes CR LF both in the defaults and in translations. An
    // empty translated value is stored as empty rather than falling back to the default.
    const Case cases[] = {
        {"TEXT9 in [AREATABLE]", "[AREATABLE]\nTEXT9=Wirklich ausführen?\n", 9, QStringLiteral("Wirklich ausführen?")},
        {"TEXT9 in [CUSTOM]", "[CUSTOM]\nTEXT9=Wirklich ausführen?\n", 9, def9},
        {"no file: $B becomes CR LF", "", 134,
         QStringLiteral(
             "Search filter is empty. This task returns all entries from table.\r\n\r\nAre you sure to continue?")},
        {"translated $B", "[areatable]\nTEXT20=a$Bb\n", 20, QStringLiteral("a\r\nb")},
        {"empty translation", "[AREATABLE]\nTEXT10=\n", 10, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageCatalogue cat;
        parsed(c.file).translateMessages(cat);
        EXPECT_EQ(cat.text(c.number), c.expected);
    }

    // Translation stops at the first empty slot.
    MessageCatalogue cat;
    // Emptying slot 5 shows that translation walks the numbers upward and stops at the first empty
    // slot: TEXT4 is applied, but TEXT6 is ignored although the file has it.
    cat.setText(5, QString());
    parsed("[AREATABLE]\nTEXT4=four\nTEXT6=six\n").translateMessages(cat);
    EXPECT_EQ(cat.text(4), QStringLiteral("four"));
    EXPECT_EQ(cat.text(6), MessageCatalogue::defaultText(6));
}

TEST(TranslateFile, LimitsOfSectionsAndValues)
{
    // The list holds "long" plus k1..k3099. Keeping k3000 but not k3001 means exactly 3001 entries
    // survive ("long" + 3000), which must equal MaxEntries. The 1500-character value is cut to
    // MaxValueLength.
    QByteArray file = "[LIST]\nlong=" + QByteArray(1500, 'v') + "\n";
    for (int i = 1; i < 3100; ++i)
        file += "k" + QByteArray::number(i) + "=v" + QByteArray::number(i) + "\n";
    TTranslate t = parsed(file);
    EXPECT_EQ(t.lookup(QStringLiteral("long"), SectionList, kMissing).size(), TTranslate::MaxValueLength);
    EXPECT_EQ(t.lookup(QStringLiteral("k3000"), SectionList, kMissing), QStringLiteral("v3000"));
    EXPECT_EQ(t.lookup(QStringLiteral("k3001"), SectionList, kMissing), kMissing);
    EXPECT_EQ(t.entryCount(SectionList), TTranslate::MaxEntries);

    // A second file overwrites from position 0 and leaves the surplus of the first.
    t.loadText("[LIST]\nnew=1\n");
    EXPECT_EQ(t.lookup(QStringLiteral("long"), SectionList, kMissing), kMissing);
    EXPECT_EQ(t.lookup(QStringLiteral("k5"), SectionList, kMissing), QStringLiteral("v5"));
}

TEST(TranslateFile, EncodingsUtf8WithLatin1Fallback)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString expected;
    };
    // Valid UTF-8 sequences decode as UTF-8 and any byte that does not form one maps as Latin-1,
    // sequence by sequence, so both kinds can share a line. Overlong forms, surrogates and a
    // sequence cut off at the end all fall back byte by byte. A UTF-8 byte-order mark is dropped,
    // and a UTF-16 text with its byte-order mark is recognised.
    const Case cases[] = {
        {"UTF-8",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xd0\x9f\xd0\xbe\xd0\xb8\xd1\x81\xd0\xba",
         QStringLiteral("Grüße Поиск")},
        {"Latin-1",
         "Gr\xfc\xdf"
         "e",
         QStringLiteral("Grüße")},
        {"both in one line", "\xc3\xbc=\xfc", QStringLiteral("ü=ü")},
        {"byte-order mark dropped", "\xef\xbb\xbf[MAIN]", QStringLiteral("[MAIN]")},
        {"overlong form is not UTF-8", "\xc0\xaf", QStringLiteral("\u00c0\u00af")},
        {"surrogate is not UTF-8", "\xed\xa0\x80", QStringLiteral("\u00ed\u00a0\u0080")},
        {"cut-off sequence at the end", "a\xe2\x82", QStringLiteral("a\u00e2\u0082")},
        {"four-byte sequence", "\xf0\x9f\x98\x80", QString::fromUtf8("\xf0\x9f\x98\x80")},
        {"UTF-16 with byte-order mark",
         QByteArray("\xff\xfe"
                    "a\0=\0b\0",
                    8),
         QStringLiteral("a=b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeLanguageText(c.bytes), c.expected);
    }
    // A file with one bad byte still loads, header included.
    TTranslate t = parsed("\xef\xbb\xbf[MAIN]\nbtSearch=Gr\xfc\xdf"
                          "e\nbtOther=\xd0\x9f\n");
    EXPECT_EQ(t.lookup(QStringLiteral("btSearch"), SectionMain, kMissing), QStringLiteral("Grüße"));
    EXPECT_EQ(t.lookup(QStringLiteral("btOther"), SectionMain, kMissing), QStringLiteral("П"));
}

TEST(TranslateFile, FilesMissingDamagedOrHostile)
{
    QTemporaryDir dir;
    TTranslate t;
    QString error;
    // A missing file counts as success and adds no entries. A directory with a .lng name fails,
    // and its error names the path.
    EXPECT_TRUE(t.loadFile(dir.filePath(QStringLiteral("none.lng")), &error)); // missing: nothing happens
    EXPECT_EQ(t.entryCount(SectionNone), 0);

    QDir().mkpath(dir.filePath(QStringLiteral("old.lng")));
    EXPECT_FALSE(t.loadFile(dir.filePath(QStringLiteral("old.lng")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("old.lng")));

    // Binary noise parses without harm.
    QByteArray noise;
    for (int i = 0; i < 200000; ++i)
        noise += char((i * 7919 + i / 13) & 0xff);
    t.loadText(noise);
    EXPECT_LE(t.entryCount(SectionNone), TTranslate::MaxEntries);

    QFile big(dir.filePath(QStringLiteral("big.lng")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // resize makes a file one byte over the limit without writing data. It must be refused with a
    // message, before its content is read.
    ASSERT_TRUE(big.resize(TTranslate::MaxFileSize + 1));
    big.close();
    error.clear();
    EXPECT_FALSE(t.loadFile(big.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TranslateFile, SectionsAndForms)
{
    // Section numbers map to bracketed upper-case header names. Header look-up ignores case, and
    // form class names map to sections, with -1 for an unknown form.
    EXPECT_EQ(TTranslate::sectionName(0), QStringLiteral("[NONE]"));
    EXPECT_EQ(TTranslate::sectionName(15), QStringLiteral("[AREATABLE]"));
    EXPECT_EQ(TTranslate::sectionOfHeader(QStringLiteral("[getguid]")), SectionGetGuid);
    EXPECT_EQ(TTranslate::sectionOfForm(QStringLiteral("TMeConnectForm")), SectionConnect);
    EXPECT_EQ(TTranslate::sectionOfForm(QStringLiteral("TUnknownForm")), -1);
}

TEST(TranslateFile, LanguageList)
{
    QTemporaryDir dir;
    const QString prog = dir.path() + QLatin1Char('/');
    QDir().mkpath(prog + QStringLiteral("LANG/old.lng"));
    // Rows traced by the expected list: an entry counts if its name ends in .lng in any case, and
    // folders count too ("old"). Only a lower-case ".lng" is removed, and only once, so
    // "SHOUT.LNG" keeps its ending and "a.lng.lng" becomes "a.lng". "notes.txt" is left out. Names
    // are ordered without regard to case.
    for (const char* name : {"Russian.lng", "German.lng", "SHOUT.LNG", "notes.txt", "a.lng.lng"}) {
        QFile f(prog + QStringLiteral("LANG/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(availableLanguages(prog),
              (QStringList{QStringLiteral("a.lng"), QStringLiteral("German"), QStringLiteral("old"),
                           QStringLiteral("Russian"), QStringLiteral("SHOUT.LNG")}));
    // The program path ends with '/', and the file path is that path plus LANG/, the name and
    // .lng.
    EXPECT_EQ(languageFilePath(prog, QStringLiteral("German")), prog + QStringLiteral("LANG/German.lng"));
    // A program folder without a LANG folder gives an empty list, not an error.
    EXPECT_TRUE(availableLanguages(dir.filePath(QStringLiteral("nowhere"))).isEmpty());
}
