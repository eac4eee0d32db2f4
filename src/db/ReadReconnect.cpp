#include "db/ReadReconnect.h"
#include "db/Connection.h"
#include <mysql.h>
#include <map>
#include <mutex>

namespace orv::db {

namespace {

std::mutex g_mutex;
std::map<const Connection*, ReconnectListener>& registry()
{
    static std::map<const Connection*, ReconnectListener> r;
    return r;
}

} // namespace

bool isConnectionLostCode(unsigned code)
{
    // A session the server closed can also surface as the client library's own network errors
    // (a write into the closed socket: "Write error: Broken pipe").
    return code == 2006 /* server has gone away */ || code == 2013                  /* lost connection */
        || code == 2055 /* lost connection (system error) */ || code == 1927        /* connection killed */
        || code == 4031 /* disconnected by server for inactivity */ || code == 5013 /* network read error */
        || code == 5014 /* network write error */;
}

void setReconnectReads(Connection& conn, ReconnectListener listener)
{
    std::lock_guard lock(g_mutex);
    registry()[&conn] = std::move(listener);
}

void stopReconnectReads(Connection& conn)
{
    std::lock_guard lock(g_mutex);
    registry().erase(&conn);
}

bool reconnectsReads(const Connection& conn)
{
    std::lock_guard lock(g_mutex);
    return registry().count(&conn) != 0;
}

bool reconnectForRead(Connection& conn, const DbError& error, bool statementWrites)
{
    if (statementWrites || !isConnectionLostCode(error.code()) || !conn.isOpen())
        return false;
    ReconnectListener listener;
    {
        std::lock_guard lock(g_mutex);
        const auto it = registry().find(&conn);
        if (it == registry().end())
            return false;
        listener = it->second;
    }
    // A transaction of the lost session is gone with it: what ran in it must not be followed
    // by reads in a new session as if nothing had happened.
    if (conn.handle()->server_status & SERVER_STATUS_IN_TRANS)
        return false;
    Connection fresh;
    try {
        fresh.open(conn.params());
    } catch (const DbError& e) {
        if (listener)
            listener(false, e.text());
        return false;
    }
    conn.swap(fresh);
    if (listener)
        listener(true, QString());
    return true;
}

} // namespace orv::db
