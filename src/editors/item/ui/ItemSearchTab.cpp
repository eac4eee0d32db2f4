// The item editor's Search tab, declared on the editor kit's search page: the filters, the
// clause, the result list coloured by quality and the actions on the selected item.
#include "host/ui/EditorHost.h"
#include "host/ui/ItemQuality.h"
#include "base/EntityKind.h"
#include "base/OrvError.h"
#include "settings/AppSettings.h"
#include "binding/ui/RowListView.h"
#include "editors/item/ItemSearch.h"
#include "editors/item/ui/ItemEditor.h"
#include "editors/kit/ui/SearchPage.h"
#include <QAbstractButton>
#include <QTabWidget>

namespace orv::item {

using namespace orv::editors;
using lookup::PickerKind;

namespace {

// A result row in the colour of its quality (the "Quality" column); rows without a quality
// keep the list's text colour.
QColor qualityColour(const binding::RowList& rows, int row)
{
    // Takes the first column captioned "Quality" in any case; a cell that is not an integer, or a
    // list without that column, gives an invalid QColor.
    for (int c = 0; c < rows.columnCount(); ++c)
        if (rows.caption(c).compare(QLatin1String("Quality"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int quality = rows.cell(row, c).toInt(&ok);
            return ok ? host::itemQualityColor(quality) : QColor();
        }
    return QColor();
}

} // namespace

void ItemEditor::buildSearchTab()
{
    // Builds the Search tab's declaration and hands it to a SearchPage on tsSearchItem.
    SearchPageDef d;
    d.panel = QStringLiteral("pnSearchItem");
    // A side edit with its picker, taking Latin-1 name and caption.
    auto side = [](const char* name, const char* caption, PickerKind picker) {
        return picked(sideEdit(QString::fromLatin1(name), QString::fromLatin1(caption)), picker);
    };
    // Nine filters: the first five have row number 0 and the other four 1, matching filterColumns
    // 5.
    d.filters = {
        {edit("edSearchItemEntry", "Entry"), 0, 0},
        {edit("edSearchItemName", "Name"), 0, 1},
        {side("edSearchItemClass", "class", PickerKind::ItemClass), 0, 2},
        {side("edSearchItemSubclass", "subclass", PickerKind::SubClass), 0, 3},
        {side("edSearchItemItemset", "itemset", PickerKind::ItemSet), 0, 4},
        {side("edSearchItemInventoryType", "InventoryType", PickerKind::InventoryType), 1, 0},
        {side("edSearchItemQuality", "Quality", PickerKind::Quality), 1, 1},
        {side("edSearchItemFlags", "Flags", PickerKind::ItemFlags), 1, 2},
        {edit("edSearchItemItemLevel", "ItemLevel"), 1, 3},
    };
    d.filterColumns = 5;
    d.searchButton = QStringLiteral("btSearchItem");
    d.clearButton = QStringLiteral("btClearSearchItem");
    d.statusBar = QStringLiteral("StatusBarItem");
    d.list = QStringLiteral("lvSearchItem");
    // The last column names the selected locale's name, so it is named anew before every search.
    d.columns = [] {
        return QList<ResultColumn>{{"Entry", 60},    {"Name", 220},         {"class", 45},
                                   {"subclass", 55}, {"Quality", 50},       {"InventoryType", 85},
                                   {"itemset", 50},  {"RequiredLevel", 85}, {"name" + settings::loadLocales(), 180}};
    };
    d.captionsEachSearch = true;
    d.rowColour = qualityColour;
    d.openAction = QStringLiteral("btEditItem");
    // A double-click also builds the template script; Edit and Enter only load.
    d.afterDoubleClick = [this] { showTemplateScript(); };
    d.buttons = {{"btNewItem", "New Item", [this] { newItem(); }, false},
                 {"btEditItem", "Edit Item", [this] { editItem(); }},
                 {"btDeleteItem", "Delete Item", [this] { deleteItem(); }},
                 {"btBrowseItem", "Browse Site", [this] { browseSite(); }, true, "btBrowseItemPopup",
                  [this](QAbstractButton* b) {
                      b->setProperty("siteKind", int(EntityKind::Item));
                      b->setProperty("siteList", QStringLiteral("lvSearchItem"));
                      host().showBrowseSiteMenu(b);
                  }}};
    d.menu = QStringLiteral("pmItem");
    d.menuItems = {{"nEditItem", "Edit Item", [this] { editItem(); }},
                   {},
                   {"nDeleteItem", "Delete Item", [this] { deleteItem(); }},
                   {},
                   {"nBrowseItem", "Browse Site", [this] { browseSite(); }}};
    d.countMessage = 116;
    // Reads all nine filters, with the current locale suffix, into one filter; it always returns a
    // clause, never an empty optional.
    d.clause = [](SearchPage& page) {
        ItemSearchFilter f;
        f.localeSuffix = settings::loadLocales();
        f.entry = page.text("edSearchItemEntry");
        f.name = page.text("edSearchItemName");
        f.itemClass = page.text("edSearchItemClass");
        f.subclass = page.text("edSearchItemSubclass");
        f.itemSet = page.text("edSearchItemItemset");
        f.inventoryType = page.text("edSearchItemInventoryType");
        f.quality = page.text("edSearchItemQuality");
        f.flags = page.text("edSearchItemFlags");
        f.itemLevel = page.text("edSearchItemItemLevel");
        return std::optional<QString>(itemSearchClause(f));
    };
    // The same statement builder that openLootedFrom uses for item owners.
    d.statement = itemSearchStatement;
    // Kept in m_search so openLootedFrom can show item owners on this page.
    m_search = new SearchPage(std::move(d), conn(), host().page(QStringLiteral("tsSearchItem")));
}

} // namespace orv::item
