#pragma once
// Tooltip timing of the program: a tooltip appears after the pointer rests 300 ms on a
// control and stays up to 50 s.
#include <QObject>

namespace orv::app {

inline constexpr int kHintPauseMs = 300;
inline constexpr int kHintDisplayMs = 50000;

// Installs the timing on the running application (once).
void installHintTiming();

} // namespace orv::app
