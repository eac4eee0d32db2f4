#pragma once
// After a connection is made: what an interrupted execution (a killed or crashed program) left
// unfinished on that server and database is shown to the user and then restored from its
// journal (Journal.h).
namespace orv::db {
class Connection;
}

namespace orv::binding {

// Returns false when something could not be restored (the user was told).
bool recoverInterruptedExecutions(db::Connection& conn);

} // namespace orv::binding
