#include "lookup/ui/SpellsForm.h"
#include "lookup/DBCLists.h"
#include "translate/ui/FormTranslation.h"
#include <QPointer>

namespace orv::lookup {

namespace {
QPointer<TSpellsForm> g_instance;
} // namespace

TSpellsForm::TSpellsForm(QWidget* parent)
    : TLookupListDialog(parent, {QStringLiteral("Spell ID"), 70, QStringLiteral("Spell Name"), 290}, true)
{
    setObjectName(QStringLiteral("SpellsForm"));
    setWindowTitle(QStringLiteral("Spells"));
    translate::translateForm(this, translate::SectionSpells);
    m_trimTestInSelectValue = false;
    g_instance = this;
    setSpellNameSource([](qint64 id) { return g_instance ? g_instance->GetSpellName(id) : QString(); });
}

TSpellsForm::~TSpellsForm()
{
    if (g_instance == this) {
        g_instance = nullptr;
        setSpellNameSource({});
    }
}

TSpellsForm* TSpellsForm::instance()
{
    return g_instance;
}

void TSpellsForm::ensureLoaded()
{
    if (!model().isEmpty())
        return;
    LookupRows rows;
    LoadLookupList(rows, QStringLiteral("Spell"), false);
    setRows(std::move(rows));
}

QString TSpellsForm::GetSpellName(qint64 id) const
{
    if (id <= 0)
        return QString();
    return model().textOfId(id);
}

} // namespace orv::lookup
