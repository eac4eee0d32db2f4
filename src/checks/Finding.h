#pragma once
// What the world checker reports: one finding per rule broken by one row.
#include "checks/CheckKind.h"
#include <QString>

namespace orv::checks {

// Error: the server rejects, skips or corrects the row (or it can never work). Warning: the
// server loads it as it stands and says it is useless or suspicious.
enum class Severity { Error, Warning };

struct Finding {
    QString rule; // the rule's id ("creature.movement_type")
    Severity severity = Severity::Error;
    CheckKind kind = CheckKind::Creature;
    QString table;        // the table of the row
    QString key;          // the row's key ("entry=123", "entry=5, item=17")
    QString column;       // the column the finding is about (empty: the row as a whole)
    QString message;      // the server's own message for it
    QString record;       // the editor kind that opens it ("creature", "item", ...; empty: none)
    qint64 recordKey = 0; // the key the editor opens
};

QString severityName(Severity s);

} // namespace orv::checks
