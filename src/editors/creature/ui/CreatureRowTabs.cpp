// The creature's row tabs declared on the editor kit's row-list page: creature, pickpocket and
// skinning loot, the vendor's items and the trainer's spells.
#include "host/ui/EditorHost.h"
#include "binding/RowListScripts.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "base/EntityKind.h"
#include "base/UserInteraction.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/creature/CreatureRecord.h"
#include "editors/creature/CreatureTabs.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/kit/ui/RowListPage.h"
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <iterator>

namespace orv::creature {

using namespace orv::editors;

namespace {

// The text of one row tab: its button stem, the row-script and full-script buttons (object name
// and caption) and the hint label (object name and text). A decl is matched to a CreatureRowTable
// through its page object name.
struct RowTabDecl {
    const char* page;
    const char* buttonStem;
    NamedButton rowScript;
    NamedButton fullScript;
    NamedButton hint;
};

} // namespace

// Builds one RowListPage per entry of creatureRowTables(), each combining that table's schema with
// the decl whose page matches. The pages are kept in m_rowPages in table order. Afterwards, the
// trainer list's captions are set to its columns plus the spell name caption, one more than its
// editors, which matches listColumns.
void CreatureEditor::buildRowTabs()
{
    const RowTabDecl decls[] = {
        {"tsCreatureLoot",
         "CreatureLoot",
         {"btScriptCreatureLoot", "Show Creature Loot Script"},
         {"btFullScriptCreatureLoot", "Show FULL Creature Loot Script"},
         {"lbcoCreatureLootHint",
          "entry must be equal to Creature Template -> lootid. Entry does not need to be same as "
          "creature entry. Use other entry if creature should have same loot as other creatures"}},
        {"tsPickpocketLoot",
         "PickpocketLoot",
         {"btScriptPickpocketLoot", "Show Pickpocket Loot Script"},
         {"btFullScriptPickpocketLoot", "Show FULL Pickpocket Loot Script"},
         {"lbcpPickpocketLootHint",
          "entry must be equal to Creature Template -> pickpocketloot. Entry does not need to be "
          "same as creature entry. Use other entry if creature should have same loot as other "
          "creatures"}},
        {"tsSkinLoot",
         "SkinLoot",
         {"btScriptSkinLoot", "Show Skin Loot Script"},
         {"btFullScriptSkinLoot", "Show FULL Creature Loot Script"},
         {"lbcsSkinLootHint",
          "entry must be equal to Creature Template -> skinloot. Entry does not need to be same as "
          "creature entry. Use other entry if creature should have same loot as other creatures"}},
        {"tsNPCVendor",
         "Vendor",
         {"btScriptNPCVendor", "Show NPC Vendor Script"},
         {"btFullScriptVendor", "Show FULL Vendor Script"},
         {"lbcvNPCVendorHint", "entry must be equal to Creature Template -> entry"}},
        {"tsNPCTrainer",
         "Trainer",
         {"btScriptNPCTrainer", "Show NPC Trainer Script"},
         {"btFullScriptTrainer", "Show FULL Trainer Script"},
         {"lbcrNPCTrainerHint", "entry must be equal to Creature Template -> entry"}},
    };
    const QList<CreatureRowTable>& tables = creatureRowTables();
    for (int i = 0; i < tables.size(); ++i) {
        const CreatureRowTable& t = tables.at(i);
        // The tab's buttons and hint, found by the table's page.
        const RowTabDecl& decl = *std::find_if(std::begin(decls), std::end(decls),
                                               [&](const RowTabDecl& r) { return t.page == QLatin1String(r.page); });
        const bool vendor = t.table == QLatin1String("npc_vendor");
        const bool trainer = t.table == QLatin1String("npc_trainer");
        RowListPageDef d;
        d.table = t.table;
        d.alias = t.alias;
        d.list = t.list;
        // A table without its own columns uses the loot columns and loot format unchanged. A table
        // with columns keeps the loot format but replaces its column list with the joined names;
        // for example, {entry, item} gives 'entry, item'. Either way, cells equals the number of
        // columns.
        binding::RowScriptFormat format = binding::lootRowFormat();
        d.columns = t.columns.isEmpty() ? binding::lootColumns() : t.columns;
        if (!t.columns.isEmpty())
            format.columnList = t.columns.join(QLatin1String(", "));
        format.cells = int(d.columns.size());
        d.listColumns = int(d.columns.size()) + 1; // the item's or the spell's name, never written
        // Editor names are 'ed' + alias + column. For example, an alias 'cv' with the column
        // 'item' gives 'edcvitem', a name the creature picker table also lists.
        const QString ed = QStringLiteral("ed") + t.alias;
        // The columns with a picker: items by the item search, the rest by their lists.
        const QList<QPair<QString, lookup::PickerKind>> pickers{
            {QStringLiteral("item"), lookup::PickerKind::Item},
            {QStringLiteral("lootcondition"), lookup::PickerKind::LootCondition},
            {QStringLiteral("ExtendedCost"), lookup::PickerKind::ExtendedCost},
            {QStringLiteral("spell"), lookup::PickerKind::Spell},
            {QStringLiteral("reqskill"), lookup::PickerKind::Skill}};
        // Each column starts as a plain edit captioned by the column name. It becomes a side edit
        // with a picker only when its name equals a picker column exactly, so 'ExtendedCost'
        // matches and 'extendedcost' does not.
        for (const QString& c : d.columns) {
            FieldDef field = edit(ed + c, c);
            for (const auto& [column, picker] : pickers)
                if (c == column)
                    field = picked(sideEdit(ed + c, c), picker);
            d.editors << field;
        }
        // Only the trainer gets six editor columns. The vendor branch gives the same 5 as the
        // default.
        d.editorColumns = vendor ? 5 : trainer ? 6 : 5;
        d.buttonStem = QString::fromLatin1(decl.buttonStem);
        d.rowScript = decl.rowScript;
        d.fullScript = decl.fullScript;
        d.hint = decl.hint;
        // A table with no key editor of its own takes its key from the creature entry edit. The
        // lambda reads the edit's text each time it is called, not once here.
        const QString keyEditor = t.keyEditor.isEmpty() ? names::entry : t.keyEditor;
        d.key = [this, keyEditor] { return lineEdit(keyEditor)->text(); };
        d.script = fromTypedRows(conn(), t.table, format);
        d.checkRow = typedRowCheck(conn(), t.table, format);
        if (vendor) // a vendor sells an item once per extended cost
            d.uniqueColumns = {QStringLiteral("entry"), QStringLiteral("item"), QStringLiteral("ExtendedCost")};
        d.showScriptPage = [this] { showScriptTab(); };
        d.setScript = [this](const QString& s) { m_script->setScript(s); };
        m_rowPages << new RowListPage(std::move(d), host().page(t.page));
        // The trainer tab is the only one without the double-click handler. For every other tab,
        // column 1 of a row is taken as an item id.
        if (!trainer) {
            // A double-click on a loot or vendor row opens its item in the item editor.
            binding::RowListView* list = m_rowPages.last()->list();
            QObject::connect(list, &QAbstractItemView::doubleClicked, list, [this, list](const QModelIndex& index) {
                guardAction([this, list, index] {
                    // The clicked row's column 1 is trimmed first; if nothing remains, nothing is
                    // opened.
                    const QString item = list->rows().cell(index.row(), 1).trimmed();
                    if (!item.isEmpty())
                        dialogs::openEntityInEditor(m_root, EntityKind::Item, item);
                });
            });
        }
    }
    // The trainer's last column names each row's spell.
    for (const CreatureRowTable& t : tables)
        if (t.list == names::trainerList)
            rowPage(t.list)->list()->rows().setCaptions(QStringList(t.columns) << spellNameCaption());
}

// Linear search of the pages that buildRowTabs created, by the list object name in each page's
// definition. It returns nullptr if no page matches, including any call made before buildRowTabs.
RowListPage* CreatureEditor::rowPage(const QString& list) const
{
    for (RowListPage* p : m_rowPages)
        if (p->definition().list == list)
            return p;
    return nullptr;
}

} // namespace orv::creature
