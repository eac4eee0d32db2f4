/*
 * Serves CheckContext's rule lookups. A rule is active when it is known and either needs no client
 * file or has its file present. report() stamps each finding with its rule's severity and kind.
 */
#include "checks/CheckContext.h"

namespace orv::checks {

QString severityName(Severity s)
{
    return s == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

bool CheckContext::active(const char* rule) const
{
    const Rule* r = ruleById(QLatin1String(rule));
    // A rule id that is not registered counts as inactive.
    return r && (!r->clientFile || dbc.has(QLatin1String(r->clientFile)));
}

void CheckContext::report(const char* rule, const QString& table, const QString& key, const QString& column,
                          const QString& message, const char* record, qint64 recordKey)
{
    const Rule* r = ruleById(QLatin1String(rule));
    // Reporting under an id that is not registered asserts in debug builds and otherwise drops the
    // finding.
    Q_ASSERT(r);
    if (!r)
        return;
    Finding f;
    f.rule = QLatin1String(rule);
    f.severity = r->severity;
    f.kind = r->kind;
    f.table = table;
    f.key = key;
    f.column = column;
    f.message = message;
    if (record)
        f.record = QLatin1String(record);
    f.recordKey = recordKey;
    m_findings.push_back(std::move(f));
}

} // namespace orv::checks
