#pragma once
// Texts a window composes itself (a count in a status bar, a state, a note) are rendered again
// when the interface language changes, so nothing of the old language stays:
//
//     connect(&translate::languageNotifier(), &translate::LanguageNotifier::changed, this,
//             [this] { showCount(); });
#include <QObject>

namespace orv::translate {

class LanguageNotifier : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // After the language file and the catalogue messages were loaded again.
    void changed();
};

LanguageNotifier& languageNotifier();
// Sends changed().
void notifyLanguageChanged();

} // namespace orv::translate
