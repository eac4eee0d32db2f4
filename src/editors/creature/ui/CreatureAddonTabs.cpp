// The creature's single-record tabs: the equipment template and the template addon (loaded with
// the creature), the selected spawn's addon (loaded with the spawn) and the on-kill reputation
// (read when its tab is shown), each a group of editors with its script button.
#include "binding/ui/EditTracker.h"
#include "host/ui/EditorHost.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "db/DbError.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/WidgetEditorSet.h"
#include "editors/creature/CreatureRecord.h"
#include "editors/creature/CreatureSubRecords.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/kit/ui/PageBuilder.h"
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

namespace orv::creature {

namespace {

// Runs an action when the watched widget is double-clicked.
class DoubleClickAction : public QObject {
public:
    DoubleClickAction(QWidget* watched, std::function<void()> run) : QObject(watched), m_run(std::move(run))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            guardAction(m_run);
        return false;
    }

private:
    std::function<void()> m_run;
};

} // namespace

using namespace orv::editors;
using lookup::PickerKind;

void CreatureEditor::buildTemplateRecordTabs()
{
    auto side = [](const char* name, const char* caption, PickerKind picker) {
        return picked(sideEdit(QString::fromLatin1(name), QString::fromLatin1(caption)), picker);
    };
    auto box = [](const char* name) { return check(QString::fromLatin1(name), QString::fromLatin1(name).mid(4)); };
    auto plain = [](const char* name) { return edit(QString::fromLatin1(name)); };
    const struct {
        const char* page;
        GroupDef group;
        const char* button;
        const char* caption;
    } tabs[] = {
        {"tsCreatureEquipTemplate",
         group(QStringLiteral("gbceEquipment"), QString(), 4,
               {edit(QStringLiteral("edceentry"), QStringLiteral("Entry")),
                side("edceequipentry1", "equipentry1", PickerKind::Item),
                side("edceequipentry2", "equipentry2", PickerKind::Item),
                side("edceequipentry3", "equipentry3", PickerKind::Item)}),
         "btShowCreatureEquipmentScript", "Show Creature Equipment Script"},
        {"tsCreatureTemplateAddon",
         group(QStringLiteral("gbcdTemplateAddon"), QString(), 4,
               {label(QStringLiteral("lbcdTemplateAddonHint"),
                      QStringLiteral("entry must be equal to Creature Template -> entry")),
                plain("edcdentry"), plain("edcdmount"), plain("edcdbytes1"), plain("edcdbytes2"),
                side("edcdemote", "emote", PickerKind::Emote), plain("edcdmoveflags"), spanned(plain("edcdauras"), 2)}),
         "btScriptCreatureTemplateAddon", "Show Creature Template Addon Script"},
        {"rea",
         group(QStringLiteral("gbcaCreatureAddon"), QString(), 4,
               {label(QStringLiteral("lbcaCreatureAddonHint"),
                      QStringLiteral("guid must be equal to Creature Location -> guid")),
                plain("edcaguid"), plain("edcamount"), plain("edcabytes1"), plain("edcabytes2"),
                side("edcaemote", "emote", PickerKind::Emote), plain("edcamoveflags"), spanned(plain("edcaauras"), 2)}),
         "btScriptCreatureAddon", "Show Creature Addon Script"},
        {"tsCreatureOnKillReputation",
         group(QStringLiteral("gbckOnKillReputation"), QString(), 4,
               {plain("edckcreature_id"), rowBreak(),
                side("edckRewOnKillRepFaction1", "RewOnKillRepFaction1", PickerKind::Faction),
                plain("edckRewOnKillRepValue1"), plain("edckMaxStanding1"), box("cbckIsTeamAward1"),
                side("edckRewOnKillRepFaction2", "RewOnKillRepFaction2", PickerKind::Faction),
                plain("edckRewOnKillRepValue2"), plain("edckMaxStanding2"), box("cbckIsTeamAward2"),
                box("cbckTeamDependent")}),
         "btScriptCreatureOnKillReputation", "Show CreatureOnKillReputation Script"},
    };
    for (const auto& t : tabs) {
        GroupDef g = t.group;
        g.fields << spanned(button(QString::fromLatin1(t.button), QString::fromLatin1(t.caption)), 0);
        editors::buildPage(host().page(QString::fromLatin1(t.page)), PageDef{{{{g}, 1}}});
        auto* bt = m_root->findChild<QPushButton*>(QString::fromLatin1(t.button));
        QObject::connect(bt, &QPushButton::clicked, bt, [this] { guardAction([this] { showScriptTab(); }); });
    }
    // A double-click on the template's equipment_id shows that equipment template.
    new DoubleClickAction(lineEdit(names::equipment), [this] {
        bool ok = false;
        const qint64 equipment = lineEdit(names::equipment)->text().trimmed().toLongLong(&ok);
        m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsCreatureEquipTemplate")));
        if (!ok || equipment < 1)
            return;
        loadEquipment(equipment);
    });
    // Showing a tab prepares its editors from the creature.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        if (index == tabIndex(QStringLiteral("tsCreatureEquipTemplate")))
            prepareEquipmentTab();
        else if (index == tabIndex(QStringLiteral("tsCreatureTemplateAddon")))
            prepareTemplateAddonTab();
    });
}

