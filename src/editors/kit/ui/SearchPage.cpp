/*
 * Builds a search page from a SearchPageDef. The page has a filter panel with Search and Clear, a
 * result list with a text filter above it, action buttons beside it, a status bar showing the
 * count, and a context menu. search() asks the definition for a clause from this page, turns it
 * into a statement, and fill() reads into the list the result fields whose names match the list's
 * captions. The Enter key follows the default button: editing a filter makes Search the default,
 * while a non-empty result makes the open action the default. m_lastSearch keeps the last
 * statement that filled the list, so rebuildColumns can refill the list after its columns change.
 */
#include "editors/kit/ui/SearchPage.h"
#include "translate/LanguageChange.h"
#include "base/HourGlass.h"
#include "base/UserInteraction.h"
#include "binding/ui/RowListView.h"
#include "db/Query.h"
#include "translate/Messages.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv::editors {

namespace {

// Enter or Return on a list runs its open action.
class EnterOpens : public QObject {
public:
    EnterOpens(QObject* parent, std::function<void()> open) : QObject(parent), m_open(std::move(open)) { }

protected:
    // Return and Enter are consumed so the view does not also act on them. Every other event
    // passes through to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_open();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_open;
};

void onClick(QAbstractButton* b, std::function<void()> run)
{
    // The connection's context is the button, and the click runs through guardAction as one user
    // action.
    QObject::connect(b, &QAbstractButton::clicked, b, [run = std::move(run)] { guardAction(run); });
}

} // namespace

SearchPage::SearchPage(SearchPageDef def, db::Connection& conn, QWidget* page)
    : QObject(page), m_def(std::move(def)), m_conn(conn), m_page(page)
{
    auto* panel = new QWidget(page);
    panel->setObjectName(m_def.panel);
    buildPanel(panel);
    // A count shown stays in the language the window is in.
    connect(&translate::languageNotifier(), &translate::LanguageNotifier::changed, this, [this] {
        // The count is redrawn in the new language only while one is shown. It uses the total row
        // count, not the filtered count.
        if (m_def.countMessage != 0 && !m_status->text().isEmpty())
            m_status->setText(format(msg(m_def.countMessage), {m_list->rows().rowCount()}));
    });

    // The result list with its buttons beside it.
    auto* buttons = new QVBoxLayout;
    for (const SearchAction& a : m_def.buttons) {
        auto* b = new QPushButton(a.caption, page);
        b->setObjectName(a.name);
        onClick(b, a.run);
        // Buttons that need a row are enabled and disabled together in selectionChanged.
        if (a.needsRow)
            m_rowButtons << b;
        // The open button is found by matching its name against openAction. pressDefaultButton and
        // setSearchDefault both rely on that match.
        if (a.name == m_def.openAction)
            m_open = b;
        if (a.popupName.isEmpty()) {
            buttons->addWidget(b);
            continue;
        }
        auto* row = new QHBoxLayout;
        auto* popup = new QToolButton(page);
        popup->setObjectName(a.popupName);
        popup->setArrowType(Qt::DownArrow);
        // The popup tool button is enabled with its button when that button needs a row, and is
        // laid out to its right.
        onClick(popup, [show = a.popup, popup] { show(popup); });
        if (a.needsRow)
            m_rowButtons << popup;
        row->addWidget(b, 1);
        row->addWidget(popup);
        buttons->addLayout(row);
    }
    buttons->addStretch(1);

    // The holder gets the filter row first. The list that rebuildColumns adds later therefore sits
    // below it.
    m_listHolder = new QVBoxLayout;
    buildRowFilter();
    auto* results = new QHBoxLayout;
    results->addLayout(m_listHolder, 1);
    results->addLayout(buttons);

    auto* status = new QStatusBar(page);
    status->setObjectName(m_def.statusBar);
    status->setSizeGripEnabled(false);
    m_status = new QLabel(status);
    m_status->setObjectName(m_def.statusBar + QStringLiteral("Panel0"));
    status->addWidget(m_status, 1);
    // The status bar is shown only when the definition has a count message.
    status->setVisible(m_def.countMessage != 0);

    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(2, 2, 2, 0);
    lay->addWidget(panel);
    lay->addLayout(results, 1);
    lay->addWidget(status);

    m_menu = new QMenu(page);
    m_menu->setObjectName(m_def.menu);
    for (const SearchAction& item : m_def.menuItems) {
        // A menu item with an empty name becomes a separator.
        if (item.name.isEmpty()) {
            m_menu->addSeparator();
            continue;
        }
        QAction* a = m_menu->addAction(item.caption);
        a->setObjectName(item.name);
        QObject::connect(a, &QAction::triggered, m_menu, [run = item.run] { guardAction(run); });
    }

    // rebuildColumns creates the list here, because m_list is still null, and at this first call
    // no refill happens. setSearchDefault must come after the panel exists, since it needs
    // m_search.
    rebuildColumns();
    setSearchDefault(true);
}

