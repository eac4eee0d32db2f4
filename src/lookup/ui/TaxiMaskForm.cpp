/*
 * Shows a taxi mask, a space-separated text of values, as a two-column grid with one row per
 * value, where only the second column can be edited. SetData fills the grid from the text, and
 * GetData joins the edited values back into text.
 */
#include "lookup/ui/TaxiMaskForm.h"
#include "lookup/ui/FocusOnShow.h"
#include "translate/ui/FormTranslation.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv::lookup {

TTaxiMaskForm::TTaxiMaskForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TaxiMaskForm"));
    setWindowTitle(QStringLiteral("Taxi Mask"));
    auto* layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("vleMain"));
    focusOnShow(this, m_grid);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 420);
    translate::translateForm(this);
}

void TTaxiMaskForm::SetData(const QString& text)
{
    // Runs of spaces give no empty rows: "1  2" yields two rows.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Clearing to zero rows first drops the items of an earlier call before the new row count is
    // set.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(parts.size()));
    for (int i = 0; i < parts.size(); ++i) {
        // The key column is left empty and read-only, so only the values can be edited.
        auto* key = new QTableWidgetItem(QString());
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(i, 0, key);
        m_grid->setItem(i, 1, new QTableWidgetItem(parts.at(i)));
    }
}

QString TTaxiMaskForm::GetData() const
{
    QString out;
    for (int i = 0; i < m_grid->rowCount(); ++i) {
        const QTableWidgetItem* item = m_grid->item(i, 1);
        // Each value is followed by a space, including the last: rows 1, 2 and 3 give "1 2 3 ". A
        // missing cell contributes only a space.
        out += (item ? item->text() : QString()) + QLatin1Char(' ');
    }
    return out;
}

} // namespace orv::lookup
