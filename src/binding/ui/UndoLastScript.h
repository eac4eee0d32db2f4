#pragma once
// "Undo last executed script": finds the newest script of the undo folders beside the script
// log, shows what will run (when, where, the restoring script) and on Yes runs it on the
// given connection (Undo.h); refusals (rows changed since, another server) are shown.
#include "binding/ScriptExecution.h"

namespace orv::db {
class Connection;
}

namespace orv::binding {

// Returns true when a script was undone.
bool undoLastExecutedScript(db::Connection& conn, const ScriptLog& log = ScriptLog());

} // namespace orv::binding
