#pragma once
// The rules of the world checker. Each mirrors a check the game server makes while loading its
// tables (the function named in `serverFunction`) and reports the message the server writes to
// its error log. A rule with `clientFile` needs that client data file and is skipped without it.
#include "checks/CheckKind.h"
#include "checks/Finding.h"
#include <QList>
#include <QString>

namespace orv::checks {

struct Rule {
    const char* id;
    CheckKind kind;
    Severity severity;
    const char* serverFunction;
    const char* clientFile; // "Spell" for Spell.dbc; nullptr: the database alone decides
    const char* summary;
};

// Every rule, kind by kind.
const QList<Rule>& ruleCatalogue();
// The rule of that id; nullptr when there is none.
const Rule* ruleById(const QString& id);

} // namespace orv::checks
