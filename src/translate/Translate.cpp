/*
 * Reads language files into per-section key/value tables and answers lookups from them. loadFile
 * checks the file and passes its bytes to loadText, which decodes them with decodeLanguageText and
 * splits them into lines. It follows the current section from header lines and stores each
 * key=value line at the next position of that section's table. lookup and contains scan a table in
 * file order, and translateMessages uses lookup to overwrite catalogue slots from [AREATABLE]
 * "TEXT<n>" keys. translator() gives the shared TTranslate, and the path helpers locate .lng
 * entries under the program's LANG folder.
 */
#include "translate/Translate.h"

#include "translate/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace orv::translate {

namespace {

// The position of each name is its Section value, so this order must match the enum;
// sectionOfHeader returns the matching position.
const char* const kSectionNames[SectionCount] = {
    "[NONE]",      "[CHECK]",     "[CREATUREORGO]", "[ITEM]",       "[LIST]",          "[MAIN]",     "[CONNECT]",
    "[SETTINGS]",  "[SPELLS]",    "[WHOQUEST]",     "[ITEMLOOT]",   "[CUSTOM]",        "[ITEMPAGE]", "[GETGUID]",
    "[UNITFLAGS]", "[AREATABLE]", "[TAXIMASK]",     "[TEXTEDITOR]", "[CHARACTERDATA]",
};

// The form class that reads each section (none for [NONE]). [CUSTOM] is read by the about box,
// which has no section of its own; messages never read it.
const char* const kSectionForms[SectionCount] = {
    nullptr,          "TCheckForm",     "TCreatureOrGOForm",    "TItemForm",          "TListForm",
    "TMainForm",      "TMeConnectForm", "TSettingsForm",        "TSpellsForm",        "TWhoQuestForm",
    "TItemLootForm",  "TAboutBox",      "TItemPageForm",        "TGUIDForm",          "TUnitFlagsForm",
    "TAreaTableForm", "TTaxiMaskForm",  "TTextFieldEditorForm", "TCharacterDataForm",
};

// Blanks and control characters removed at both ends.
QString trimLine(QStringView s)
{
    qsizetype b = 0, e = s.size();
    // Everything at or below 0x20 counts as blank, so tabs, CR and NUL are trimmed together with
    // spaces.
    while (b < e && s.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.mid(b, e - b).toString();
}

QString asciiUpper(const QString& s)
{
    // Only a-z are raised, so header matching ignores letter case for ASCII letters only.
    QString u = s;
    for (QChar& c : u)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return u;
}

// Length of the valid UTF-8 sequence starting at p[0], or 0 when it is not one.
int utf8SequenceLength(const unsigned char* p, qsizetype avail, char32_t& cp)
{
    const unsigned char b = p[0];
    int len;
    unsigned char lo = 0x80, hi = 0xBF;
    // The first continuation byte's allowed range is narrowed for some lead bytes. For example, E2
    // 82 AC passes: cp goes 0x2, then 0x82, then 0x20AC (the euro sign), and the function returns
    // 3. E0 80 80 fails because after E0 the byte must lie in A0..BF.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
        if (b == 0xE0)
            lo = 0xA0; // no overlong forms
        else if (b == 0xED)
            hi = 0x9F; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
        if (b == 0xF0)
            lo = 0x90;
        else if (b == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut short by the end of the data is not valid, so its lead byte falls back to
    // Latin-1.
    if (avail < len)
        return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char c = p[k];
        if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF))
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    return len;
}

} // namespace

QString decodeLanguageText(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    qsizetype n = bytes.size();
    // A file saved as UTF-16 is recognised by its byte-order mark.
    if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        // A UTF-16 byte-order mark switches to a Qt decoder for the rest of the data, skipping the
        // mark; the Latin-1 fallback below does not apply to such files.
        QStringDecoder dec(p[0] == 0xFF ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return dec(bytes.mid(2));
    }
    qsizetype i = 0;
    // A UTF-8 byte-order mark is skipped rather than kept as a character.
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        i = 3;
    QString out;
    out.reserve(n - i);
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out += QChar(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int len = utf8SequenceLength(p + i, n - i, cp);
        if (len == 0) {
            // Only the lead byte is taken as Latin-1, and decoding resumes at the very next byte:
            // "caf" followed by byte E9 becomes "café".
            out += QChar(b); // Latin-1
            ++i;
            continue;
        }
        // Code points above U+FFFF need two UTF-16 units, so they are stored as a surrogate pair.
        if (cp > 0xFFFF) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(char16_t(cp));
        }
        i += len;
    }
    return out;
}

QString TTranslate::sectionName(int section)
{
    return section >= 0 && section < SectionCount ? QLatin1String(kSectionNames[section]) : QString();
}

int TTranslate::sectionOfHeader(const QString& line)
{
    // The whole trimmed line must equal a name: "[Main]" gives SectionMain, but "[MAIN] x" gives
    // SectionNone.
    const QString upper = asciiUpper(line);
    for (int s = 0; s < SectionCount; ++s)
        if (upper == QLatin1String(kSectionNames[s]))
            return s;
    return SectionNone;
}

int TTranslate::sectionOfForm(const QString& className)
{
    // [NONE] has no form and is skipped, so no class name can map to SectionNone.
    for (int s = 0; s < SectionCount; ++s)
        if (kSectionForms[s] && className == QLatin1String(kSectionForms[s]))
            return s;
    return -1;
}

