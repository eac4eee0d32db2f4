#include "lookup/ui/UnitFlagsForm.h"
#include "lookup/LookupList.h"
#include "lookup/TextFile.h"
#include "translate/ui/FormTranslation.h"
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::lookup {

namespace {
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 220;
} // namespace

QStringList TUnitFlagsForm::builtInNames()
{
    return {"UNKNOWN7", "NON_ATTACKABLE", "DISABLE_MOVE", "UNKNOWN1", "RENAME", "RESTING", "UNKNOWN9",
            "UNKNOWN10", "UNKNOWN2", "UNKNOWN11", "LOOTING", "PET_IN_COMBAT", "PVP", "SILENCED",
            "UNKNOWN4", "UNKNOWN13", "UNKNOWN14", "PACIFIED", "DISABLE_ROTATE", "IN_COMBAT",
            "UNKNOWN15", "DISARMED", "CONFUSED", "FLEEING", "UNKNOWN5", "NOT_SELECTABLE",
            "SKINNABLE", "MOUNT", "UNKNOWN17", "UNKNOWN6", "SHEATHE", "UNKNOWN18"};
}

TUnitFlagsForm::TUnitFlagsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UnitFlagsForm"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("clbMain"));
    // Items flow top to bottom and wrap into the next column.
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(true);
    m_list->setGridSize(QSize(kColumnWidth, kRowHeight));
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btOK"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_mask = computeMask();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setItems(builtInNames());
    translate::translateForm(this, translate::SectionUnitFlags);
}

void TUnitFlagsForm::setItems(const QStringList& names)
{
    m_list->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, m_list);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    m_columns = names.size() <= 16 ? 1 : 2;
    const int rows = m_columns == 1 ? int(names.size()) : int((names.size() + 1) / 2);
    m_list->setMinimumSize(kColumnWidth * m_columns + 8, kRowHeight * std::max(rows, 1) + 8);
    adjustSize();
}

void TUnitFlagsForm::LoadFlags(const QString& listName)
{
    setWindowTitle(listName);
    FlagList flags;
    if (!LoadFlagList(flags, listName))
        return;
    QStringList names;
    names.reserve(flags.size());
    for (const FlagItem& f : flags)
        names << f.text;
    setItems(names);
}

void TUnitFlagsForm::SetMask(const QString& text)
{
    const qint64 value = parseInt64(text).value_or(0);
    for (int i = 0; i < m_list->count(); ++i) {
        if (value & (qint64(1) << (i % 32)))
            m_list->item(i)->setCheckState(Qt::Checked);
    }
}

qint64 TUnitFlagsForm::computeMask() const
{
    qint64 mask = 0;
    bool anyUnchecked = false;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked)
            mask |= qint64(1) << (i % 32);
        else
            anyUnchecked = true;
    }
    return anyUnchecked ? mask : -1;
}

} // namespace orv::lookup
