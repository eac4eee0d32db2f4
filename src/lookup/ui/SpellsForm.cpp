/*
 * Builds the spell picker dialog and keeps a pointer to the instance created last. That instance
 * answers spell names through the name source set in its constructor. ensureLoaded fills the list
 * once, and reload empties it so the next ensureLoaded reads it again.
 */
#include "lookup/ui/SpellsForm.h"
#include "lookup/DBCLists.h"
#include "translate/ui/FormTranslation.h"
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace orv::lookup {

namespace {
QPointer<TSpellsForm> g_instance;
} // namespace

TSpellsForm::TSpellsForm(QWidget* parent)
    : TLookupListDialog(parent, {QStringLiteral("Spell ID"), 70, QStringLiteral("Spell Name"), 290}, true)
{
    setObjectName(QStringLiteral("SpellsForm"));
    setWindowTitle(QStringLiteral("Spells"));
    m_note = new QLabel(QStringLiteral("The client's spell list shows the spells the world database uses, and the "
                                       "file of used spells (CSV/useSpells.csv) is missing. \"Rebuild Spell List\" "
                                       "in the Tools menu creates it."),
                        this);
    m_note->setObjectName(QStringLiteral("lbUsedSpellsNote"));
    m_note->setWordWrap(true);
    m_note->setVisible(false);
    // The note goes at index 1 of the dialog's vertical layout. With any other layout it is never
    // added.
    if (auto* lay = qobject_cast<QVBoxLayout*>(layout()))
        lay->insertWidget(1, m_note);
    translate::translateForm(this, translate::SectionSpells);
    m_trimTestInSelectValue = false;
    g_instance = this;
    // The lambda reads g_instance at each call, so names come from whichever instance is current
    // and are empty once none exists.
    setSpellNameSource([](qint64 id) { return g_instance ? g_instance->GetSpellName(id) : QString(); });
}

TSpellsForm::~TSpellsForm()
{
    // Only the current instance clears the name source. Destroying an older one leaves the newer
    // one's answers in place.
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
    // The note's visibility is refreshed on every call, even when the list is already loaded.
    m_note->setVisible(spellListLacksUsedSpellsFile());
    if (!model().isEmpty())
        return;
    LookupRows rows;
    LoadLookupList(rows, QStringLiteral("Spell"), false);
    setRows(std::move(rows));
}

void TSpellsForm::reload()
{
    setRows({});
}

QString TSpellsForm::GetSpellName(qint64 id) const
{
    if (id <= 0)
        return QString();
    return model().textOfId(id);
}

} // namespace orv::lookup
