/*
 * Undoes the newest logged script after several checks, each of which shows a message and returns
 * false when it fails: nothing to undo, a damaged entry, or a connection to a different target.
 * Otherwise it lists the tables to restore, asks for confirmation with the full SQL behind
 * Details, and only on Yes applies the undo and reports its message.
 */
#include "binding/ui/UndoLastScript.h"
#include "base/HourGlass.h"
#include "base/UserInteraction.h"
#include "binding/BindingTexts.h"
#include "binding/Undo.h"

namespace orv::binding {

bool undoLastExecutedScript(db::Connection& conn, const ScriptLog& log)
{
    const std::optional<LastUndo> last = lastUndo(log);
    if (!last) {
        interaction().information(texts::undoNothing());
        return false;
    }
    // A damaged entry carries its own explanation, and that non-empty text is the warning shown.
    if (!last->entry.damaged.isEmpty()) {
        interaction().warning(last->entry.damaged);
        return false;
    }
    const QString other = undoTargetMismatch(conn, last->entry);
    if (!other.isEmpty()) {
        interaction().warning(other);
        return false;
    }
    // What comes back, table by table; the SQL (long, with binary values as hex) behind Details.
    QStringList tables;
    for (const CapturedTable& t : last->entry.tables)
        tables << texts::undoTableLine(t.table.sql(), int(t.rows.size()), t.groupColumn, t.groupValues, t.wholeTable);
    // An entry with no database name is shown by its server alone; otherwise it is shown as
    // "database @ server".
    const QString where = last->entry.database.isEmpty()
        ? last->entry.server
        : last->entry.database + QStringLiteral(" @ ") + last->entry.server;
    if (interaction().confirmWithDetails(texts::undoQuestion(last->entry.when.toString(Qt::ISODate), where, tables),
                                         texts::undoDetails(last->entry.script, last->entry.inverse()))
        != Answer::Yes)
        return false;
    // The hourglass is shown only after Yes, for the work of applying the undo.
    base::showHourGlassCursor();
    const UndoResult r = applyUndo(conn, last->entry, last->store, log);
    if (r.ok)
        interaction().information(r.message);
    else
        interaction().warning(r.message);
    return r.ok;
}

} // namespace orv::binding
