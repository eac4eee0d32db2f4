#pragma once
// What the Script page knows of a check of the record as edited: the checker an editor gives
// it and the findings it lists. The rules themselves live above this layer (src/checks); the
// page only runs the checker, lists what it found and goes to the control a finding names.
#include "binding/RecordSnapshot.h"
#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace orv::db {
class Connection;
}

namespace orv::binding {

struct RecordFinding {
    bool error = true; // false: a warning (the server loads the row and complains)
    QString rule;      // the rule's id
    QString table;
    QString row;    // the row's key: "entry=5, item=17"
    QString column; // empty: the row as a whole
    QString message;
    QString control;  // the editor control of that column (empty: none)
    QString list;     // the row list the row is edited in (empty: none)
    int listRow = -1; // its row in that list
};

struct RecordCheckResult {
    std::vector<RecordFinding> findings;
    QString note; // one line about rules left out (client data not set), or empty
    int errors() const
    {
        int n = 0;
        for (const RecordFinding& f : findings)
            n += f.error;
        return n;
    }
};

// Checks the record as the editors hold it; `parts` names the record's stored rows
// (ScriptPage::setRecordParts). Throws DbError on a database failure.
using RecordChecker = std::function<RecordCheckResult(db::Connection& conn, const QList<RecordPart>& parts)>;

} // namespace orv::binding
