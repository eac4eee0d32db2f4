/*
 * Collects every nonzero spell id that quest, creature, trainer and item columns refer to, through
 * one statement built by usedSpellsQuery, and rewrites the used-spells file of the CSV folder with
 * them. rebuildUsedSpellsFile reads all rows before it touches the file. RebuildSpellList wraps it
 * for the menu and then reloads the in-memory set from the new file.
 */
#include "lookup/SpellListRebuild.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "lookup/LookupSettings.h"
#include "lookup/TextFile.h"
#include "lookup/UsedSpells.h"
#include <QDir>
#include <QSaveFile>

namespace orv::lookup {

QString usedSpellsQuery()
{
    struct Source {
        const char* column;
        const char* table;
    };
    // Each entry becomes one SELECT of that column that skips zero ids, so a column added here is
    // included with no other change.
    static const Source sources[] = {
        {"SrcSpell", "quest_template"},
        {"ReqSpellCast1", "quest_template"},
        {"ReqSpellCast2", "quest_template"},
        {"ReqSpellCast3", "quest_template"},
        {"ReqSpellCast4", "quest_template"},
        {"spell1", "creature_template"},
        {"spell2", "creature_template"},
        {"spell3", "creature_template"},
        {"spell4", "creature_template"},
        {"trainer_spell", "creature_template"},
        {"spell", "npc_trainer"},
        {"requiredspell", "item_template"},
        {"spellid_1", "item_template"},
        {"spellid_2", "item_template"},
        {"spellid_3", "item_template"},
        {"spellid_4", "item_template"},
        {"spellid_5", "item_template"},
        {"RewSpellCast", "quest_template"},
        {"RewSpell", "quest_template"},
    };
    QString sql;
    for (const Source& s : sources) {
        // The parts are joined with UNION, which drops duplicate rows, so a spell used in several
        // columns is written once; two entries give "SELECT `SrcSpell` FROM `quest_template` WHERE
        // `SrcSpell`<>0 UNION SELECT `ReqSpellCast1` ...".
        if (!sql.isEmpty())
            sql += QStringLiteral("UNION ");
        sql +=
            QStringLiteral("SELECT `%1` FROM `%2` WHERE `%1`<>0 ").arg(QLatin1String(s.column), QLatin1String(s.table));
    }
    return sql;
}

QStringList rebuildUsedSpellsFile(db::Connection& conn)
{
    QStringList ids;
    {
        db::Query q(conn, usedSpellsQuery());
        while (q.next())
            ids.append(q.text(0));
    }
    const QString dir = csvDirectory();
    // An existing file is reused under its present letter case; otherwise the folder is created
    // and the standard name is used.
    QString path = findFileIgnoringCase(dir, usedSpellsFileName());
    if (path.isEmpty()) {
        QDir().mkpath(dir);
        path = QDir(dir).filePath(usedSpellsFileName());
    }
    QByteArray bytes;
    for (const QString& id : ids) {
        bytes += id.toUtf8();
        bytes += "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, short write or failed commit leaves the old file. With no ids an empty file is
    // written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw OrvError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return ids;
}

void RebuildSpellList(db::Connection& conn)
{
    base::showHourGlassCursor();
    rebuildUsedSpellsFile(conn);
    // The reload comes after the write so the set matches the new file; an exception from either
    // step skips the success message.
    LoadUsedSpells();
    interaction().information(QStringLiteral("Spell List Rebuilded Successfully"));
}

} // namespace orv::lookup