void SearchPage::buildPanel(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    int lastColumn = 0;
    for (const SearchCell& cell : m_def.filters) {
        QWidget* w = std::holds_alternative<FieldDef>(cell.what) ? buildField(std::get<FieldDef>(cell.what), panel)
                                                                 : buildGroup(std::get<GroupDef>(cell.what), panel);
        grid->addWidget(w, cell.row, cell.column, cell.rowSpan, cell.columnSpan);
        // lastColumn ends one past the widest cell. For example, a cell at column 2 spanning 2
        // puts Search at column 4 of row 0 and Clear at column 4 of row 1.
        lastColumn = std::max(lastColumn, cell.column + cell.columnSpan);
    }
    m_search = new QPushButton(QStringLiteral("Search"), panel);
    m_search->setObjectName(m_def.searchButton);
    auto* clearButton = new QPushButton(QStringLiteral("Clear"), panel);
    clearButton->setObjectName(m_def.clearButton);
    grid->addWidget(m_search, 0, lastColumn, Qt::AlignBottom);
    grid->addWidget(clearButton, 1, lastColumn, Qt::AlignBottom);
    for (int c = 0; c < m_def.filterColumns; ++c)
        grid->setColumnStretch(c, 1);
    onClick(m_search, [this] { search(); });
    onClick(clearButton, [this] { clear(); });

    // Only the line edits and radio buttons that exist in the panel at this point are wired up.
    // textEdited fires on typing, not on setText, which is why setText calls filterChanged itself.
    for (QLineEdit* e : panel->findChildren<QLineEdit*>()) {
        QObject::connect(e, &QLineEdit::textEdited, this, [this] { filterChanged(); });
        QObject::connect(e, &QLineEdit::returnPressed, this, [this] { pressDefaultButton(); });
    }
    for (QRadioButton* rb : panel->findChildren<QRadioButton*>())
        QObject::connect(rb, &QRadioButton::clicked, this, [this] { filterChanged(); });
}

void SearchPage::buildRowFilter()
{
    auto* row = new QHBoxLayout;
    m_filter = new QLineEdit(m_page);
    m_filter->setObjectName(m_def.list + QStringLiteral("Filter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter the rows shown"));
    m_filter->setClearButtonEnabled(true);
    m_filterCount = new QLabel(m_page);
    m_filterCount->setObjectName(m_def.list + QStringLiteral("FilterCount"));
    m_filterCount->setProperty("orvTextIsData", true);
    row->addWidget(m_filter, 1);
    row->addWidget(m_filterCount);
    m_listHolder->addLayout(row);
    QObject::connect(m_filter, &QLineEdit::textChanged, this, [this] { filterRows(); });
    // The filter's keys go to this object's own eventFilter, which lets them move focus to the
    // list, open the selection or clear the filter.
    m_filter->installEventFilter(this);
}

void SearchPage::filterRows()
{
    if (!m_list)
        return;
    m_list->setRowFilter(m_filter->text());
    const bool filtering = !m_filter->text().isEmpty();
    // While filtering, the label reads shown over total, such as "3 / 40". With an empty filter,
    // the label is emptied.
    m_filterCount->setText(
        filtering ? QStringLiteral("%1 / %2").arg(m_list->shownRowCount()).arg(m_list->rows().rowCount()) : QString());
    // When a filter leaves nothing selected, the first row still shown is selected.
    if (filtering && m_list->selectedRow() < 0 && m_list->firstShownRow() >= 0)
        m_list->selectRow(m_list->firstShownRow());
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_filter && event->type() == QEvent::KeyPress && m_list) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down) {
            m_list->setFocus();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            open();
            return true;
        }
        // Escape is consumed only when it has text to clear. On an empty filter it passes on.
        if (key == Qt::Key_Escape && !m_filter->text().isEmpty()) {
            m_filter->clear();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void SearchPage::rebuildColumns()
{
    const QList<ResultColumn> columns = m_def.columns();
    bool changed = false;
    if (m_list) {
        // A change is either a different column count or any caption that differs. Only a
        // different count forces the list to be rebuilt; captions and widths are reapplied every
        // time.
        changed = m_list->rows().columnCount() != columns.size();
        for (int i = 0; !changed && i < columns.size(); ++i)
            changed = m_list->rows().caption(i) != columns.at(i).caption;
    }
    if (m_list && m_list->rows().columnCount() != columns.size()) {
        // Deleting the list also drops the connections that connectList made to it. The new list
        // is wired again below.
        delete m_list;
        m_list = nullptr;
    }
    if (!m_list) {
        m_list = new binding::RowListView(int(columns.size()), m_page);
        m_list->setObjectName(m_def.list);
        // The captions name the result's fields; a click on one sorts by it.
        m_list->setProperty("orvTextIsData", true);
        m_list->setSortable(true);
        if (m_def.rowColour) {
            m_list->listModel()->setRowColour(m_def.rowColour);
            QPalette selected = m_list->palette();
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
                // With row colours, selected rows are highlighted in navy with white text, whether
                // or not the list has focus.
                selected.setColor(g, QPalette::Highlight, QColor(0, 0, 128));
                selected.setColor(g, QPalette::HighlightedText, Qt::white);
            }
            m_list->setPalette(selected);
        }
        m_listHolder->addWidget(m_list);
        connectList();
        // A rebuilt list takes over the filter text already typed.
        if (m_filter)
            m_list->setRowFilter(m_filter->text());
    }
    QStringList captions;
    for (const ResultColumn& c : columns)
        captions << c.caption;
    m_list->rows().setCaptions(captions);
    for (int i = 0; i < columns.size(); ++i)
        m_list->header()->resizeSection(i, columns.at(i).width);
    selectionChanged();
    if (changed) {
        // The statement is copied before empty() clears it. The last search then runs again, so
        // the rows match the new columns.
        const QString last = m_lastSearch;
        empty();
        if (!last.isEmpty())
            guardAction([this, last] {
                fill(last);
                showCount();
            });
    }
}

