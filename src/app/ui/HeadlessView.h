#pragma once
// The headless view: a record loaded into its editor as the user's Edit would, one picture per
// tab of that editor, and the script its Script page shows, without a user at the window.
// Questions are answered No and messages are collected, so nothing waits for a click.
#include "app/HeadlessOptions.h"

class QTextStream;

namespace orv::app {

class TMainForm;

// Opens `options.kind`:`options.key` in the editor of that kind and writes the pictures
// (DIR/KIND-KEY-TABOBJECTNAME.png) and the script. Every error goes to `err`. Returns the
// exit status: 0, or 1 when no editor opens the kind, the record does not exist, the load or
// another step failed.
int runHeadlessView(TMainForm& main, const HeadlessOptions& options, QTextStream& err);

} // namespace orv::app
