#include "lookup/ui/AreaTableForm.h"

namespace orv::lookup {

TAreaTableForm::TAreaTableForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AreaTableForm"));
    setWindowTitle(QStringLiteral("AreaTable"));
}

} // namespace orv::lookup
