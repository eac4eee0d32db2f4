/*
 * Builds a record checker that, at each call, wraps the editors under `root` and checks the given
 * parts as edited.
 */
#include "checks/ui/EditedRecordCheck.h"
#include "checks/RecordCheck.h"
#include "binding/ui/WidgetEditorSet.h"
#include "lookup/LookupSettings.h"
#include <QPointer>
#include <QWidget>

namespace orv::checks {

binding::RecordChecker editedRecordCheck(QWidget* root)
{
    return [root = QPointer<QWidget>(root)](db::Connection& conn, const QList<binding::RecordPart>& parts) {
        // The QPointer turns null once the root widget is destroyed, and the checker then returns
        // an empty result.
        if (!root)
            return binding::RecordCheckResult();
        binding::WidgetEditorSet editors(root);
        return checkEditedRecord(conn, editors, parts, lookup::dbcDirectory());
    };
}

} // namespace orv::checks
