#pragma once
// The Search tab of an editor, declared as data: the filter panel (fields and groups of the
// page builder placed in a grid, Search and Clear beside them), the result list with its
// configured columns, the row buttons beside it, the popup menu of the list, the site button
// with its menu, and the status bar with the count.
//
// What the page does the same for every editor:
//   - the buttons marked `needsRow` and the popup menu are enabled only while a row is selected;
//   - typing in a filter or clicking a filter radio makes Search the default button; after a
//     search that found rows the first row is selected and the open button is the default;
//     Enter in a filter presses the default button;
//   - Enter or a double-click on a row runs the open action;
//   - an empty clause asks message 134 before listing the whole table; only Yes searches (a
//     page of small tables can list them without asking);
//   - the list keeps its rows when the query fails; cells show one line per row;
//   - typing in the filter above the list (list name + "Filter") shows only the rows with a
//     cell holding the text, with the count shown beside it; Down goes to the list, Enter
//     opens the first row shown, Escape empties the filter;
//   - the captions name the result's fields (never translated); a click on one sorts by it;
//   - a changed column set fills the list again from the last search;
//   - Clear empties the filters (except those kept), the list and the count (or the filters
//     only, when the page keeps its rows).
//
//     SearchPageDef def;
//     def.filters = {{edit("edQuestID", "QuestId"), 0, 0}, ...};
//     def.list = "lvQuest";
//     def.clause = [this](SearchPage& p) { return std::optional(clauseOf(p.text("edQuestID"))); };
//     def.statement = [](const QString& where) { return "SELECT * FROM quest_template qt " + where; };
//     auto* search = new SearchPage(def, conn, tsSearch);
#include "binding/ui/RowListView.h"
#include "editors/kit/ui/PageBuilder.h"
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace orv::db {
class Connection;
}
namespace orv::binding {
class RowListView;
}

namespace orv::editors {

class SearchPage;

// One cell of the filter panel's grid: a field or a group of fields.
struct SearchCell {
    std::variant<FieldDef, GroupDef> what;
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

// A button beside the result list, or an item of its popup menu.
struct SearchAction {
    QString name; // objectName (bt... or n...)
    QString caption;
    std::function<void()> run; // runs as one user action
    bool needsRow = true;      // enabled only while a row is selected
    QString popupName{};       // a button with a menu arrow beside it (the site button)
    std::function<void(QAbstractButton*)> popup{};
};

struct ResultColumn {
    QString caption; // the result field shown in the column
    int width = 100;
};

struct SearchPageDef {
    QString panel = QStringLiteral("pnSearch");
    QList<SearchCell> filters;
    int filterColumns = 1;   // grid columns sharing the panel's width
    QStringList keptByClear; // filters Clear leaves as they are
    QString searchButton = QStringLiteral("btSearch");
    QString clearButton = QStringLiteral("btClear");
    QString statusBar = QStringLiteral("StatusBar"); // its panel 0 is statusBar + "Panel0"

    QString list; // objectName of the result list (lv...)
    std::function<QList<ResultColumn>()> columns;
    // The captions are taken from `columns` again before every search (columns that name the
    // selected locale's fields); the list is not refilled for it.
    bool captionsEachSearch = false;
    QString openAction; // name of the button Enter and double-click run
    // What Enter and a double-click on a row run on a page without such a button.
    std::function<void()> openRow;
    // What a double-click runs after a successful open, and Enter and the open button do not
    // (the record's script built at once).
    std::function<void()> afterDoubleClick;
    QList<SearchAction> buttons;   // beside the list, top to bottom
    QString menu;                  // objectName of the popup menu (pm...)
    QList<SearchAction> menuItems; // an item without name is a separator
    // Rows coloured by their cells (items by their quality): written bold in the colour given;
    // the selected row of such a list is white on navy, whatever its colour.
    binding::RowListModel::RowColour rowColour;
    int countMessage = 0;          // catalogue message with the count ("Quests found: %d"); 0: no
                                   // count and no status bar
    bool askWhenEmpty = true;      // message 134 before an empty clause lists the whole table
    bool clearKeepsRows = false;   // Clear empties the filters only
    std::function<void()> cleared; // runs after Clear (further controls the page empties)

    // The WHERE clause from the filters ("" none); nullopt when no record can match (a linked
    // record without any): the list is emptied. Raising shows the error and ends the search
    // with the list as it is.
    std::function<std::optional<QString>(SearchPage&)> clause;
    // The statement listing the records of a clause.
    std::function<QString(const QString& clause)> statement;
};

class SearchPage : public QObject {
public:
    // Builds the page's controls into `page` (which gets the layout).
    SearchPage(SearchPageDef def, db::Connection& conn, QWidget* page);

    QWidget* page() const { return m_page; }
    binding::RowListView* list() const { return m_list; }
    // Filter values by control name.
    QString text(const QString& edit) const;
    void setText(const QString& edit, const QString& value);
    bool isChecked(const QString& button) const;

    // The selected row's first cell; a null string when no row is selected.
    QString selectedCaption() const;
    // The first cell of every row.
    QStringList captions() const;
    QString statusText() const;

    // The search page built on `page` (another editor's Search tab, found by its name), or
    // nullptr.
    static SearchPage* of(QWidget* page);

    // Search, Clear and the open action as the buttons run them.
    void search();
    // Lists the records of a statement as a search lists them (a link from another page to
    // them): each column shows the field it names, the count is shown; the list is kept when
    // the query fails.
    void showRecords(const QString& statement);
    void clear();
    // The open action; false when it raised an error (already shown) or no row is selected.
    bool open();
    // A filter changed: Search becomes the default button.
    void filterChanged();
    // The columns from the declaration again (after the settings changed); the list is built
    // anew when their number changed, and filled again from the last search when their
    // captions changed (the rows hold the old columns' cells).
    void rebuildColumns();
    // The list's columns as they are now (captions and widths).
    QList<ResultColumn> currentColumns() const;

protected:
    // Down, Enter and Escape in the row filter.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel(QWidget* panel);
    void connectList();
    void selectionChanged();
    void setSearchDefault(bool searchIsDefault);
    void pressDefaultButton();
    void showCount();
    void buildRowFilter();
    void filterRows();
    // Fills the list from a search statement (the list stays as it was when the query fails)
    // and remembers the statement.
    void fill(const QString& statement);
    // Empties the list and the count and forgets the last search.
    void empty();

    SearchPageDef m_def;
    db::Connection& m_conn;
    QWidget* m_page = nullptr;
    QVBoxLayout* m_listHolder = nullptr;
    binding::RowListView* m_list = nullptr;
    QMenu* m_menu = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_open = nullptr;
    QList<QPointer<QWidget>> m_rowButtons;
    QLineEdit* m_filter = nullptr; // filter-as-you-type over the rows shown
    QLabel* m_filterCount = nullptr;
    QString m_lastSearch; // the statement that filled the list
};

} // namespace orv::editors
