#pragma once
// TTranslate: the language file of the interface. A language file is plain text made of section
// headers ("[MAIN]") and key=value lines; each of eighteen sections is a table of up to 3001
// entries. Forms look up their control captions by control name (translate/ui/FormTranslation.h),
// hints under "^" + name, and the catalogue messages come from "[AREATABLE]" keys "TEXT%d".
// Files are read as UTF-8; a byte that does not start a valid UTF-8 sequence is taken as Latin-1.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace orv::translate {

class MessageCatalogue;

enum Section {
    SectionNone = 0,      // "[NONE]": unknown sections
    SectionCheck,         // TCheckForm
    SectionCreatureOrGO,  // TCreatureOrGOForm
    SectionItem,          // TItemForm
    SectionList,          // TListForm
    SectionMain,          // TMainForm
    SectionConnect,       // TMeConnectForm
    SectionSettings,      // TSettingsForm
    SectionSpells,        // TSpellsForm
    SectionWhoQuest,      // TWhoQuestForm
    SectionItemLoot,      // TItemLootForm
    SectionCustom,        // TAboutBox (never the catalogue messages)
    SectionItemPage,      // TItemPageForm
    SectionGetGuid,       // TGUIDForm
    SectionUnitFlags,     // TUnitFlagsForm
    SectionAreaTable,     // TAreaTableForm and the catalogue messages
    SectionTaxiMask,      // TTaxiMaskForm
    SectionTextEditor,    // TTextFieldEditorForm
    SectionCharacterData, // TCharacterDataForm
    SectionCount
};

class TTranslate {
public:
    static constexpr int MaxEntries = 3001;
    static constexpr int MaxValueLength = 1000;
    // Larger files are refused as damaged.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // "[NONE]" .. "[AREATABLE]"; empty outside 0..15.
    static QString sectionName(int section);
    // Section of a header line: the index of the name equal to the line in (ASCII) upper case,
    // SectionNone when none matches.
    static int sectionOfHeader(const QString& line);
    // Section read by a form class ("TMainForm" -> SectionMain), -1 for other classes.
    static int sectionOfForm(const QString& className);

    // Parses the file into the section tables when it exists. A missing file does nothing and
    // returns true; a file that cannot be read or is too large leaves the tables unchanged and
    // returns false with the reason in *error.
    bool loadFile(const QString& path, QString* error = nullptr);
    // Parses language-file text (the bytes of a file).
    void loadText(const QByteArray& bytes);

    // The value of the first entry of `section` whose key equals `key` (case-sensitive); the scan
    // stops at the first entry with an empty key. `def` when nothing matches.
    QString lookup(const QString& key, int section, const QString& def) const;
    // True when a lookup of `key` in `section` finds an entry.
    bool contains(const QString& key, int section) const;
    // Empties every section (before another language replaces the current one).
    void clear();

    // Every catalogue slot from 0 while not empty: "TEXT%d" in [AREATABLE] with the current text
    // as default, then every "$B" replaced by "\r\n".
    void translateMessages(MessageCatalogue& catalogue) const;

    // Number of entry positions filled in a section (for tests and diagnostics).
    int entryCount(int section) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    std::array<std::vector<Entry>, SectionCount> m_sections;
};

// The process-wide translator.
TTranslate& translator();

// A text of a window beyond its controls (a note, a question), kept in the window's section under
// `key`; `english` when the language file has none.
QString sectionText(int section, const QString& key, const QString& english);

// Text of a language file: UTF-8, with every byte that is not part of a valid UTF-8 sequence
// taken as a Latin-1 character. A leading byte-order mark is dropped.
QString decodeLanguageText(const QByteArray& bytes);

// "<programDir>LANG/<name>.lng"
QString languageFilePath(const QString& programDir, const QString& name);

// The languages offered by the settings dialog: every entry (file or folder) of
// "<programDir>LANG" whose name ends in ".lng" in any letter case, sorted by name ignoring case,
// named without the first occurrence of ".lng" (case-sensitive, so "X.LNG" stays "X.LNG").
QStringList availableLanguages(const QString& programDir);

} // namespace orv::translate
