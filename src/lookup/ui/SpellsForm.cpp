#include "lookup/ui/SpellsForm.h"

namespace orv::lookup {

TSpellsForm::TSpellsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SpellsForm"));
    setWindowTitle(QStringLiteral("Spells"));
}

} // namespace orv::lookup
