// The item's row tabs declared on the editor kit's row-list page: item, disenchant,
// prospecting, milling and reference loot and the random enchantments; and the read-only list
// of every loot and vendor row that yields the item.
#include "host/ui/EditorHost.h"
#include "base/OrvError.h"
#include "binding/RowListScripts.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "dialogs/LootedFrom.h"
#include "base/UserInteraction.h"
#include "editors/item/ItemRecord.h"
#include "editors/item/ItemSearch.h"
#include "editors/kit/ui/SearchPage.h"
#include <QAbstractButton>
#include "editors/item/ItemTabs.h"
#include "editors/item/ui/ItemEditor.h"
#include "editors/kit/ui/RowListPage.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::item {

using namespace orv::editors;
using lookup::PickerKind;

namespace {

// One row tab's names: the host page it is built on, the stem for its row buttons, and its two
// script buttons as object name and caption.
struct RowTabDecl {
    const char* page;
    const char* buttonStem;
    NamedButton rowScript;
    NamedButton fullScript;
};

} // namespace

// Pairs the i-th entry of itemLootTables() with decls[i], so both lists must keep the same order
// and decls must have an entry for each table. Each page gets the key it scripts for, a script
// builder and row check for its table, and the callbacks that show the script. Every page built
// here is kept in m_rowPages for rowPage.
void ItemEditor::buildRowTabs()
{
    const RowTabDecl decls[] = {
        {"tsItemLoot",
         "ItemLoot",
         {"btScriptItemLoot", "Show Item Loot Script"},
         {"btFullScriptItemLoot", "Show FULL Item Loot Script"}},
        {"tsDisenchantLoot",
         "DisLoot",
         {"btScriptDisLoot", "Show Disenchant Loot Script"},
         {"btFullScriptDisLoot", "Show FULL Disenchant Loot Script"}},
        {"tsProspectingLoot",
         "ProsLoot",
         {"btScriptProsLoot", "Show Prospecting Loot Script"},
         {"btFullScriptProsLoot", "Show FULL Prospecting Loot Script"}},
        {"tsMillingLoot",
         "MillingLoot",
         {"btScriptMillingLoot", "Show Milling Loot Script"},
         {"btFullScriptMillingLoot", "Show FULL Milling Loot Script"}},
        {"tsReferenceLoot",
         "ReferenceLoot",
         {"btScriptReferenceLoot", "Show Reference Loot Script"},
         {"btFullScriptReferenceLoot", "Show FULL Reference Loot Script"}},
    };
    // Both callbacks capture this; a page calls them to put its built script into m_script and
    // switch to the Script tab.
    auto showScriptPage = [this] { showScriptTab(); };
    auto setScript = [this](const QString& s) { m_script->setScript(s); };
    const QList<ItemLootTable>& tables = itemLootTables();
    for (int i = 0; i < tables.size(); ++i) {
        const ItemLootTable& t = tables.at(i);
        const RowTabDecl& decl = decls[i];
        RowListPageDef d;
        d.table = t.table;
        d.alias = t.alias;
        d.list = t.list;
        d.columns = binding::lootColumns();
        d.listColumns = 10; // the item's name is shown, never written
        // Each editor is named "ed" + the table's alias + the column, the column also being its
        // caption.
        const QString ed = QStringLiteral("ed") + t.alias;
        for (const QString& c : d.columns) {
            // item and lootcondition open pickers; entry gets a bare side button only on the table
            // marked containing (the reference loot); every other column is a plain edit.
            if (c == QLatin1String("item"))
                d.editors << picked(sideEdit(ed + c, c), PickerKind::Item);
            else if (c == QLatin1String("lootcondition"))
                d.editors << picked(sideEdit(ed + c, c), PickerKind::LootCondition);
            else if (c == QLatin1String("entry") && t.containing)
                d.editors << sideEdit(ed + c, c); // lists the rows of that reference entry
            else
                d.editors << edit(ed + c, c);
        }
        d.editorColumns = 5;
        d.buttonStem = QString::fromLatin1(decl.buttonStem);
        d.rowScript = decl.rowScript;
        d.fullScript = decl.fullScript;
        // The reference list's key is m_referenceEntry, which stays empty while the list shows the
        // rows containing the loaded item.
        if (t.containing) {
            // The list holds whole reference entries only after the entry button listed one;
            // after a load it holds the rows of several entries that contain the item, and a
            // script replacing them would drop the entries' other rows.
            d.key = [this] { return m_referenceEntry; };
            const FullScript rows = fromTypedRows(conn(), t.table, binding::lootRowFormat());
            // With an empty key this throws an OrvError explaining how to list one whole entry,
            // instead of building a script that replaces rows; with a key it builds the usual
            // script.
            d.script = [rows](const binding::RowList& list, const QString& key) {
                if (key.isEmpty())
                    throw OrvError(QStringLiteral(
                        "The list shows the reference loot rows that contain the item, not one whole reference "
                        "entry. Type the reference entry into entry and press its button to list all its rows first."));
                return rows(list, key);
            };
        } else {
            // A table that names no key editor is keyed by the item's entry editor.
            const QString keyEditor = t.keyEditor.isEmpty() ? names::entry : t.keyEditor;
            // The key is read from that editor each time it is asked for, so it follows later
            // edits to the field.
            d.key = [this, keyEditor] { return lineEdit(keyEditor)->text(); };
            d.script = fromTypedRows(conn(), t.table, binding::lootRowFormat());
        }
        // The row check uses the same row format as the script builder.
        d.checkRow = typedRowCheck(conn(), t.table, binding::lootRowFormat());
        d.showScriptPage = showScriptPage;
        d.setScript = setScript;
        m_rowPages << new RowListPage(std::move(d), host().page(QString::fromLatin1(decl.page)));
    }
    // The reference entry editor's side button lists all rows of the typed entry through
    // referenceEntryButton.
    editors::addSideButton(lineEdit(names::referenceEntry), [this] { referenceEntryButton(); });

    // The random enchantments of the item's RandomProperty or RandomSuffix.
    RowListPageDef e;
    e.table = QStringLiteral("item_enchantment_template");
    e.alias = QStringLiteral("ie");
    e.list = names::enchantments;
    e.columns = {QStringLiteral("entry"), QStringLiteral("ench"), QStringLiteral("chance")};
    e.editorColumns = 3;
    e.buttonStem = QStringLiteral("ieEnch");
    e.rowScript = {QStringLiteral("btieShowScript"), QStringLiteral("Show Item Enchantment Script")};
    e.fullScript = {QStringLiteral("btieShowFullScript"), QStringLiteral("Show FULL Item Enchantment Script")};
    e.hint = {QStringLiteral("lbitItemEnchHint"),
              QStringLiteral("entry must be equal to Item Template -> RandomProperty or RandomSuffix")};
    // RandomProperty unless its text is "0", then RandomSuffix: property "5" gives "5" whatever
    // the suffix; property "0" and suffix "12" give "12". An empty RandomProperty is not "0" and
    // is returned as it is.
    e.key = [this] {
        binding::WidgetEditorSet& editors = record();
        const QString property = editors.text(names::randomProperty);
        return property != QLatin1String("0") ? property : editors.text(names::randomSuffix);
    };
    // Starts from the loot row format and narrows it to the three enchantment columns and three
    // cells.
    binding::RowScriptFormat format = binding::lootRowFormat();
    format.columnList = QStringLiteral("entry, ench, chance");
    format.cells = 3;
    e.script = fromTypedRows(conn(), e.table, format);
    e.checkRow = typedRowCheck(conn(), e.table, format);
    e.showScriptPage = showScriptPage;
    e.setScript = setScript;
    m_rowPages << new RowListPage(std::move(e), host().page(QStringLiteral("tsEnchantment")));
}

