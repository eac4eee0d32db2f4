/*
 * Gives one shared notifier whose changed() signal tells windows to redraw their texts after a
 * language switch.
 */
#include "translate/LanguageChange.h"

namespace orv::translate {

LanguageNotifier& languageNotifier()
{
    static LanguageNotifier notifier;
    return notifier;
}

void notifyLanguageChanged()
{
    Q_EMIT languageNotifier().changed();
}

} // namespace orv::translate
