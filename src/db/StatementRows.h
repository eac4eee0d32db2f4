#pragma once
// The rows the last statement run through Connection::exec() on this thread changed, inserted
// or deleted, as the server reported them before the connection drained its results (reading
// the results resets the client library's own count).
#include <QtGlobal>

namespace orv::db {

class Connection;

// ~0 when the last statement of this thread ran on another connection or reported no count.
quint64 lastExecAffectedRows(const Connection& conn);

} // namespace orv::db
