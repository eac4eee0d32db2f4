/*
 * Builds the modal question shown before a script overwrites rows that someone else changed. It
 * holds a note, a fixed-width list with one line per difference, and two buttons wired to accept
 * and reject. The dialog's result therefore tells the caller whether the user chose to overwrite
 * or to cancel.
 */
#include "binding/ui/StoredChangesDialog.h"
#include "binding/BindingTexts.h"
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::binding {

StoredChangesDialog::StoredChangesDialog(const std::vector<StoredDifference>& differences, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("StoredChangesDialog"));
    setWindowTitle(texts::storedChangesCaption());
    setModal(true);

    auto* note = new QLabel(texts::storedChangesNote(), this);
    note->setObjectName(QStringLiteral("lbStoredChanges"));
    note->setWordWrap(true);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvStoredChanges"));
    m_list->setHeaderLabels(texts::storedChangesColumns());
    m_list->setRootIsDecorated(false);
    // A fixed-width font lines up stored values, such as numbers and hex, in the loaded, theirs
    // and yours columns.
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The cells are stored values, never translated.
    m_list->setProperty("orvTextIsData", true);
    QList<QTreeWidgetItem*> items;
    // Each difference becomes one row, and its six strings must follow the order of the headers
    // from storedChangesColumns().
    for (const StoredDifference& d : differences)
        items << new QTreeWidgetItem(QStringList{d.table, d.row, d.column, d.loaded, d.theirs, d.yours});
    m_list->addTopLevelItems(items);
    // The columns are sized after all rows are added, so each width fits the longest value.
    for (int i = 0; i < m_list->columnCount(); ++i)
        m_list->resizeColumnToContents(i);

    auto* overwrite = new QPushButton(texts::overwriteAnyway(), this);
    overwrite->setObjectName(QStringLiteral("btOverwrite"));
    // Turning autoDefault off keeps Overwrite from becoming the default when it takes focus.
    // Together with setDefault on Cancel, this makes Enter trigger Cancel rather than Overwrite.
    overwrite->setAutoDefault(false);
    auto* cancel = new QPushButton(texts::cancelOverwrite(), this);
    cancel->setObjectName(QStringLiteral("btCancelOverwrite"));
    cancel->setDefault(true);
    connect(overwrite, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(overwrite);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(760, 320);
}

} // namespace orv::binding
