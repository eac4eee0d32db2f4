#pragma once
// The quest checker's rules: examines one quest of the world database and writes what it
// finds as lines of text. Independent of threads and widgets; the check window's worker and
// `orvane-cli check-quests` both run it.
#include "editors/quest/QuestCheckClientData.h"
#include <QString>
#include <QVariantList>

namespace orv::db {
class Connection;
}

namespace orv::quest {

enum class CheckLineKind { Info, Error, Warning };

// Thrown by a checkpoint to end the current quest's check at once, silently.
struct CheckCancelled {};

// Where a check writes its lines and where it pauses.
class QuestCheckOutput {
public:
    virtual ~QuestCheckOutput() = default;
    virtual void line(CheckLineKind kind, const QString& text) = 0;
    // Called at every checkpoint of a check; may throw CheckCancelled.
    virtual void checkpoint() = 0;
};

struct QuestCheckCounts {
    int errors = 0;
    int warnings = 0;
    bool summarised = false;   // false after a fatal error (wrong id, missing quest)
};

class QuestChecker {
public:
    // `conn` is the connection the checks read through (its default database is the world
    // database); `ids` the client-data id lists of this run. Both must outlive the checker.
    QuestChecker(db::Connection& conn, const QuestClientIds& ids);

    // Checks quest `id`. A database failure throws db::DbError and a checkpoint may throw
    // CheckCancelled; either ends the quest's check without its summary.
    QuestCheckCounts check(int id, QuestCheckOutput& out);

private:
    struct Run;
    db::Connection& m_conn;
    const QuestClientIds& m_ids;
};

} // namespace orv::quest
