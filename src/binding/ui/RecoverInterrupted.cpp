/*
 * Lists the unfinished journals for the connection's server and database, tells the user about
 * each one, tries to restore those that are not damaged, and reports each result. The result is
 * false if any journal was damaged or could not be restored.
 */
#include "binding/ui/RecoverInterrupted.h"
#include "base/HourGlass.h"
#include "base/UserInteraction.h"
#include "binding/Journal.h"
#include "db/Connection.h"
#include "db/DbError.h"

namespace orv::binding {

bool recoverInterruptedExecutions(db::Connection& conn)
{
    std::vector<JournalEntry> left;
    try {
        left = unfinishedJournals(QString(), serverName(conn.params()), currentDatabase(conn));
    } catch (const db::DbError&) {
        return true; // the connection's own failure shows where it is used
    }
    bool ok = true;
    for (const JournalEntry& e : left) {
        interaction().information(describeJournal(e));
        // A damaged journal is only described, never restored.
        if (!e.damaged.isEmpty()) {
            ok = false;
            continue;
        }
        base::showHourGlassCursor();
        const RecoveryResult r = recoverJournal(conn, e);
        if (r.ok) {
            interaction().information(r.message);
        } else {
            interaction().warning(r.message);
            ok = false;
        }
    }
    return ok;
}

} // namespace orv::binding
