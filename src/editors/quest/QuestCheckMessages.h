#pragma once
// The quest checker's texts: catalogue messages by number, filled with their arguments.
#include "translate/Messages.h"

namespace orv::quest {

// Catalogue message `number`, in the current language, filled with `args`.
inline QString checkText(int number, const QVariantList& args = {})
{
    return orv::format(orv::msg(number), args);
}

} // namespace orv::quest