QList<ResultColumn> SearchPage::currentColumns() const
{
    QList<ResultColumn> columns;
    // The result is empty when there is no list. Widths are read from the header as they are now.
    for (int i = 0; m_list && i < m_list->rows().columnCount(); ++i)
        columns << ResultColumn{m_list->rows().caption(i), m_list->header()->sectionSize(i)};
    return columns;
}

void SearchPage::connectList()
{
    // One line per row; the cells keep their text as read.
    m_list->listModel()->setProperty("oneLine", true);
    QObject::connect(m_list, &binding::RowListView::selectionChangedTo, this, [this] { selectionChanged(); });
    // Emptying the list drops the selection without a selection signal.
    QObject::connect(m_list->listModel(), &QAbstractItemModel::modelReset, this, [this] { selectionChanged(); });
    // afterDoubleClick runs only when open() reports success.
    QObject::connect(m_list, &QAbstractItemView::doubleClicked, this, [this] {
        if (open() && m_def.afterDoubleClick)
            guardAction(m_def.afterDoubleClick);
    });
    // The filter object is parented to the list, so it goes away with the list.
    m_list->installEventFilter(new EnterOpens(m_list, [this] { open(); }));
    QObject::connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (m_list->selectedRow() >= 0)
            m_menu->popup(m_list->viewport()->mapToGlobal(at));
    });
}

