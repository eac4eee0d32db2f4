#pragma once
// The GO Template tab declared for the page builder: every gameobject_template editor
// ("edgt" + column) in its group box, with the pickers of type, faction and flags. The data
// fields' labels are named "lbgtdataN", so their texts can follow the type.
#include "editors/kit/ui/PageBuilder.h"

namespace orv::gameobject {

editors::PageDef gameObjectTemplatePage();

// The objectName of the label of data field N.
QString dataLabelName(int field);

} // namespace orv::gameobject
