#pragma once
// Qt's platform plugins print a few notices that say nothing about the program and read like
// errors to a user (the offscreen plugin's "does not support propagateSizeHints()", for one).
// This filter drops exactly those and passes every other message on unchanged.

namespace orv::app {

void installPlatformNoiseFilter();

} // namespace orv::app