void SearchPage::selectionChanged()
{
    const bool selected = m_list && m_list->selectedRow() >= 0;
    // QPointer skips any button that has already been deleted.
    for (const QPointer<QWidget>& w : m_rowButtons)
        if (w)
            w->setEnabled(selected);
    // The popup menu is attached only while a row is selected.
    if (m_list)
        m_list->setContextMenuPolicy(selected ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

QString SearchPage::text(const QString& edit) const
{
    auto* e = m_page->findChild<QLineEdit*>(edit);
    // An empty text is returned when the page has no edit of that name.
    return e ? e->text() : QString();
}

void SearchPage::setText(const QString& edit, const QString& value)
{
    if (auto* e = m_page->findChild<QLineEdit*>(edit)) {
        e->setText(value);
        // The call to filterChanged is needed because setText does not emit textEdited, which
        // would otherwise make Search the default.
        filterChanged();
    }
}

bool SearchPage::isChecked(const QString& button) const
{
    auto* b = m_page->findChild<QAbstractButton*>(button);
    // A missing button reads as unchecked.
    return b && b->isChecked();
}

QString SearchPage::selectedCaption() const
{
    const int row = m_list ? m_list->selectedRow() : -1;
    // The caption is the first column of the selected row, and is empty when nothing is selected.
    return row < 0 ? QString() : m_list->rows().cell(row, 0);
}

QStringList SearchPage::captions() const
{
    QStringList out;
    // Every row's first cell is collected, including rows the text filter hides.
    for (int r = 0; r < m_list->rows().rowCount(); ++r)
        out << m_list->rows().cell(r, 0);
    return out;
}

QString SearchPage::statusText() const
{
    return m_status->text();
}

void SearchPage::setSearchDefault(bool searchIsDefault)
{
    // When an open action exists, exactly one of it and Search is the default.
    m_search->setDefault(searchIsDefault);
    if (m_open)
        m_open->setDefault(!searchIsDefault);
}

void SearchPage::filterChanged()
{
    setSearchDefault(true);
}

void SearchPage::pressDefaultButton()
{
    // The open action runs only while it is default and enabled. Search runs if it is the default.
    // When neither holds, nothing happens.
    if (m_open && m_open->isDefault() && m_open->isEnabled())
        m_open->click();
    else if (m_search->isDefault())
        m_search->click();
}

bool SearchPage::open()
{
    if (m_list->selectedRow() < 0)
        return false;
    // openRow is used only when no open action is named.
    if (m_def.openAction.isEmpty() && m_def.openRow)
        return guardAction(m_def.openRow);
    // The named action runs directly rather than through a click. The result is what guardAction
    // returns.
    for (const SearchAction& a : m_def.buttons)
        if (a.name == m_def.openAction)
            return guardAction(a.run);
    return false;
}

void SearchPage::showCount()
{
    // A non-empty result takes focus, selects the first row still shown, and makes the open action
    // the default. The count uses the total number of rows.
    if (m_list->rows().rowCount() > 0) {
        m_list->setFocus();
        m_list->selectRow(m_list->firstShownRow());
        setSearchDefault(false);
    }
    if (m_def.countMessage != 0)
        m_status->setText(format(msg(m_def.countMessage), {m_list->rows().rowCount()}));
    filterRows();
}

SearchPage* SearchPage::of(QWidget* page)
{
    // This looks only at the page's direct children, where the constructor placed the page by
    // parenting it to `page`.
    if (!page)
        return nullptr;
    for (QObject* child : page->children())
        if (auto* p = dynamic_cast<SearchPage*>(child))
            return p;
    return nullptr;
}

void SearchPage::showRecords(const QString& statement)
{
    // The statement runs as given, without the definition's clause and without the empty-clause
    // question.
    base::showHourGlassCursor();
    fill(statement);
    showCount();
}

void SearchPage::search()
{
    base::showHourGlassCursor();
    if (m_def.captionsEachSearch) {
        QStringList captions;
        for (const ResultColumn& c : m_def.columns())
            captions << c.caption;
        // Captions are reapplied only when their count still matches the list's columns. A count
        // change is left to rebuildColumns.
        if (captions.size() == m_list->rows().columnCount())
            m_list->rows().setCaptions(captions);
    }
    const std::optional<QString> clause = m_def.clause(*this);
    if (!clause) {
        // No record can match: an empty result, not the rows of an earlier search.
        empty();
        showCount();
        return;
    }
    // An empty clause asks the question of message 134 only when askWhenEmpty is set. Any answer
    // other than Yes keeps the current rows and only refreshes the count.
    if (clause->trimmed().isEmpty() && m_def.askWhenEmpty && interaction().confirm(msg(134)) != Answer::Yes) {
        showCount();
        return;
    }
    fill(m_def.statement(*clause));
    showCount();
}

void SearchPage::fill(const QString& statement)
{
    // The list keeps its rows when the query fails; it is refilled once the result is there.
    db::Query q(m_conn, statement);
    binding::RowList& rows = m_list->rows();
    QList<int> fields;
    // Each list column is matched to the result field of the same name. A caption with no such
    // field gets empty cells.
    for (int c = 0; c < rows.columnCount(); ++c)
        fields << q.fieldIndex(rows.caption(c));
    {
        // The view takes the rows at once: following each row would lay the list out again
        // per row (minutes for a whole table).
        binding::RowList::Bulk bulk(m_list->rows());
        rows.clear();
        QStringList cells;
        while (q.next()) {
            cells.clear();
            for (int field : fields)
                cells << (field >= 0 ? q.text(field) : QString());
            rows.appendRow(cells);
        }
    }
    // The statement is remembered only after the rows have been read, so a failed query leaves the
    // earlier statement in place.
    m_lastSearch = statement;
}

void SearchPage::empty()
{
    m_lastSearch.clear();
    m_list->rows().clear();
    m_status->clear();
}

void SearchPage::clear()
{
    // Only line edits are emptied; radio buttons keep their state, and so do edits whose names
    // keptByClear lists. The rows are dropped unless clearKeepsRows is set, and then the cleared
    // callback runs.
    for (QLineEdit* e : m_page->findChild<QWidget*>(m_def.panel)->findChildren<QLineEdit*>())
        if (!m_def.keptByClear.contains(e->objectName()))
            e->clear();
    if (!m_def.clearKeepsRows)
        empty();
    if (m_def.cleared)
        m_def.cleared();
}

} // namespace orv::editors
