#pragma once
// The statements of a script sent many at a time: one request (one round trip) carries as many
// statements as fit in the server's packet, and the server's answer holds one result per
// statement, in order, so the statement that failed is known exactly.
//
// The server runs the statements of a request one after another and stops at the first error:
// the statements after a failing one never run. A warning does not stop it. So that a warning
// still fails the statement it belongs to, with the server's own text, every statement is
// followed in the request by SHOW WARNINGS (which reads the warnings of the statement before
// it and clears nothing): the warnings of statement k are read from the result after k's,
// notes left out, exactly as a statement sent alone is judged. The statements after a warning
// did run; the caller, which keeps what the script can change, puts them back with the rest.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <vector>

namespace orv::db {

class Connection;

// Multi-statement requests switched on for its lifetime (one round trip each way); nothing
// when they are on already. Switching off again is best effort (a lost connection has none).
class MultiStatements {
public:
    explicit MultiStatements(Connection& conn);
    ~MultiStatements();
    MultiStatements(const MultiStatements&) = delete;
    MultiStatements& operator=(const MultiStatements&) = delete;

private:
    Connection& m_conn;
    bool m_switched = false;
};

struct BatchOutcome {
    int ran = 0;              // statements that ran to their end without failing, from the first
    int failed = -1;          // index of the first statement that failed (error or warning); -1: none
    bool warning = false;     // it failed by its warnings (the statements after it ran too)
    QString error;            // the server's text, or the warnings' texts one a line
    unsigned code = 0;        // the server's error number (0 for warnings)
    unsigned laterCode = 0;   // after a warning: the error that stopped the rest, if any
    quint64 affectedRows = 0; // rows the statements that ran changed, inserted or deleted
};

// Sends `statements` (texts in the connection's character set, without their ";") in one
// request and reads every result. `checkWarnings`: a warning fails its statement. Needs
// multi-statements on when there are several statements or warnings are checked. Never
// throws for a failing statement; a result the server did not give for one of these
// statements (it read a text as two statements) fails that statement. `ran` hears the count of
// statements done each time the server's answer for one more has arrived (the server sends
// each statement's answer when that statement ends).
BatchOutcome runStatementBatch(Connection& conn, const std::vector<QByteArrayView>& statements, bool checkWarnings,
                               const std::function<void(int ran)>& ran = {});

// The bytes one statement adds to a request of runStatementBatch().
qsizetype batchedSize(qsizetype statementBytes, bool checkWarnings);

// How many bytes of statements a request may carry on this connection: well under the
// server's max_allowed_packet, and at most `cap` so a Cancel and the progress are seen between
// requests of a long script.
qsizetype batchLimit(Connection& conn, qsizetype cap = 256 << 10);

} // namespace orv::db
