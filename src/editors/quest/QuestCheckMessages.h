#pragma once
// The quest checker's texts: catalogue messages by number, and the Format notation they use
// (%d, %s, %0:d, %%).
#include <QString>
#include <QVariantList>

namespace orv::quest {

// Catalogue message `number` in the current language.
QString checkMessage(int number);

// Fills a message template: %d and %s take the next argument, %N:d and %N:s take argument N
// and make the following plain placeholder take N+1, %% is one percent sign. A placeholder
// without an argument is left as it stands, so a damaged translation cannot crash a check.
QString formatText(const QString& templ, const QVariantList& args);

// checkMessage(number) filled with `args`.
inline QString checkText(int number, const QVariantList& args = {})
{
    return formatText(checkMessage(number), args);
}

} // namespace orv::quest
