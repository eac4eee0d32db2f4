// The game object's sub-record tabs: its spawns (GO Location), its loot rows (GO Loot, keyed
// by the data field its type keeps the loot id in) and the script rows of a spawn (GO Script).
#include "host/ui/EditorHost.h"
#include "base/UserInteraction.h"
#include "binding/RowListScripts.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "editors/gameobject/GameObjectRecord.h"
#include "editors/gameobject/ui/GameObjectEditor.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/RowListPage.h"
#include "editors/kit/ui/ScriptRowEditor.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::gameobject {

using namespace orv::editors;
using lookup::PickerKind;

// Builds the GO Location page by hand, from top to bottom: the hint, the spawn list, the spawn
// editors' group box and a row of script buttons. Selecting a list row runs selectSpawn under
// guardAction.
void GameObjectEditor::buildLocationTab()
{
    QWidget* page = host().page(QStringLiteral("tsGOLocation"));
    auto* hint = new QLabel(QStringLiteral("id must be equal to GO Template -> entry"), page);
    hint->setObjectName(QStringLiteral("lbglGOLocationHint"));
    // One list column per location column, captioned by them; selectSpawn reads column 0 as the
    // spawn's guid.
    m_locations = new binding::RowListView(int(locationColumns().size()), page);
    m_locations->setObjectName(names::locationList);
    m_locations->rows().setCaptions(locationColumns());
    QObject::connect(m_locations, &binding::RowListView::rowSelected, m_locations,
                     [this](int row) { guardAction([this, row] { selectSpawn(row); }); });

    auto plain = [](const char* name) { return edit(QString::fromLatin1(name)); };
    auto side = [](const char* name, PickerKind picker) {
        const QString n = QString::fromLatin1(name);
        // Example: "edglmap" gives the column "map", since mid(4) drops the four letters of
        // "edgl".
        return picked(sideEdit(n, n.mid(4)), picker);
    };
    QGroupBox* editors = buildGroup(
        group(QStringLiteral("gbglLocation"), QString(), 6,
              {plain("edglguid"), plain("edglid"), side("edglmap", PickerKind::Map),
               side("edglspawnMask", PickerKind::SpawnMask), plain("edglphaseMask"), plain("edglspawntimesecs"),
               plain("edglposition_x"), plain("edglposition_y"), plain("edglposition_z"), plain("edglorientation"),
               plain("edglanimprogress"), plain("edglstate"), plain("edglrotation0"), plain("edglrotation1"),
               plain("edglrotation2"), plain("edglrotation3")}),
        page);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> run;
    } actions[] = {
        {"btScriptGOLocation", "Show GO Location Script", [this] { showScriptTab(); }},
        {"btFullScriptGOLocation", "Show FULL GO Location Script", [this] { showFullLocationScript(); }},
    };
    for (const auto& a : actions) {
        auto* b = new QPushButton(QString::fromLatin1(a.caption), page);
        b->setObjectName(QString::fromLatin1(a.name));
        // The lambda copies run, because the actions array is local and is gone once this method
        // returns.
        QObject::connect(b, &QPushButton::clicked, b, [run = a.run] { guardAction(run); });
        buttons->addWidget(b);
    }

    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(hint);
    // Only the list gets stretch 1, so it takes the spare height of the page.
    lay->addWidget(m_locations, 1);
    lay->addWidget(editors);
    lay->addLayout(buttons);
}

// Declares the GO Loot page for RowListPage: the gameobject_loot_template table under alias go,
// one editor "edgo" plus column for each loot column, with pickers on item and lootcondition.
void GameObjectEditor::buildLootTab()
{
    RowListPageDef d;
    d.table = QStringLiteral("gameobject_loot_template");
    d.alias = QStringLiteral("go");
    d.list = names::lootList;
    d.columns = binding::lootColumns();
    d.listColumns = int(d.columns.size()) + 1; // the item's name, never written
    for (const QString& c : d.columns) {
        const QString name = QStringLiteral("edgo") + c;
        if (c == QLatin1String("item"))
            d.editors << picked(sideEdit(name, c), PickerKind::Item);
        else if (c == QLatin1String("lootcondition"))
            d.editors << picked(sideEdit(name, c), PickerKind::LootCondition);
        else
            d.editors << edit(name, c);
    }
    d.editorColumns = 5;
    d.buttonStem = QStringLiteral("GOLoot");
    d.rowScript = {QStringLiteral("btScriptGOLoot"), QStringLiteral("Show GO Loot Script")};
    d.fullScript = {QStringLiteral("btFullScriptGOLoot"), QStringLiteral("Show FULL GO Loot Script")};
    d.hint = {QStringLiteral("lbgoGOLootHint"), QStringLiteral("entry must be equal to GO Template -> sound1 (!!!)")};
    // The loot id is the data field the type keeps it in; a type without loot has none.
    d.key = [this] {
        binding::WidgetEditorSet& editors = record();
        const std::optional<qint64> key = lootKey(editors);
        // Example: a key of 42 gives "42"; no key gives an empty string.
        return key ? QString::number(*key) : QString();
    };
    // The script and the row check both use the loot row format on the same table, so the rows
    // written and the rows checked follow one format.
    d.script = fromTypedRows(conn(), d.table, binding::lootRowFormat());
    d.checkRow = typedRowCheck(conn(), d.table, binding::lootRowFormat());
    d.showScriptPage = [this] { showScriptTab(); };
    d.setScript = [this](const QString& s) { m_script->setScript(s); };
    // d is moved into the page here, so every field must be set before this line.
    m_loot = new RowListPage(std::move(d), host().page(QStringLiteral("tsGOLoot")));
}

