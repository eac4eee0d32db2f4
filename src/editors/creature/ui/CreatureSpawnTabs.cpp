// The creature's tabs around one spawn or one model: the model info with its model search, the
// waypoints of the selected spawn and the scripts its waypoints run.
#include "host/ui/EditorHost.h"
#include "base/UserInteraction.h"
#include "binding/RowListScripts.h"
#include "binding/ColumnTypes.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "editors/creature/CreatureRecord.h"
#include "editors/creature/CreatureSubRecords.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/kit/ScriptRows.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/RowListPage.h"
#include "editors/kit/ui/ScriptRowEditor.h"
#include "translate/Messages.h"
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::creature {

using namespace orv::editors;
using lookup::PickerKind;

// Fills three tab pages and hooks the tab strip. The Model Info page gets a search row, a list of
// models and one editor per model column. The Creature Movement page is a RowListPage keyed by the
// spawn guid in "edclguid". The Creature Movement Script page is a ScriptRowEditor. Widgets are
// found again later by their object names, so each name given here must stay in step with the
// findChild and lineEdit calls that follow.
void CreatureEditor::buildSpawnTabs()
{
    // Model info: a model search over creature_model_info and the editors of one model.
    QWidget* models = host().page(QStringLiteral("tsCreatureModelInfo"));
    QGroupBox* search = buildGroup(group(QStringLiteral("gbCreatureModelSearch"), QString(), 3,
                                         {edit(QStringLiteral("edCreatureModelSearch"), QStringLiteral("Model")),
                                          button(QStringLiteral("btCreatureModelSearch"), QStringLiteral("Search"))}),
                                   models);
    // The column count and the captions both come from modelColumns(), so the list and the "edci"
    // editors below always share one column set.
    m_models = new binding::RowListView(int(modelColumns().size()), models);
    m_models->setObjectName(names::modelList);
    m_models->rows().setCaptions(modelColumns());
    QList<FieldDef> modelFields;
    // Each editor is named "edci" plus its column, which is the pattern showListRow looks up with
    // the "edci" prefix when a row is selected; renaming one side alone leaves that editor empty.
    for (const QString& c : modelColumns())
        modelFields << edit(QStringLiteral("edci") + c, c);
    modelFields << spanned(
        button(QStringLiteral("btShowCreatureModelInfoScript"), QStringLiteral("Show Creature Model Info Script")), 0);
    QGroupBox* model = buildGroup(group(QStringLiteral("gbciModelInfo"), QString(), 5, modelFields), models);
    auto* lay = new QVBoxLayout(models);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(search);
    // Only the list gets stretch 1, so any spare height goes to it and the two groups keep their
    // own size.
    lay->addWidget(m_models, 1);
    lay->addWidget(model);
    // The button is looked up by the name given to it in the search group; buildGroup must have
    // parented it under `models` for findChild to find it.
    auto* searchButton = models->findChild<QPushButton*>(QStringLiteral("btCreatureModelSearch"));
    QObject::connect(searchButton, &QPushButton::clicked, searchButton,
                     [this] { guardAction([this] { searchModels(); }); });
    QLineEdit* searchEdit = lineEdit(QStringLiteral("edCreatureModelSearch"));
    // Enter in the search edit runs the same guarded search as the button.
    QObject::connect(searchEdit, &QLineEdit::returnPressed, searchEdit,
                     [this] { guardAction([this] { searchModels(); }); });
    // A selected model row is copied into the "edci" editors of the record's editor set.
    QObject::connect(m_models, &binding::RowListView::rowSelected, m_models, [this] {
        binding::WidgetEditorSet& editors = record();
        binding::showListRow(editors, QStringLiteral("edci"), m_models->rows(), modelColumns());
    });
    auto* modelScript = models->findChild<QPushButton*>(QStringLiteral("btShowCreatureModelInfoScript"));
    QObject::connect(modelScript, &QPushButton::clicked, modelScript,
                     [this] { guardAction([this] { showScriptTab(); }); });

    // Waypoints of the selected spawn; their full script is read from the database.
    RowListPageDef d;
    d.table = QStringLiteral("creature_movement");
    d.alias = QStringLiteral("cm");
    d.list = names::movementList;
    d.columns = movementColumns();
    for (const QString& c : d.columns) {
        const QString name = QStringLiteral("edcm") + c;
        // Only the emote column gets an emote picker; every other movement column is a plain edit
        // named "edcm" plus the column.
        d.editors << (c == QLatin1String("emote") ? picked(edit(name, c), PickerKind::Emote) : edit(name, c));
    }
    d.editorColumns = 6;
    d.buttonStem = QStringLiteral("CreatureMvmnt");
    d.rowScript = {QStringLiteral("btShowCreatureMovementScript"), QStringLiteral("Show Creature Movement Script")};
    d.fullScript = {QStringLiteral("btFullCreatureMovementScript"),
                    QStringLiteral("Show FULL Creature Movement Script")};
    d.hint = {QStringLiteral("lbcmMovementHint"), QStringLiteral("First, select creature from Creature Location tab!")};
    // The page's key is read when needed from the creature location's guid editor, so the
    // waypoints listed follow whichever spawn is loaded there.
    d.key = [this] { return lineEdit(QStringLiteral("edclguid"))->text(); };
    // The full script is built from creature_movement with `id` as its key column.
    d.script = fromTable(conn(), d.table, QStringLiteral("id"));
    d.showScriptPage = [this] { showScriptTab(); };
    d.setScript = [this](const QString& s) { m_script->setScript(s); };
    auto* movement = new RowListPage(std::move(d), host().page(QStringLiteral("tsCreatureMovement")));
    m_rowPages << movement;
    // A waypoint selected: its row into the editors first (the page's own handler), then its
    // script rows; unselected: the script rows of what the editors still hold.
    QObject::connect(movement->list(), &binding::RowListView::rowSelected, movement,
                     [this] { guardAction([this] { waypointSelectionChanged(); }); });
    // Only an empty selection (row below 0) is handled here; a real row already reaches
    // waypointSelectionChanged through rowSelected, so handling it here as well would load its
    // script rows twice.
    QObject::connect(movement->list(), &binding::RowListView::selectionChangedTo, movement, [this](int row) {
        if (row < 0)
            guardAction([this] { waypointSelectionChanged(); });
    });

    // The scripts the waypoints run: the shared script-row editor.
    m_movementScripts = new ScriptRowEditor(QStringLiteral("cms"), names::movementScriptList,
                                            {QStringLiteral("lbcmsMovementScriptHint"),
                                             QStringLiteral("id must be equal to Creature Movement -> script_id")},
                                            host().page(QStringLiteral("tsCreatureMovementScript")));
    m_movementScripts->addPageButton(
        {QStringLiteral("btcmsButtonScript"), QStringLiteral("Show Full Button Script Script")}, [this] {
            // Column types are read from the database on each click and passed with the rows, so
            // the script is built with the table's current column types.
            const binding::TableRef table{QString(), QStringLiteral("creature_movement_scripts")};
            const std::vector<binding::ColumnType> types = binding::columnTypes(conn(), table);
            const QString script = scriptRowsScript(table.table, m_movementScripts->list()->rows(),
                                                    lineEdit(QStringLiteral("edcmsid"))->text(), &types);
            // The Script tab is shown first, then the script is set inside runBuild.
            showScriptTab();
            m_script->runBuild([&] { m_script->setScript(script); });
        });

    // Showing a tab prepares it from the creature and the selected spawn.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        guardAction([this, index] {
            if (index == tabIndex(QStringLiteral("tsCreatureModelInfo")))
                prepareModelInfoTab();
            else if (index == tabIndex(QStringLiteral("rea")))
                prepareCreatureAddonTab();
            else if (index == tabIndex(QStringLiteral("tsCreatureOnKillReputation")))
                prepareOnKillReputationTab();
        });
    });
}

