#pragma once
// The quest checker's rules: examines one quest of the world database and writes what it
// finds as lines of text. Independent of threads and widgets; the check window's worker and
// `orvane-cli check-quests` both run it.
#include "editors/quest/QuestCheckClientData.h"
#include "editors/quest/QuestCheckData.h"
#include <QString>
#include <QVariantList>

namespace orv::quest {

enum class CheckLineKind { Info, Error, Warning };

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
    bool summarised = false; // false after a fatal error (wrong id, missing quest)
};

class QuestChecker {
public:
    // `data` answers the lookups (on the world database); `ids` are the client-data id lists of
    // this run. Both must outlive the checker.
    QuestChecker(QuestCheckData& data, const QuestClientIds& ids);

    // Checks quest `id`. Without some client-data list, the first quest that reaches those
    // rules gets one line "client data not set: ... checks skipped" and the rules are skipped.
    // A database failure throws db::DbError and a checkpoint may throw
    // CheckCancelled; either ends the quest's check without its summary.
    QuestCheckCounts check(int id, QuestCheckOutput& out);

private:
    struct Run;
    QuestCheckData& m_data;
    const QuestClientIds& m_ids;
    bool m_skipNoted = false; // the line about skipped client-data checks was written
};

} // namespace orv::quest
