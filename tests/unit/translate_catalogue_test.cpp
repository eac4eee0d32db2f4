// The message catalogue, Format, and the shipped language files: Default.lng holds exactly the
// built-in texts, German and Russian translate every message and keep its placeholders.
#include "translate/Messages.h"
#include "translate/Translate.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace orv::translate;

namespace {

// Builds the path of a shipped language file under resources/LANG in the folder named by
// ORVANE_SOURCE_DIR, so these tests read the files kept with the sources and not an installed
// copy.
QString langFile(const char* name)
{
    return QStringLiteral(ORVANE_SOURCE_DIR "/resources/LANG/") + QLatin1String(name);
}

// The existence check is separate because loadFile reports success for a missing file (see the
// file tests), so without it a missing language file would pass unnoticed. Both checks are
// non-fatal: the test goes on with whatever was loaded and the failure names the file or the load
// error.
TTranslate loaded(const char* name)
{
    TTranslate t;
    QString error;
    EXPECT_TRUE(QFile::exists(langFile(name))) << name;
    EXPECT_TRUE(t.loadFile(langFile(name), &error)) << error.toStdString();
    return t;
}

// The placeholders of a Format template, sorted (translations may reorder words).
QStringList placeholders(const QString& text)
{
    // Matches one Format placeholder: an optional argument index with a colon, an optional minus,
    // a width, an optional precision and one conversion letter, or a literal %%. For example
    // "%0:d", "%-4s" and "%.3d" each match whole. Sorting turns the list into a multiset, so "%d
    // ... %s" and "%s ... %d" both give ["%d", "%s"].
    static const QRegularExpression re(QStringLiteral("%(?:\\d+:)?-?\\d*(?:\\.\\d+)?[dusxfgenmp]|%%"));
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Every slot below DefaultCount holds a built-in text. Numbers outside the slots, negative or far
// above, read as empty rather than failing.
TEST(MessageCatalogue, SlotsAndTexts)
{
    MessageCatalogue cat;
    for (int n = 0; n < MessageCatalogue::DefaultCount; ++n)
        EXPECT_FALSE(cat.text(n).isEmpty()) << n;
    EXPECT_TRUE(cat.text(158).isEmpty());
    EXPECT_TRUE(cat.text(3000).isEmpty());
    EXPECT_TRUE(cat.text(3001).isEmpty());
    EXPECT_TRUE(cat.text(-1).isEmpty());
    EXPECT_EQ(cat.text(0), QStringLiteral("NONE"));
    EXPECT_EQ(cat.text(9), QStringLiteral("Are you sure to execute this script?"));
    EXPECT_EQ(cat.text(157), QStringLiteral("The error has accured while loading Creature EventAI:"));
    // Writing to slot 3000 and rebuilding still leaves it empty, so setText does not create slots
    // beyond the kept range.
    cat.setText(3000, QStringLiteral("x"));
    cat.build();
    EXPECT_TRUE(cat.text(3000).isEmpty());
    // The free function orv::msg gives the same default caption that the language-file test later
    // tells apart by its ">>".
    EXPECT_EQ(orv::msg(78), QStringLiteral("Details >>"));
}

TEST(MessageCatalogue, Format)
{
    struct Case {
        const char* templ;
        QVariantList args;
        const char* expected;
    };
    // Worked rules from these rows. A plain %d takes the next argument. "%n:" picks argument n
    // wherever it stands, so "%1:d ... %0:d=%1:d" with 3 and 9 gives 9, 3, 9, and "%0:d %d %d"
    // with 1, 2, 3 gives "1 2 3". Width 5 right-aligns 42 as "   42", "-4" pads "ab" on the right,
    // ".3" zero-pads 7 to "007". %f shows two decimals and %x upper-case hex. A missing argument
    // prints nothing, a string given for %d prints as is, and an unknown letter or a lone trailing
    // % stays literal.
    const Case cases[] = {
        {"Quests found: %d", {42}, "Quests found: 42"},
        {"Orvane %s", {QStringLiteral("1.2.51")}, "Orvane 1.2.51"},
        {"entry = %d ... entry = %0:d", {7}, "entry = 7 ... entry = 7"},
        {"ReqSourceId%d=0, but ReqSourceRef%0:d=%1:d", {2, 5}, "ReqSourceId2=0, but ReqSourceRef2=5"},
        {"ReqItemId%1:d=0, but ReqSourceRef%0:d=%1:d", {3, 9}, "ReqItemId9=0, but ReqSourceRef3=9"},
        {"%0:d %d %d", {1, 2, 3}, "1 2 3"},
        {"Check quest (%d) : %d%%", {12, 50}, "Check quest (12) : 50%"},
        {"[%5d|%-4s|%.3d]", {42, QStringLiteral("ab"), 7}, "[   42|ab  |007]"},
        {"%f", {2.5}, "2.50"},
        {"%x", {255}, "FF"},
        {"missing %d and %s", {1}, "missing 1 and "},
        {"text for %d", {QStringLiteral("abc")}, "text for abc"},
        {"100% sure, 5%z", {}, "100% sure, 5%z"},
        {"trailing %", {}, "trailing %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::format(QLatin1String(c.templ), c.args), QString::fromUtf8(c.expected)) << c.templ;
}

TEST(LanguageFiles, DefaultHoldsTheBuiltInTexts)
{
    // The empty default makes a missing TEXTn key fail the comparison, since every built-in text
    // is non-empty.
    const TTranslate t = loaded("Default.lng");
    for (int n = 0; n < MessageCatalogue::DefaultCount; ++n)
        EXPECT_EQ(t.lookup(QStringLiteral("TEXT%1").arg(n), SectionAreaTable, QString()),
                  MessageCatalogue::defaultText(n))
            << n;
    // Applying it changes nothing.
    MessageCatalogue plain, withFile;
    // The baseline is a catalogue passed through an empty translator, not defaultText.
    // translateMessages also turns $B into CR LF, so both sides must go through it to compare
    // equal.
    TTranslate().translateMessages(plain);
    t.translateMessages(withFile);
    for (int n = 0; n < MessageCatalogue::DefaultCount; ++n)
        EXPECT_EQ(withFile.text(n), plain.text(n)) << n;
}

TEST(LanguageFiles, TranslationsAreCompleteAndKeepPlaceholders)
{
    const TTranslate english = loaded("Default.lng");
    for (const char* name : {"German.lng", "Russian.lng"}) {
        SCOPED_TRACE(name);
        const TTranslate t = loaded(name);
        for (int n = 0; n < MessageCatalogue::DefaultCount; ++n) {
            const QString key = QStringLiteral("TEXT%1").arg(n);
            const QString text = t.lookup(key, SectionAreaTable, QString());
            // ASSERT ends the whole test at the first missing message, so the placeholder checks
            // below never run on empty text.
            ASSERT_FALSE(text.isEmpty()) << n;
            EXPECT_EQ(placeholders(text), placeholders(MessageCatalogue::defaultText(n))) << n;
            // $B marks a line break in message texts, so each translation must keep as many breaks
            // as the built-in text.
            EXPECT_EQ(text.count(QLatin1String("$B")), MessageCatalogue::defaultText(n).count(QLatin1String("$B")))
                << n;
        }
        // The details button's captions are told apart by ">>".
        EXPECT_TRUE(t.lookup(QStringLiteral("TEXT78"), SectionAreaTable, {}).contains(QLatin1String(">>")));
        // Message 77 must not contain ">>", or the two captions of the details button could not be
        // told apart.
        EXPECT_FALSE(t.lookup(QStringLiteral("TEXT77"), SectionAreaTable, {}).contains(QLatin1String(">>")));
        // Every caption of the English file has its translation.
        for (int section : {SectionMain, SectionConnect, SectionSettings, SectionCustom}) {
            // Default.lng is scanned here by hand, not through TTranslate. A line starting with
            // '[' switches sections by exact, case-sensitive comparison with sectionName. The key
            // is everything before the first '='.
            QFile f(langFile("Default.lng"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString header = TTranslate::sectionName(section);
            bool inSection = false;
            int keys = 0;
            for (const QByteArray& raw : f.readAll().split('\n')) {
                const QString line = QString::fromUtf8(raw).trimmed();
                if (line.startsWith(QLatin1Char('['))) {
                    inSection = line == header;
                    continue;
                }
                if (!inSection || line.isEmpty())
                    continue;
                const QString key = line.section(QLatin1Char('='), 0, 0);
                // The key is looked up in the translation under the same section number. An empty
                // result means the caption is missing.
                EXPECT_FALSE(t.lookup(key, section, QString()).isEmpty()) << key.toStdString();
                ++keys;
            }
            // A header written differently from sectionName would make the scan check no keys at
            // all. This count turns that case into a failure.
            EXPECT_GT(keys, 0) << header.toStdString();
        }
    }
    // The Russian file really is Russian (menu items carry their mnemonic).
    EXPECT_EQ(loaded("Russian.lng").lookup(QStringLiteral("nExit"), SectionMain, {}), QStringLiteral("В&ыход"));
    EXPECT_EQ(loaded("German.lng").lookup(QStringLiteral("nExit"), SectionMain, {}), QStringLiteral("&Beenden"));
}