// An empty clause from the search text only runs after the user answers Yes to message 134; any
// other answer leaves the list as it was. When rows came back, focus moves to the list and its
// first row is selected.
void CreatureEditor::searchModels()
{
    const QString clause = modelSearchClause(lineEdit(QStringLiteral("edCreatureModelSearch"))->text());
    if (clause.trimmed().isEmpty() && interaction().confirm(msg(134)) != Answer::Yes)
        return;
    binding::fillListFromQuery(conn(), modelSearchStatement(clause), m_models->rows());
    if (m_models->rows().rowCount() > 0) {
        m_models->setFocus();
        m_models->selectRow(0);
    }
}

// The model ids come from the spawn editor when a location row is selected, and the template's
// model_A and model_H editors are passed as well. When modelsToShow gives nothing, the search text
// and the list are left untouched; otherwise the ids become the search text and run through
// searchModels.
void CreatureEditor::prepareModelInfoTab()
{
    const QString models = modelsToShow(
        m_locations->selectedRow() >= 0, lineEdit(QStringLiteral("edclmodelid"))->text(),
        lineEdit(QStringLiteral("edctmodelid_A"))->text(), lineEdit(QStringLiteral("edctmodelid_H"))->text());
    if (models.isEmpty())
        return;
    lineEdit(QStringLiteral("edCreatureModelSearch"))->setText(models);
    searchModels();
}

// A script_id of exactly "0" loads nothing, so the script rows already shown stay. Any other text
// is trimmed and parsed: " 12 " loads id 12, while an empty or non-numeric text fails to parse and
// loads id 0.
void CreatureEditor::waypointSelectionChanged()
{
    const QString scriptId = lineEdit(QStringLiteral("edcmscript_id"))->text();
    if (scriptId == QLatin1String("0"))
        return;
    bool ok = false;
    const int id = scriptId.trimmed().toInt(&ok);
    m_movementScripts->load(conn(), QStringLiteral("creature_movement_scripts"), ok ? id : 0);
}

} // namespace orv::creature