// Builds the GO Script page around a ScriptRowEditor with the prefix gb and the script list, plus
// a button that shows the Script tab.
void GameObjectEditor::buildScriptRowsTab()
{
    QWidget* page = host().page(QStringLiteral("tsButtonScript"));
    m_scriptRows = new ScriptRowEditor(
        QStringLiteral("gb"), names::scriptList,
        {QStringLiteral("lbhintGOButtonScript"), QStringLiteral("id must be equal to GO Location -> guid")}, page);
    auto* full = new QPushButton(QStringLiteral("Show Full Button Script Script"), m_scriptRows);
    full->setObjectName(QStringLiteral("btgbShowButtonScriptScript"));
    QObject::connect(full, &QPushButton::clicked, full, [this] { guardAction([this] { showScriptTab(); }); });
    // The button joins the layout only when it is a QVBoxLayout; otherwise it stays a child of
    // m_scriptRows outside any layout.
    if (auto* lay = qobject_cast<QVBoxLayout*>(m_scriptRows->layout()))
        lay->addWidget(full, 0, Qt::AlignRight);
}

// Shows the spawn of the selected row: its guid loads the spawn editors and its script rows, and
// is kept in m_scriptGuid for the GO Script tab.
void GameObjectEditor::selectSpawn(int row)
{
    if (row < 0)
        return;
    bool ok = false;
    const qint64 guid = m_locations->rows().cell(row, 0).trimmed().toLongLong(&ok);
    // A cell that is no number, or a guid of 0 or below, returns here and leaves the spawn shown
    // before; for example "" or "0".
    if (!ok || guid < 1)
        return;
    binding::WidgetEditorSet& editors = record();
    // loadGameObject sets this only while it selects row 0 after a load that already read that
    // spawn, so the rows are not read twice.
    if (m_spawnReadWithLoad) {
        // Its row and script rows came with the load, the stored rows too.
        m_scriptGuid = QString::number(guid);
        m_scriptRows->editor(QStringLiteral("id"))->setText(m_scriptGuid);
        return;
    }
    loadSpawn(conn(), editors, guid);
    // The spawn's script rows: listed for its guid, written back under it.
    m_scriptGuid = QString::number(guid);
    m_scriptRows->load(conn(), QStringLiteral("gameobject_scripts"), int(guid));
    m_scriptRows->editor(QStringLiteral("id"))->setText(m_scriptGuid);
    // The stored rows compared before a script runs take in this spawn's script rows, unless
    // edits not executed yet rely on the rows read at the load.
    if (!m_edits || !m_edits->isDirty())
        m_script->recordLoaded();
}

// Empties the guid, the script rows' list and each editor named by the script rows' columns,
// skipping a column that has no editor.
void GameObjectEditor::forgetScriptRows()
{
    m_scriptGuid.clear();
    m_scriptRows->list()->rows().clear();
    for (const QString& c : m_scriptRows->definition().columns)
        if (QLineEdit* e = m_scriptRows->editor(c))
            e->clear();
}

void GameObjectEditor::prepareTab(int index)
{
    if (index == tabIndex(QStringLiteral("tsGOLoot"))) {
        QLineEdit* entry = m_loot->editor(QStringLiteral("entry"));
        if (entry->text().isEmpty()) {
            binding::WidgetEditorSet& editors = record();
            // lootKeyEditor names the template editor holding the loot id; an empty name means the
            // type has none, and nothing is set.
            if (const QString key = lootKeyEditor(editors); !key.isEmpty())
                entry->setText(lineEdit(key)->text());
        }
    } else if (index == tabIndex(QStringLiteral("tsButtonScript"))) {
        QLineEdit* id = m_scriptRows->editor(QStringLiteral("id"));
        // The id takes the guid of the spawn selected last, which is empty when none is selected.
        if (id->text().isEmpty())
            id->setText(m_scriptGuid);
    }
}

void GameObjectEditor::showFullLocationScript()
{
    // Only the full script is built: the page comes up without the spawn's own.
    const QString entry = lineEdit(names::entry)->text();
    showFullScript([&] {
        // The full script is built from the gameobject table for the rows whose id column matches
        // the entry read from edgtentry above.
        return binding::buildFullScriptFromTable(conn(), {QString(), QStringLiteral("gameobject")},
                                                 QStringLiteral("id"), entry);
    });
}

} // namespace orv::gameobject
