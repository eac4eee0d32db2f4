// The creature's location tab, the hub of its spawns: the list of the template's spawns, the
// editors of the selected spawn, its script and the full script of every stored spawn.
#include "host/ui/EditorHost.h"
#include "base/UserInteraction.h"
#include "binding/FieldBinding.h"
#include "binding/RowListScripts.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "db/Query.h"
#include "editors/creature/CreatureRecord.h"
#include "editors/creature/CreatureSubRecords.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/kit/ui/PageBuilder.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QAbstractItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::creature {

using namespace orv::editors;

void CreatureEditor::buildLocationTab()
{
    QWidget* page = host().page(QStringLiteral("tsCreatureLocation"));
    auto* hint = new QLabel(QStringLiteral("id must be equal to CreatureTemplate -> entry"), page);
    hint->setObjectName(QStringLiteral("lbclLocationHint"));
    m_locations = new binding::RowListView(int(locationColumns().size()), page);
    m_locations->setObjectName(names::locationList);
    m_locations->rows().setCaptions(locationColumns());
    QObject::connect(m_locations, &binding::RowListView::rowSelected, m_locations,
                     [this](int row) { guardAction([this, row] { selectSpawn(row); }); });
    // With no spawn selected, selecting one again reads it again.
    QObject::connect(m_locations, &binding::RowListView::selectionChangedTo, m_locations, [this](int row) {
        if (row < 0)
            m_spawnRead = 0;
    });
    // A new list (another creature) holds no spawn of the editors.
    QObject::connect(m_locations->model(), &QAbstractItemModel::modelReset, m_locations,
                     [this] { m_shownSpawn.clear(); });

    auto side = [](const char* name, lookup::PickerKind picker) {
        return picked(sideEdit(QString::fromLatin1(name), QString::fromLatin1(name).mid(4)), picker);
    };
    auto plain = [](const char* name) { return edit(QString::fromLatin1(name)); };
    QGroupBox* editors = buildGroup(
        group(QStringLiteral("gbclLocation"), QString(), 6,
              {plain("edclguid"), plain("edclid"), side("edclmap", lookup::PickerKind::Map),
               side("edclspawnMask", lookup::PickerKind::SpawnMask), plain("edclphaseMask"), plain("edclmodelid"),
               plain("edclequipment_id"), plain("edclposition_x"), plain("edclposition_y"), plain("edclposition_z"),
               plain("edclorientation"), plain("edclspawntimesecs"), plain("edclspawndist"),
               plain("edclcurrentwaypoint"), plain("edclcurhealth"), plain("edclcurmana"), plain("edclDeathState"),
               plain("edclMovementType")}),
        page);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> run;
    } actions[] = {
        {"btScriptCreatureLocation", "Show Creature Location Script", [this] { showScriptTab(); }},
        {"btScriptCreatureLocationCustomToAll", "Add to all", [this] { showScriptTab(); }},
        {"btFullScriptCreatureLocation", "Show FULL Creature Location Script", [this] { showFullLocationScript(); }},
    };
    for (const auto& a : actions) {
        auto* b = new QPushButton(QString::fromLatin1(a.caption), page);
        b->setObjectName(QString::fromLatin1(a.name));
        QObject::connect(b, &QPushButton::clicked, b, [run = a.run] { guardAction(run); });
        buttons->addWidget(b);
    }
    page->findChild<QPushButton*>(QStringLiteral("btFullScriptCreatureLocation"))
        ->setToolTip(QStringLiteral("Data for script taked from database.\r\n"
                                    "If you have unexecuted script for location, then execute it first."));

    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(hint);
    lay->addWidget(m_locations, 1);
    lay->addWidget(editors);
    lay->addLayout(buttons);
}

void CreatureEditor::selectSpawn(int row)
{
    if (row < 0 || m_reselectingSpawn)
        return;
    const QString shown = m_locations->rows().cell(row, 0);
    bool ok = false;
    const qint64 guid = shown.trimmed().toLongLong(&ok);
    // The spawn read along with the creature: its records are in the editors already.
    if (ok && guid > 0 && guid == m_spawnRead) {
        m_shownSpawn = shown;
        return;
    }
    // The edits of the spawn shown are kept unless the user discards them.
    if (!confirmReload(spawnPart())) {
        reselectShownSpawn();
        return;
    }
    m_spawnRead = 0;
    binding::WidgetEditorSet& editors = record();
    try {
        // The spawn's record, its waypoints, its addon and its gossip, then what else hangs off it.
        loadSelectedSpawn(conn(), editors, ok ? guid : 0);
        for (const auto& hook : m_spawnHooks)
            hook(ok ? guid : 0);
    } catch (...) {
        // What a failed load left is no spawn to keep or compare.
        m_shownSpawn = shown;
        partLoaded(spawnPart(), false);
        throw;
    }
    m_shownSpawn = shown;
    m_spawnRead = ok ? guid : 0;
    partLoaded(spawnPart(), true);
}

void CreatureEditor::reselectShownSpawn()
{
    int row = -1;
    for (int r = 0; r < m_locations->rows().rowCount() && !m_shownSpawn.isEmpty(); ++r)
        if (m_locations->rows().cell(r, 0) == m_shownSpawn)
            row = r;
    const QScopedValueRollback<bool> quiet(m_reselectingSpawn, true);
    m_locations->selectRow(row);
}

bool CreatureEditor::confirmReload(const LoadedPart& part, const QStringList& notCounted)
{
    return !m_edits || m_edits->confirmDiscardWithin(part.editors, notCounted);
}

void CreatureEditor::partLoaded(const LoadedPart& part, bool read)
{
    if (m_edits)
        m_edits->markCleanWithin(part.editors);
    m_script->recordPartsLoaded(part.tables, read);
}

void CreatureEditor::showFullLocationScript()
{
    // Only the full script is built: the page comes up without the spawn's own.
    const QString entry = lineEdit(names::entry)->text();
    showFullScript([&] {
        return binding::buildFullScriptFromTable(conn(), {QString(), QStringLiteral("creature")}, QStringLiteral("id"),
                                                 entry);
    });
}

} // namespace orv::creature