// Fills the Looted From page with one list view: the last two columns are 170 and 300 pixels wide,
// the rest 90.
void ItemEditor::buildLootedFromTab()
{
    QWidget* page = host().page(QStringLiteral("tsItemLootedFrom"));
    m_lootedFrom = new binding::RowListView(dialogs::kLootedFromColumns, page);
    m_lootedFrom->setObjectName(names::lootedFrom);
    m_lootedFrom->setProperty("orvTextIsData", true);
    m_lootedFrom->rows().setCaptions(dialogs::lootedFromCaptions());
    m_lootedFrom->header()->setDefaultSectionSize(90);
    m_lootedFrom->header()->resizeSection(dialogs::kLootedFromColumns - 2, 170);
    m_lootedFrom->header()->resizeSection(dialogs::kLootedFromColumns - 1, 300);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(m_lootedFrom);
    // A double-click opens the owners of the clicked row inside guardAction; the list is the
    // context object, so the connection ends with it.
    QObject::connect(m_lootedFrom, &QAbstractItemView::doubleClicked, m_lootedFrom,
                     [this](const QModelIndex& index) { guardAction([this, index] { openLootedFrom(index.row()); }); });
}

// Column 0 of the row holds the loot entry and column 9 the table it came from; the table picks
// where the owners are listed.
void ItemEditor::openLootedFrom(int row)
{
    const binding::RowList& rows = m_lootedFrom->rows();
    // A row outside the list, or an entry cell that is not an integer, does nothing.
    if (row < 0 || row >= rows.rowCount())
        return;
    bool ok = false;
    const qint64 entry = rows.cell(row, 0).trimmed().toLongLong(&ok);
    if (!ok)
        return;
    const QString table = rows.cell(row, 9);
    // Where the owners of each source are listed: the editor's top page, its Search tab and
    // the condition on its template table.
    const struct {
        const char* source;
        const char* top;
        const char* search;
        const char* ownerTable;
        const char* condition;
    } owners[] = {
        {"creature_loot_template", "tsCreature", "tsSearchCreature", "creature_template", "`lootid` = %1"},
        {"pickpocketing_loot_template", "tsCreature", "tsSearchCreature", "creature_template", "`pickpocketloot` = %1"},
        {"skinning_loot_template", "tsCreature", "tsSearchCreature", "creature_template", "`skinloot` = %1"},
        {"npc_vendor", "tsCreature", "tsSearchCreature", "creature_template", "`entry` = %1"},
        {"item_loot_template", "tsItem", "tsSearchItem", "item_template", "it.`entry` = %1"},
        {"prospecting_loot_template", "tsItem", "tsSearchItem", "item_template", "it.`entry` = %1"},
        {"disenchant_loot_template", "tsItem", "tsSearchItem", "item_template", "it.`DisenchantID` = %1"},
        {"gameobject_loot_template", "tsGameObject", "tsSearchGO", "gameobject_template", "`data1` = %1"},
    };
    // The first matching source wins. A creature_loot_template row with entry 1234 gives the
    // condition "`lootid` = 1234".
    for (const auto& o : owners) {
        if (table != QLatin1String(o.source))
            continue;
        const QString condition = QString::fromLatin1(o.condition).arg(entry);
        // Item sources reuse this editor's own search page and item statement, wrapped as "WHERE
        // (it.`entry` = 1234)"; other sources run "SELECT * FROM" their owner template on the
        // other editor's search page.
        const bool items = qstrcmp(o.top, "tsItem") == 0;
        editors::SearchPage* search =
            items ? m_search : editors::SearchPage::of(host().page(QString::fromLatin1(o.search)));
        if (!search)
            return; // that editor is not there
        search->showRecords(
            items ? itemSearchStatement(QStringLiteral("WHERE (%1)").arg(condition))
                  : QStringLiteral("SELECT * FROM `%1` WHERE %2").arg(QLatin1String(o.ownerTable), condition));
        // Shows the owner's top tab, then its search page: a QTabWidget page's parent is the tab
        // widget's internal stack, so the grandparent is the tab widget to switch.
        host().pageControl1()->setCurrentWidget(host().page(QString::fromLatin1(o.top)));
        QWidget* searchPage = host().page(QString::fromLatin1(o.search));
        if (auto* pc = qobject_cast<QTabWidget*>(searchPage->parentWidget() ? searchPage->parentWidget()->parentWidget()
                                                                            : nullptr))
            pc->setCurrentWidget(searchPage);
        return;
    }
    // Fishing rows have no owner editor: the entry goes into the zone editor, its Get Loot button
    // is clicked and the Other tab shown. Any other source does nothing.
    if (table == QLatin1String("fishing_loot_template")) {
        auto* zone = qobject_cast<QLineEdit*>(host().page(QStringLiteral("edotZone")));
        auto* get = qobject_cast<QAbstractButton*>(host().page(QStringLiteral("btGetLootForZone")));
        if (!zone || !get)
            return;
        zone->setText(QString::number(entry));
        get->click();
        host().pageControl1()->setCurrentWidget(host().page(QStringLiteral("tsOther")));
    }
}

// Linear search by each page's list name; nullptr when no row page has that list.
RowListPage* ItemEditor::rowPage(const QString& list) const
{
    for (RowListPage* p : m_rowPages)
        if (p->definition().list == list)
            return p;
    return nullptr;
}

} // namespace orv::item
