#include "editors/quest/ui/CheckForm.h"

namespace orv::quest {

TCheckForm::TCheckForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CheckForm"));
    setWindowTitle(QStringLiteral("Check Quest"));
    resize(560, 420);
}

} // namespace orv::quest
