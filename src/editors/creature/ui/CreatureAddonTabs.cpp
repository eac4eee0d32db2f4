// The creature's single-record tabs of its template: the equipment template and the template
// addon, each a group of editors with its script button, loaded with the creature.
#include "host/ui/EditorHost.h"
#include "base/UserInteraction.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/WidgetEditorSet.h"
#include "editors/creature/CreatureRecord.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/kit/ui/PageBuilder.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace orv::creature {

using namespace orv::editors;

void CreatureEditor::buildTemplateRecordTabs()
{
    auto side = [](const char* name, const char* caption) {
        return sideEdit(QString::fromLatin1(name), QString::fromLatin1(caption));
    };
    auto plain = [](const char* name) { return edit(QString::fromLatin1(name)); };
    const struct { const char* page; GroupDef group; const char* button; const char* caption; } tabs[] = {
        {"tsCreatureEquipTemplate",
         group(QStringLiteral("gbceEquipment"), QString(), 4,
               {edit(QStringLiteral("edceentry"), QStringLiteral("Entry")), side("edceequipentry1", "equipentry1"),
                side("edceequipentry2", "equipentry2"), side("edceequipentry3", "equipentry3")}),
         "btShowCreatureEquipmentScript", "Show Creature Equipment Script"},
        {"tsCreatureTemplateAddon",
         group(QStringLiteral("gbcdTemplateAddon"), QString(), 4,
               {label(QStringLiteral("lbcdTemplateAddonHint"), QStringLiteral("entry must be equal to Creature Template -> entry")),
                plain("edcdentry"), plain("edcdmount"), plain("edcdbytes1"), plain("edcdbytes2"),
                side("edcdemote", "emote"), plain("edcdmoveflags"), spanned(plain("edcdauras"), 2)}),
         "btScriptCreatureTemplateAddon", "Show Creature Template Addon Script"},
    };
    for (const auto& t : tabs) {
        GroupDef g = t.group;
        g.fields << spanned(button(QString::fromLatin1(t.button), QString::fromLatin1(t.caption)), 0);
        editors::buildPage(host().page(QString::fromLatin1(t.page)), PageDef{{{{g}, 1}}});
        auto* bt = m_root->findChild<QPushButton*>(QString::fromLatin1(t.button));
        QObject::connect(bt, &QPushButton::clicked, bt, [this] { guardAction([this] { showScriptTab(); }); });
    }
    // Showing a tab prepares its editors from the creature.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        if (index == tabIndex(QStringLiteral("tsCreatureEquipTemplate")))
            prepareEquipmentTab();
        else if (index == tabIndex(QStringLiteral("tsCreatureTemplateAddon")))
            prepareTemplateAddonTab();
    });
}

void CreatureEditor::prepareEquipmentTab()
{
    for (const char* name : {"edceequipentry1", "edceequipentry2", "edceequipentry3"})
        if (QLineEdit* e = lineEdit(QString::fromLatin1(name)); e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    // The selected spawn's own equipment, else the template's.
    qint64 equipment = 0;
    if (m_locations->selectedRow() >= 0)
        equipment = lineEdit(QStringLiteral("edclequipment_id"))->text().trimmed().toLongLong();
    if (equipment == 0)
        equipment = lineEdit(names::equipment)->text().trimmed().toLongLong();
    if (equipment != 0)
        lineEdit(QStringLiteral("edceentry"))->setText(QString::number(equipment));
}

void CreatureEditor::prepareTemplateAddonTab()
{
    if (QLineEdit* e = lineEdit(QStringLiteral("edcdentry")); e->text().isEmpty())
        e->setText(lineEdit(names::entry)->text());
    for (const char* name : {"edcdmount", "edcdbytes1", "edcdbytes2", "edcdemote", "edcdmoveflags"})
        if (QLineEdit* e = lineEdit(QString::fromLatin1(name)); e->text().isEmpty())
            e->setText(QStringLiteral("0"));
}

} // namespace orv::creature
