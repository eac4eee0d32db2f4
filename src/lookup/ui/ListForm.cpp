/*
 * The list picker: the shared list dialog with its controls directly in the window, columns 70 and
 * 300 pixels wide, and its texts translated from the List section.
 */
#include "lookup/ui/ListForm.h"
#include "translate/ui/FormTranslation.h"

namespace orv::lookup {

TListForm::TListForm(QWidget* parent)
    : TLookupListDialog(parent, {QStringLiteral("ID"), 70, QStringLiteral("Value"), 300}, false)
{
    setObjectName(QStringLiteral("ListForm"));
    setWindowTitle(QStringLiteral("List"));
    translate::translateForm(this, translate::SectionList);
}

} // namespace orv::lookup
