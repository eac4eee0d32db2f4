/*
 * Shows the "Looted From" rows of one item in a read-only list with a Close button. showLoot
 * creates the dialog and loads the rows through loadLootedFrom. Only a successful load opens it
 * modally, so a bad entry or a server error shows a message and no empty dialog.
 */
#include "dialogs/ui/ItemLootForm.h"
#include "base/HourGlass.h"
#include "base/UserInteraction.h"
#include "binding/ui/RowListView.h"
#include "dialogs/LootedFrom.h"
#include "translate/ui/FormTranslation.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::dialogs {

namespace {
// The designed list has one column beyond the eleven cells of a row; it stays empty.
constexpr int kItemLootColumns = kLootedFromColumns + 1;
} // namespace

TItemLootForm::TItemLootForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Item Loot"));
    auto* outer = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("tsLoot"));
    tabs->addTab(page, QStringLiteral("Item Loot"));
    auto* pageLayout = new QVBoxLayout(page);
    m_list = new binding::RowListView(kItemLootColumns, page);
    m_list->setObjectName(QStringLiteral("lvItemLoot"));
    m_list->rows().setCaptions(lootedFromCaptions());
    // Each column defaults to 64 pixels; only the table and name columns, indices 9 and 10, get
    // their own widths.
    m_list->header()->setDefaultSectionSize(64);
    m_list->header()->resizeSection(9, 170);  // table
    m_list->header()->resizeSection(10, 220); // name
    pageLayout->addWidget(m_list);
    outer->addWidget(tabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btClose"));
    buttons->addWidget(close);
    outer->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // The minimum 1040 pixel width leaves room for the eleven loot columns plus the wide table and
    // name columns.
    resize(sizeHint().expandedTo(QSize(1040, 420)));
    translate::translateForm(this);
}

void TItemLootForm::load(db::Connection& conn, const QString& itemEntry)
{
    base::showHourGlassCursor();
    // Throws OrvError for a non-integer entry or db::DbError from the server. Both pass to the
    // caller's guardAction.
    loadLootedFrom(conn, m_list->rows(), itemEntry);
}

void TItemLootForm::showLoot(QWidget* parent, db::Connection& conn, const QString& itemEntry)
{
    TItemLootForm form(parent);
    // exec runs only when guardAction reports success. After a failure the error has been shown,
    // and the form is destroyed unshown.
    if (guardAction([&] { form.load(conn, itemEntry); }))
        form.exec();
}

} // namespace orv::dialogs