bool TTranslate::loadFile(const QString& path, QString* error)
{
    QFileInfo info(path);
    // A missing file returns true and leaves the tables as they are, so starting without a
    // language file keeps the English texts.
    if (!info.exists())
        return true;
    auto fail = [&](const QString& why) {
        if (error)
            *error =
                QStringLiteral("The language file \"%1\" cannot be read: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    if (info.isDir())
        return fail(QStringLiteral("it is a folder"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(f.errorString());
    if (f.size() > MaxFileSize)
        return fail(QStringLiteral("it is larger than %1 bytes").arg(MaxFileSize));
    // Reading at most MaxFileSize + 1 bytes and checking again also rejects a file that grew after
    // the size check or whose reported size was too small.
    const QByteArray bytes = f.read(MaxFileSize + 1);
    if (f.error() != QFileDevice::NoError)
        return fail(f.errorString());
    if (bytes.size() > MaxFileSize)
        return fail(QStringLiteral("it is larger than %1 bytes").arg(MaxFileSize));
    // The tables are not cleared here, so entries are written over whatever earlier loads left at
    // the same positions.
    loadText(bytes);
    return true;
}

void TTranslate::loadText(const QByteArray& bytes)
{
    const QString text = decodeLanguageText(bytes);
    // Entries before the first header go to SectionNone.
    int section = SectionNone;
    int counter = 0;
    const qsizetype n = text.size();
    qsizetype start = 0;
    // Using <= also handles a final line that has no line break; when the text ends with a break,
    // the extra pass sees an empty line and skips it.
    while (start <= n) {
        // Lines end at CR LF, LF or CR.
        qsizetype end = start;
        while (end < n && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
            ++end;
        const QString line = trimLine(QStringView(text).mid(start, end - start));
        // After a CR, a directly following LF is consumed too, so CR LF ends one line.
        if (end < n && text.at(end) == QLatin1Char('\r') && end + 1 < n && text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        start = end + 1;

        if (line.isEmpty())
            continue;
        // Every line starting with '[' is treated as a header; an unknown one sends the following
        // entries to SectionNone. Resetting the counter means a repeated header writes over its
        // section's entries from position 0.
        if (line.startsWith(QLatin1Char('['))) {
            section = sectionOfHeader(line);
            counter = 0;
            continue;
        }
        // Lines beyond MaxEntries are skipped, but they are still scanned so that the next header
        // can be found.
        if (counter >= MaxEntries)
            continue; // a section holds at most MaxEntries entries; the rest is ignored
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        Entry e;
        // A line without '=' becomes a key with an empty value.
        if (eq < 0) {
            e.key = line;
        } else {
            // The split is at the first '=', and neither side is trimmed: "Caption = A=B" gives
            // the key "Caption " and the value " A=B", which is cut to MaxValueLength characters.
            e.key = line.left(eq);
            e.value = line.mid(eq + 1, MaxValueLength);
        }
        auto& table = m_sections[section];
        // The table only grows; a table already longer from an earlier load keeps its entries
        // beyond the current position.
        if (qsizetype(table.size()) <= counter)
            table.resize(counter + 1);
        table[counter] = std::move(e);
        ++counter;
    }
}

QString TTranslate::lookup(const QString& key, int section, const QString& def) const
{
    if (section < 0 || section >= SectionCount)
        return def;
    // Entries are scanned in file order and the first match wins, so with a duplicate key the
    // earlier line's value is used.
    for (const Entry& e : m_sections[section]) {
        if (e.key.isEmpty())
            break;
        if (e.key == key)
            return e.value;
    }
    return def;
}

QString sectionText(int section, const QString& key, const QString& english)
{
    // Uses the shared translator, so the result depends on the language file loaded last.
    return translator().lookup(key, section, english);
}

bool TTranslate::contains(const QString& key, int section) const
{
    if (section < 0 || section >= SectionCount)
        return false;
    for (const Entry& e : m_sections[section]) {
        if (e.key.isEmpty())
            break;
        if (e.key == key)
            return true;
    }
    return false;
}

void TTranslate::clear()
{
    // After clearing, the next load fills each section again from position 0.
    for (auto& s : m_sections)
        s.clear();
}

void TTranslate::translateMessages(MessageCatalogue& catalogue) const
{
    for (int n = 0; n < MessageCatalogue::SlotCount; ++n) {
        const QString current = catalogue.text(n);
        // The default slots stop at 157 and build leaves slot 158 empty, so normally only messages
        // 0..157 are translated. A key with an empty value empties its slot, and a later call then
        // stops at that slot.
        if (current.isEmpty())
            break;
        // A slot without a "TEXT<n>" key keeps its current text as the default.
        QString text = lookup(QStringLiteral("TEXT%1").arg(n), SectionAreaTable, current);
        // "$B" marks a line break: message 134's "table.$B$BAre" becomes "table.", a blank line,
        // then "Are".
        text.replace(QLatin1String("$B"), QLatin1String("\r\n"));
        catalogue.setText(n, text);
    }
}

int TTranslate::entryCount(int section) const
{
    // Counts positions, including those left by earlier loads and those holding entries with empty
    // keys.
    return section >= 0 && section < SectionCount ? int(m_sections[section].size()) : 0;
}

TTranslate& translator()
{
    static TTranslate t;
    return t;
}

QString languageFilePath(const QString& programDir, const QString& name)
{
    QString dir = programDir;
    // Only '/' is checked as a separator, and an empty programDir gives the relative path
    // "LANG/<name>.lng".
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("LANG/") + name + QStringLiteral(".lng");
}

QStringList availableLanguages(const QString& programDir)
{
    QString dir = programDir;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    // QDir::Dirs and QDir::Hidden also list folders and hidden entries whose names match "*.lng".
    const QStringList entries =
        QDir(dir + QStringLiteral("LANG"))
            .entryList({QStringLiteral("*.lng")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (QString name : entries) {
        const qsizetype at = name.indexOf(QLatin1String(".lng"));
        if (at >= 0)
            name.remove(at, 4);
        names << name;
    }
    return names;
}

} // namespace orv::translate
