#pragma once
// A step of a load that may fail on its own: its error as text, so that the other steps still
// run and the failures are reported together.
#include <QString>
#include <functional>

namespace orv::editors {

// Runs `step`; the text of the error it raised (OrvError, DbError or another exception), or a
// null string when it succeeded.
QString errorText(const std::function<void()>& step);

} // namespace orv::editors
