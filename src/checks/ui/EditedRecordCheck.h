#pragma once
// The checker an editor gives its Script page: the record its editors (under `root`) hold,
// checked as edited (checks/RecordCheck.h) with the client data folder of the settings.
//
//     m_script->setRecordCheck(checks::editedRecordCheck(m_root));
#include "binding/RecordCheck.h"

class QWidget;

namespace orv::checks {

binding::RecordChecker editedRecordCheck(QWidget* root);

} // namespace orv::checks
