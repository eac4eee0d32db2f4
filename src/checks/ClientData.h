#pragma once
// The client data (DBC) id lists the world checker tests values against. Each file is read
// once per run from the client data folder; a rule whose file could not be read is skipped
// (and named as skipped) rather than reporting every value as unknown.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace orv::checks {

class ClientData {
public:
    // Reads `files` ("Spell", "Map", ...) from `dbcDir` (empty: no folder set).
    static ClientData load(const QString& dbcDir, const QStringList& files);
    // Lists given directly (tests, records checked in the editor).
    void set(const QString& file, QSet<qint64> ids) { m_ids.insert(file, std::move(ids)); }

    bool has(const QString& file) const { return m_ids.contains(file); }
    // The ids of a file that was read; empty when it was not.
    const QSet<qint64>& ids(const QString& file) const;
    bool contains(const QString& file, qint64 id) const { return ids(file).contains(id); }
    const QString& folder() const { return m_folder; }

private:
    QString m_folder;
    QHash<QString, QSet<qint64>> m_ids;
};

} // namespace orv::checks
