/*
 * Builds the shared search dialog from a Layout. It adds the id and text edits, btSearch, an
 * optional kind radio group, the result list and the bottom buttons, then delegates to subclass
 * hooks. target() tells search() what to query, and linkKind() which web pages the site buttons
 * open. editSelected and viewLootSelected run the Edit and View Loot buttons. m_rowButtons gathers
 * every button that needs a selected row, and updateButtons enables or disables them together
 * after each selection change or search. Actions are wrapped in guardAction, so an exception shows
 * its message instead of leaving the handler.
 */
#include "dialogs/ui/EntitySearchForm.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "binding/BindingTexts.h"
#include "host/WebLinks.h"
#include "binding/ui/RowListView.h"
#include "translate/ui/FormTranslation.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv::dialogs {

namespace {

void openSite(settings::Site site, EntityKind kind, qint64 id)
{
    // An empty URL means the site has no page for this kind, and nothing is opened.
    const QString url = host::siteUrl(site, kind, id);
    if (!url.isEmpty())
        interaction().openUrl(url);
}

} // namespace

EntitySearchForm::EntitySearchForm(db::Connection& conn, const Layout& layout, QWidget* parent)
    : QDialog(parent), m_conn(conn)
{
    setWindowTitle(layout.caption);
    auto* outer = new QVBoxLayout(this);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("tsSearch"));
    tabs->addTab(page, QStringLiteral("Search"));
    outer->addWidget(tabs, 1);
    auto* pageLayout = new QVBoxLayout(page);

    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("pnSearch"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto addEdit = [&](const QString& name, const QString& label, int row) {
        auto* lb = new QLabel(label, panel);
        // The label's name swaps the edit's two-letter prefix for "lb": "edWhoID" gives "lbWhoID".
        lb->setObjectName(QStringLiteral("lb") + name.mid(2));
        auto* ed = new QLineEdit(panel);
        ed->setObjectName(name);
        lb->setBuddy(ed);
        grid->addWidget(lb, row, 0);
        grid->addWidget(ed, row, 1);
        return ed;
    };
    m_idEdit = addEdit(layout.idEdit, layout.idLabel, 0);
    m_textEdit = addEdit(layout.textEdit, layout.textLabel, 1);
    m_search = new QPushButton(QStringLiteral("Search"), panel);
    m_search->setObjectName(QStringLiteral("btSearch"));
    // btSearch is the default button and the other buttons set autoDefault off, so Enter in either
    // edit runs the search.
    m_search->setDefault(true);
    grid->addWidget(m_search, 1, 2);
    if (!layout.kindGroup.isEmpty()) {
        auto* group = new QGroupBox(layout.kindTitle, panel);
        group->setObjectName(layout.kindGroup);
        auto* gl = new QHBoxLayout(group);
        // Each radio button's id is its index in kindChoices, so kindIndex and setKindIndex speak
        // the same numbers as the layout's list.
        m_kinds = new QButtonGroup(this);
        for (int i = 0; i < layout.kindChoices.size(); ++i) {
            auto* rb = new QRadioButton(layout.kindChoices.at(i), group);
            rb->setObjectName(layout.kindGroup + QString::number(i));
            m_kinds->addButton(rb, i);
            gl->addWidget(rb);
        }
        // The first choice starts checked, so a kind group needs at least one entry in
        // kindChoices.
        m_kinds->button(0)->setChecked(true);
        grid->addWidget(group, 0, 3, 2, 1);
    }
    grid->setColumnStretch(1, 1);
    pageLayout->addWidget(panel);

    m_list = new binding::RowListView(int(layout.columns.size()), page);
    m_list->setObjectName(layout.list);
    m_list->rows().setCaptions(layout.columns);
    // A click on a column caption sorts by that column.
    m_list->setSortable(true);
    m_list->header()->resizeSection(0, 80);
    m_list->header()->setStretchLastSection(true);
    // The selected row keeps its highlight while the list has no focus.
    QPalette pal = m_list->palette();
    pal.setBrush(QPalette::Inactive, QPalette::Highlight, pal.brush(QPalette::Active, QPalette::Highlight));
    pal.setBrush(QPalette::Inactive, QPalette::HighlightedText, pal.brush(QPalette::Active, QPalette::HighlightedText));
    m_list->setPalette(pal);
    pageLayout->addWidget(m_list, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnBottom"));
    auto* bl = new QHBoxLayout(bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    auto addButton = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, bottom);
        b->setObjectName(name);
        b->setAutoDefault(false);
        bl->addWidget(b);
        return b;
    };
    if (layout.browseSite) {
        QPushButton* b = addButton(QStringLiteral("btBrowseSite"), QStringLiteral("BrowseSite"));
        connect(b, &QPushButton::clicked, this, [this] { guardAction([this] { browseSite(); }); });
        m_rowButtons << b;
    }
    // The site menu offers every site by index 0..kSiteCount-1. BrowseSite, by contrast, always
    // opens the site chosen in the settings.
    if (!layout.sitePopup.isEmpty()) {
        m_sitePopup = new QToolButton(bottom);
        m_sitePopup->setObjectName(layout.sitePopup);
        m_sitePopup->setArrowType(Qt::DownArrow);
        bl->addWidget(m_sitePopup);
        m_siteMenu = new QMenu(this);
        m_siteMenu->setProperty("orvTextIsData", true); // the sites' own names
        m_siteMenu->setObjectName(QStringLiteral("pmBrowseSite"));
        for (int i = 0; i < host::kSiteCount; ++i) {
            const settings::Site site = host::siteFromInt(i);
            QAction* a = m_siteMenu->addAction(host::siteName(site));
            a->setObjectName(QStringLiteral("pm") + host::siteName(site));
            // The site is captured by value per action, so each menu entry opens its own site.
            connect(a, &QAction::triggered, this, [this, site] { guardAction([this, site] { browseSiteOn(site); }); });
        }
        connect(m_sitePopup, &QToolButton::clicked, this, &EntitySearchForm::showSiteMenu);
        m_rowButtons << m_sitePopup;
    }
    if (!layout.editButton.isEmpty()) {
        QPushButton* b = addButton(layout.editButton, QStringLiteral("Edit"));
        connect(b, &QPushButton::clicked, this, [this] { guardAction([this] { editSelected(); }); });
        m_rowButtons << b;
    }
    if (!layout.lootButton.isEmpty()) {
        QPushButton* b = addButton(layout.lootButton, QStringLiteral("View Loot"));
        connect(b, &QPushButton::clicked, this, [this] { guardAction([this] { viewLootSelected(); }); });
        m_rowButtons << b;
    }
    bl->addStretch(1);
    m_ok = addButton(QStringLiteral("btOK"), QStringLiteral("OK"));
    QPushButton* cancel = addButton(QStringLiteral("btCancel"), QStringLiteral("Cancel"));
    // OK joins the row buttons, so it is disabled while no row is selected.
    m_rowButtons << m_ok;
    outer->addWidget(bottom);

    connect(m_search, &QPushButton::clicked, this, [this] { search(); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // The click handler checks the selection again as well, so a click never accepts without a
        // row.
        if (m_list->selectedRow() >= 0)
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &binding::RowListView::selectionChangedTo, this, &EntitySearchForm::updateButtons);
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && m_list->selectedRow() >= 0)
            accept();
    });
    updateButtons();

    // Room for the longest translated captions: the layout's minimum, at least the designed size.
    resize(sizeHint().expandedTo(QSize(560, 440)));
}

