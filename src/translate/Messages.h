#pragma once
// The message catalogue: 3001 numbered text slots; slots 0..157 hold the program's English
// texts, translated at start-up from the language file (TTranslate::translateMessages).
// Everyone shows a catalogue text through msg(n), formatted with orv::format when it has
// placeholders:   orv::interaction().confirm(orv::msg(9));
//                 orv::format(orv::msg(79), {count});      // "Quests found: %d"
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>

namespace orv::translate {

class MessageCatalogue {
public:
    static constexpr int SlotCount = 3001;
    static constexpr int DefaultCount = 158;

    MessageCatalogue(); // built (build() has run)
    // Empties every slot and stores the default texts.
    void build();
    // Text of slot n; empty outside 0..3000.
    QString text(int n) const;
    void setText(int n, const QString& text);

    // The built-in English text of message n (empty outside 0..157).
    static QString defaultText(int n);

private:
    std::array<QString, SlotCount> m_slots;
};

// The process-wide catalogue (built on first use).
MessageCatalogue& catalogue();

} // namespace orv::translate

namespace orv {

// Catalogue text n.
QString msg(int n);

// Delphi-style Format: %s text, %d integer (also %u, %x, %f with "." as decimal separator),
// %0:s / %1:d take the argument of that index and make the following plain placeholders go on
// from there, optional "-" and width ("%5d", "%-10s"), "%%" one percent sign. A missing argument
// inserts nothing; a text argument for %d is inserted as it stands.
QString format(const QString& templ, const QVariantList& args);

} // namespace orv
