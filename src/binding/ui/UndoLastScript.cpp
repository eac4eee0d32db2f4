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
    if (!last->entry.damaged.isEmpty()) {
        interaction().warning(last->entry.damaged);
        return false;
    }
    const QString other = undoTargetMismatch(conn, last->entry);
    if (!other.isEmpty()) {
        interaction().warning(other);
        return false;
    }
    if (interaction().confirm(texts::undoQuestion(last->entry.when.toString(Qt::ISODate), last->entry.script,
                                                  last->entry.inverse())) != Answer::Yes)
        return false;
    base::showHourGlassCursor();
    const UndoResult r = applyUndo(conn, last->entry, last->store, log);
    if (r.ok)
        interaction().information(r.message);
    else
        interaction().warning(r.message);
    return r.ok;
}

} // namespace orv::binding
