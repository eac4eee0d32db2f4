#pragma once
// Reads reconnect once by themselves. On a connection set up with setReconnectReads(), a Query
// (or a batch of them) whose statements change nothing and that failed because the connection
// was lost opens the connection again with the same parameters and runs once more. Never
// inside a transaction, never for a statement that writes. Connections are not set up so by
// default: a script's own connection must fail, not carry on in another session.
#include "db/DbError.h"
#include <QString>
#include <functional>

namespace orv::db {

class Connection;

// Errors of the client library and the server that mean the connection is gone.
bool isConnectionLostCode(unsigned code);

// `listener` (may be empty) hears of every such reconnect: ok, or failed with the error.
using ReconnectListener = std::function<void(bool ok, const QString& error)>;
void setReconnectReads(Connection& conn, ReconnectListener listener);
void stopReconnectReads(Connection& conn);
bool reconnectsReads(const Connection& conn);

// The reconnect of a read that failed with `error`: true when the connection is open again
// and the read may run once more.
bool reconnectForRead(Connection& conn, const DbError& error, bool statementWrites);

} // namespace orv::db