EntitySearchForm::~EntitySearchForm() = default;

void EntitySearchForm::finishCreation()
{
    // Needs the finished widget tree and the concrete class, so subclasses call it at the end of
    // their own constructors rather than the base constructor.
    translate::translateForm(this);
}

bool EntitySearchForm::search()
{
    // runSearch refills the list's rows. guardAction returns false when it threw, after showing
    // the message.
    const bool ok = guardAction([this] {
        base::showHourGlassCursor();
        runSearch(m_conn, target(), m_idEdit->text(), m_textEdit->text(), m_list->rows());
    });
    // Runs whether or not the search failed, because the rows, and with them the selection, may
    // have changed.
    updateButtons();
    if (ok && m_list->rows().rowCount() > 0) {
        m_list->setFocus();
        m_list->selectRow(0);
    }
    return ok;
}

std::optional<QString> EntitySearchForm::selectedCaption() const
{
    const int row = m_list->selectedRow();
    if (row < 0)
        return std::nullopt;
    // Column 0 holds the id, so the caption is the id text.
    return m_list->rows().cell(row, 0);
}

int EntitySearchForm::kindIndex() const
{
    // checkedId gives -1 when no button is checked. A dialog without a kind group also answers -1.
    return m_kinds ? m_kinds->checkedId() : -1;
}

void EntitySearchForm::setKindIndex(int index)
{
    // An index with no button is ignored, and the current choice stays.
    if (m_kinds && m_kinds->button(index))
        m_kinds->button(index)->setChecked(true);
}

qint64 EntitySearchForm::selectedId() const
{
    // No selection yields an empty caption, which fails to parse and throws. The browse actions
    // check the selection first, so they never reach this.
    const QString caption = selectedCaption().value_or(QString());
    bool ok = false;
    const qint64 id = caption.trimmed().toLongLong(&ok);
    if (!ok)
        throw OrvError(binding::texts::notAnInteger(caption));
    return id;
}

void EntitySearchForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Rows already filled before the dialog is shown, for example by a subclass, get the focus
    // with a selected row. An empty list sends the user to the id edit instead.
    if (m_list->rows().rowCount() > 0) {
        m_list->setFocus();
        if (m_list->selectedRow() < 0)
            m_list->selectRow(0);
    } else {
        m_idEdit->setFocus();
    }
}

void EntitySearchForm::updateButtons()
{
    const bool selected = m_list->selectedRow() >= 0;
    for (QAbstractButton* b : m_rowButtons)
        b->setEnabled(selected);
}

void EntitySearchForm::browseSite()
{
    if (!selectedCaption())
        return;
    openSite(settings::appSettings().site, linkKind(), selectedId());
}

void EntitySearchForm::showSiteMenu()
{
    // The menu opens at the button's top-right corner, mapped to global screen coordinates.
    m_siteMenu->popup(m_sitePopup->mapToGlobal(QPoint(m_sitePopup->width(), 0)));
}

void EntitySearchForm::browseSiteOn(settings::Site site)
{
    if (!selectedCaption())
        return;
    openSite(site, linkKind(), selectedId());
}

} // namespace orv::dialogs
