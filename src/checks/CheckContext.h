#pragma once
// What a rule function works with: the tables in memory, the client data, the place findings
// go, and the stop flag (looked at every few thousand rows).
#include "checks/ClientData.h"
#include "checks/Finding.h"
#include "checks/Rule.h"
#include "checks/WorldTables.h"
#include <QHash>
#include <atomic>
#include <vector>

namespace orv::checks {

class CheckContext {
public:
    CheckContext(const WorldTables& world, const ClientData& client, const std::atomic<bool>* stop)
        : w(world), dbc(client), m_stop(stop)
    { }

    const WorldTables& w;
    const ClientData& dbc;

    // The rule runs: its client data file (if any) was read.
    bool active(const char* rule) const;
    // A finding of `rule` on the row `key` of `table`, about `column`.
    void report(const char* rule, const QString& table, const QString& key, const QString& column,
                const QString& message, const char* record = nullptr, qint64 recordKey = 0);
    // Call once per row: every 256 calls the stop flag is looked at (StopRequested), so a
    // stop is seen within a fraction of a millisecond whatever the rule does per row.
    void tick()
    {
        if ((++m_ticks & 255) == 0 && m_stop && m_stop->load(std::memory_order_relaxed))
            throw StopRequested{};
    }

    std::vector<Finding>& findings() { return m_findings; }

private:
    const std::atomic<bool>* m_stop;
    quint32 m_ticks = 0;
    std::vector<Finding> m_findings;
};

// "entry=12"
inline QString keyText(const char* column, qint64 value)
{
    return QStringLiteral("%1=%2").arg(QLatin1String(column)).arg(value);
}
inline QString keyText(const char* c1, qint64 v1, const char* c2, qint64 v2)
{
    return QStringLiteral("%1=%2, %3=%4").arg(QLatin1String(c1)).arg(v1).arg(QLatin1String(c2)).arg(v2);
}

// The server's message with its values: "%1", "%2", ... in order.
template<typename... A> QString msgf(const char* text, const A&... values)
{
    QString s = QString::fromLatin1(text);
    ((s = s.arg(values)), ...);
    return s;
}

// The rules of each kind (one file each).
void checkCreatures(CheckContext& c);
void checkSpawns(CheckContext& c);
void checkGameObjects(CheckContext& c);
void checkItems(CheckContext& c);
void checkQuests(CheckContext& c);
void checkEventAI(CheckContext& c);
void checkLoot(CheckContext& c);
void checkVendors(CheckContext& c);
void checkTrainers(CheckContext& c);
void checkPageTexts(CheckContext& c);
void checkGameEvents(CheckContext& c);
// The checks of one creature addon row (template addon or spawn addon).
void checkAddonRow(CheckContext& c, const Table& t, size_t row, const char* keyColumn, const char* record,
                   qint64 recordKey);

} // namespace orv::checks