void CreatureEditor::loadEquipment(qint64 equipment)
{
    try {
        loadFirstRow(conn(), record(), QStringLiteral("ce"),
                     QStringLiteral("SELECT * FROM `creature_equip_template` WHERE (`entry`=%1)").arg(equipment));
    } catch (const db::DbError& e) {
        throw OrvError(subRecordError(139, e.text()));
    }
}

void CreatureEditor::prepareEquipmentTab()
{
    // The zeros shown for an equipment the creature has not got are no edit of the user's.
    QStringList filled;
    for (const char* name : {"edceequipentry1", "edceequipentry2", "edceequipentry3"})
        if (QLineEdit* e = lineEdit(QString::fromLatin1(name)); e->text().isEmpty()) {
            e->setText(QStringLiteral("0"));
            filled << e->objectName();
        }
    if (m_edits)
        m_edits->markClean(filled);
    // The selected spawn's own equipment, else the template's.
    qint64 equipment = 0;
    if (m_locations->selectedRow() >= 0)
        equipment = lineEdit(QStringLiteral("edclequipment_id"))->text().trimmed().toLongLong();
    if (equipment == 0)
        equipment = lineEdit(names::equipment)->text().trimmed().toLongLong();
    if (equipment == 0)
        return;
    QLineEdit* entry = lineEdit(QStringLiteral("edceentry"));
    if (entry->text().trimmed().isEmpty() || entry->text().trimmed() == QString::number(equipment)) {
        entry->setText(QString::number(equipment));
        return;
    }
    // Another equipment than the one the editors hold (the spawn's own): its entry over the
    // other one's items would make a script write those items under it, so its record is
    // read, unless the record shown has edits the user has not executed.
    const binding::EditorState::Scope equipmentEditors{{QStringLiteral("edce")}, {}, {}};
    if (m_edits && !m_edits->changedNamesWithin(equipmentEditors).isEmpty())
        return;
    loadEquipment(equipment);
    // An equipment not stored yet: its entry with no items.
    if (entry->text().trimmed().isEmpty()) {
        entry->setText(QString::number(equipment));
        for (const char* name : {"edceequipentry1", "edceequipentry2", "edceequipentry3"})
            lineEdit(QString::fromLatin1(name))->setText(QStringLiteral("0"));
    }
    if (m_edits)
        m_edits->markCleanWithin(equipmentEditors);
}

void CreatureEditor::prepareTemplateAddonTab()
{
    // The entry and zeros shown for an addon the creature has not got are no edit of the user's.
    QStringList filled;
    if (QLineEdit* e = lineEdit(QStringLiteral("edcdentry")); e->text().isEmpty()) {
        e->setText(lineEdit(names::entry)->text());
        filled << e->objectName();
    }
    for (const char* name : {"edcdmount", "edcdbytes1", "edcdbytes2", "edcdemote", "edcdmoveflags"})
        if (QLineEdit* e = lineEdit(QString::fromLatin1(name)); e->text().isEmpty()) {
            e->setText(QStringLiteral("0"));
            filled << e->objectName();
        }
    if (m_edits)
        m_edits->markClean(filled);
}

} // namespace orv::creature

namespace orv::creature {

void CreatureEditor::prepareCreatureAddonTab()
{
    // The guid and zeros shown for an addon the spawn has not got are no edit of the user's.
    QStringList filled;
    if (QLineEdit* e = lineEdit(QStringLiteral("edcaguid")); e->text().isEmpty()) {
        e->setText(lineEdit(QStringLiteral("edclguid"))->text());
        filled << e->objectName();
    }
    for (const char* name : {"edcamount", "edcabytes1", "edcabytes2", "edcaemote", "edcamoveflags"})
        if (QLineEdit* e = lineEdit(QString::fromLatin1(name)); e->text().isEmpty()) {
            e->setText(QStringLiteral("0"));
            filled << e->objectName();
        }
    if (m_edits)
        m_edits->markClean(filled);
}

void CreatureEditor::prepareOnKillReputationTab()
{
    const QString entry = lineEdit(names::entry)->text();
    if (!m_reputationReadFor.isEmpty() && entry == m_reputationReadFor)
        return;
    binding::WidgetEditorSet& editors = record();
    loadOnKillReputation(conn(), editors, entry);
    // The row belongs to the creature: its creature_id follows the entry, not the user.
    QLineEdit* id = lineEdit(QStringLiteral("edckcreature_id"));
    id->setText(entry);
    id->setReadOnly(true);
    m_reputationReadFor = entry;
}

} // namespace orv::creature
