// The Fishing Loot tab: the loot rows of a zone on the editor kit's row-list page, with the
// zone chosen by the area picker.
#include "editors/other/ui/OtherEditor.h"
#include "host/ui/EditorHost.h"
#include "base/UserInteraction.h"
#include "binding/RecordScript.h"
#include "binding/RowListScripts.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/RowListPage.h"
#include "lookup/ui/AreaTableForm.h"
#include "lookup/ui/PickerService.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::other {

using namespace orv::editors;
using lookup::PickerKind;

void OtherEditor::buildFishingLootTab()
{
    QWidget* page = host().page(QStringLiteral("tsFishingLoot"));
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);

    // The zone whose loot is shown.
    auto* zoneRow = new QWidget(page);
    zoneRow->setObjectName(QStringLiteral("pnotZone"));
    auto* zl = new QHBoxLayout(zoneRow);
    zl->setContentsMargins(4, 4, 4, 0);
    auto* zoneLabel = new QLabel(QStringLiteral("Choose Zone for fishing loot:"), zoneRow);
    zoneLabel->setObjectName(QStringLiteral("lbotZone"));
    auto* zone = new QLineEdit(zoneRow);
    zone->setObjectName(QStringLiteral("edotZone"));
    zone->setMaximumWidth(120);
    lookup::attachPicker(zone, PickerKind::Area);
    auto* get = new QPushButton(QStringLiteral("Get fishing loot for Zone"), zoneRow);
    get->setObjectName(QStringLiteral("btGetLootForZone"));
    QObject::connect(get, &QPushButton::clicked, get, [this] { guardAction([this] { getLootForZone(); }); });
    zl->addWidget(zoneLabel);
    zl->addWidget(zone);
    zl->addWidget(get);
    zl->addStretch(1);
    lay->addWidget(zoneRow);

    auto* holder = new QWidget(page);
    lay->addWidget(holder, 1);
    RowListPageDef d;
    d.table = QStringLiteral("fishing_loot_template");
    d.alias = QStringLiteral("ot");
    d.list = QStringLiteral("lvotFishingLoot");
    d.columns = binding::lootColumns();
    d.listColumns = 10; // the item's name is shown, never written
    d.editors = {sideEdit("edotentry", "entry"),
                 picked(sideEdit("edotitem", "item"), PickerKind::Item),
                 edit("edotChanceOrQuestChance", "ChanceOrQuestChance"),
                 edit("edotgroupid", "groupid"),
                 edit("edotmincountOrRef", "mincountOrRef"),
                 edit("edotmaxcount", "maxcount"),
                 picked(sideEdit("edotlootcondition", "lootcondition"), PickerKind::LootCondition),
                 edit("edotcondition_value1", "condition_value1"),
                 edit("edotcondition_value2", "condition_value2")};
    d.editorColumns = 5;
    d.buttonStem = QStringLiteral("FishingLoot");
    d.rowScript = {QStringLiteral("btScriptFishingLoot"), QStringLiteral("Show Fishing Loot Script")};
    d.fullScript = {QStringLiteral("btFullScriptFishLoot"), QStringLiteral("Show FULL Fishing Loot Script")};
    // The full script replaces the loot of the zone the list holds; the entry editor only
    // names one when no zone was listed yet (a new zone's rows typed in).
    d.key = [this] { return m_zone.isEmpty() ? text(QStringLiteral("edotentry")) : m_zone; };
    d.script = fromTypedRows(conn(), d.table, binding::lootRowFormat());
    d.checkRow = typedRowCheck(conn(), d.table, binding::lootRowFormat());
    d.showScriptPage = [this] { showScriptTab(); };
    d.setScript = [this](const QString& s) {
        m_scriptOf = Record::FishingLoot;
        m_script->setScript(s);
    };
    m_fishing = new RowListPage(std::move(d), holder);

    // The entry's button: the area picker on the entry itself, then that zone's loot.
    QLineEdit* entry = m_fishing->editor(QStringLiteral("entry"));
    addSideButton(entry, [this, entry] {
        lookup::PickerService& service = lookup::PickerService::instance();
        lookup::TAreaTableForm* form = service.areaTableForm();
        QPointer<QLineEdit> target(entry);
        // The picker writes its value when it is accepted, right after it finished.
        QObject::connect(
            form, &QDialog::finished, entry,
            [this, target] {
                QMetaObject::invokeMethod(
                    target,
                    [this, target] {
                        if (target && !target->text().isEmpty())
                            guardAction([this, target] { loadFishingLoot(target->text()); });
                    },
                    Qt::QueuedConnection);
            },
            Qt::SingleShotConnection);
        service.GetArea(entry);
    });
}

void OtherEditor::getLootForZone()
{
    const QString zone = text(QStringLiteral("edotZone"));
    if (zone.isEmpty())
        return;
    loadFishingLoot(zone);
}

void OtherEditor::loadFishingLoot(const QString& zone)
{
    const QString key = entryKey(QStringLiteral("Zone"), zone);
    if (!m_fishingEdits->confirmDiscard())
        return;
    // The zone's rows with the stored rows they will be, in one batch.
    const binding::TableRef table{QString(), QStringLiteral("fishing_loot_template")};
    int rows = -1;
    readWithStoredRows(
        fishingLootParts(key) + pageTextParts(m_page) + gameEventParts(m_event), {table},
        [&](binding::LoadBatch& batch) {
            rows = batch.select(table,
                                QStringLiteral("LEFT OUTER JOIN `item_template` `i` ON `i`.`entry` = `t`.`item` "
                                               "WHERE (`t`.`entry`=%1)")
                                    .arg(key),
                                QStringLiteral("t"), QStringLiteral("`i`.`name`"));
        },
        [&](binding::LoadBatch& batch) {
            // The rows go first, so a failing statement leaves an empty list.
            m_fishing->list()->rows().clear();
            m_fishing->list()->rows().fillFromQuery(batch.require(rows));
        });
    m_zone = key;
    m_fishingEdits->markClean();
    recordLoaded();
}

void OtherEditor::showFishingLootScript()
{
    showBuiltScript([this] {
        if (text(QStringLiteral("edotentry")).isEmpty() || text(QStringLiteral("edotitem")).isEmpty())
            return binding::BuiltScript{};
        const binding::BuiltScript s =
            binding::buildRecordScript(conn(), record(), QStringLiteral("ot"), settings::SqlSyntaxStyle::DeleteInsert);
        if (s.built)
            m_scriptOf = Record::FishingLoot;
        return s;
    });
}

} // namespace orv::other
