/*
 * The area picker: the shared list dialog with its controls on a Search tab, which records itself
 * as the instance that instance() returns and fills its list only while the list is empty.
 */
#include "lookup/ui/AreaTableForm.h"
#include "translate/ui/FormTranslation.h"
#include <QPointer>

namespace orv::lookup {

namespace {
QPointer<TAreaTableForm> g_instance;
} // namespace

TAreaTableForm::TAreaTableForm(QWidget* parent)
    : TLookupListDialog(parent, {QStringLiteral("ID"), 70, QStringLiteral("Value"), 290}, true)
{
    setObjectName(QStringLiteral("AreaTableForm"));
    setWindowTitle(QStringLiteral("AreaTable"));
    translate::translateForm(this, translate::SectionAreaTable);
    // Blank values are still looked up by SelectValue instead of being ignored.
    m_trimTestInSelectValue = false;
    g_instance = this;
}

TAreaTableForm::~TAreaTableForm()
{
    // The pointer is cleared only when no later instance has replaced it.
    if (g_instance == this)
        g_instance = nullptr;
}

TAreaTableForm* TAreaTableForm::instance()
{
    return g_instance;
}

void TAreaTableForm::ensureLoaded()
{
    // A filled model means an earlier opening already loaded the list.
    if (!model().isEmpty())
        return;
    LookupRows rows;
    LoadLookupList(rows, QStringLiteral("AreaTable"), false);
    setRows(std::move(rows));
}

} // namespace orv::lookup
