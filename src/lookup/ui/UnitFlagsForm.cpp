/*
 * A check-list dialog that turns a numeric bit mask into checked names and back. setItems fills
 * the list and picks the column count, layoutItems sizes the list so every item shows without
 * scrolling, SetMask checks items and appends extra items for set bits that have no line, and the
 * OK button stores computeMask() in m_mask before accepting. m_listed splits named items, whose
 * bit is their position mod 32, from appended ones, whose bit is kept under kBitRole; bitOf relies
 * on that split.
 */
#include "lookup/ui/UnitFlagsForm.h"
#include "lookup/LookupList.h"
#include "lookup/TextFile.h"
#include "lookup/ui/FocusOnShow.h"
#include "translate/ui/FormTranslation.h"
#include <QHBoxLayout>
#include <algorithm>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::lookup {

namespace {
// Grid cell size of each item; layoutItems uses the same values to size the whole list.
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 220;
// Items added for set bits without a line carry their bit here.
constexpr int kBitRole = Qt::UserRole + 1;
} // namespace

QStringList TUnitFlagsForm::builtInNames()
{
    return {"UNKNOWN7",  "NON_ATTACKABLE", "DISABLE_MOVE", "UNKNOWN1", "RENAME",         "RESTING",   "UNKNOWN9",
            "UNKNOWN10", "UNKNOWN2",       "UNKNOWN11",    "LOOTING",  "PET_IN_COMBAT",  "PVP",       "SILENCED",
            "UNKNOWN4",  "UNKNOWN13",      "UNKNOWN14",    "PACIFIED", "DISABLE_ROTATE", "IN_COMBAT", "UNKNOWN15",
            "DISARMED",  "CONFUSED",       "FLEEING",      "UNKNOWN5", "NOT_SELECTABLE", "SKINNABLE", "MOUNT",
            "UNKNOWN17", "UNKNOWN6",       "SHEATHE",      "UNKNOWN18"};
}

TUnitFlagsForm::TUnitFlagsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UnitFlagsForm"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("clbMain"));
    focusOnShow(this, m_list);
    // Items flow top to bottom and wrap into the next column.
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(true);
    m_list->setGridSize(QSize(kColumnWidth, kRowHeight));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    // The built-in names fill the list until LoadFlags replaces them.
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
    // Every item present now is a named one; SetMask appends its extra items after index m_listed.
    m_listed = int(names.size());
    m_columns = names.size() <= 16 ? 1 : 2;
    layoutItems();
}

void TUnitFlagsForm::layoutItems()
{
    const int count = m_list->count();
    const int columns = std::max(m_columns, 1);
    // Rows round up: 33 items in 2 columns give 17 rows, so the minimum height is 17 × 20 plus the
    // frame.
    const int rows = std::max((count + columns - 1) / columns, 1);
    // Every bit at once: the list is as large as its columns of rows (frame and the view's
    // margins included) and never scrolls, so no column wraps out of sight.
    const int frame = 2 * m_list->frameWidth() + 2 * m_list->spacing() + 4;
    m_list->setMinimumSize(kColumnWidth * columns + frame, kRowHeight * rows + frame);
    adjustSize();
}

int TUnitFlagsForm::bitOf(int item) const
{
    // Appended items carry no position meaning, so their bit is read back from the item's data.
    if (item >= m_listed)
        return m_list->item(item)->data(kBitRole).toInt();
    return item % 32;
}

QList<int> TUnitFlagsForm::unlistedBits(qint64 value, int listed)
{
    // Any value that fits 32 bits, signed or unsigned, is scanned as 32 bits wide, so -1 sets bits
    // 0..31 only; 0x100000000 is wider and scans 0..63.
    const bool within32 = value >= qint64(INT32_MIN) && value <= qint64(UINT32_MAX);
    const int width = within32 ? 32 : 64;
    QList<int> bits;
    for (int b = 0; b < width; ++b) {
        if (!(quint64(value) & (quint64(1) << b)))
            continue;
        // Bits 32 and above never have a named line, since named item i stands for bit i mod 32;
        // with 20 lines, bit 25 is unlisted too.
        if (b >= 32 || b >= listed)
            bits << b;
    }
    return bits;
}

void TUnitFlagsForm::LoadFlags(const QString& listName)
{
    setWindowTitle(listName);
    FlagList flags;
    // When the list cannot be loaded the caption has already changed but the current items stay.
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
    // Only a negative value inside the 32-bit range is flagged; computeMask uses it to return the
    // signed form.
    m_negative32 = value < 0 && value >= qint64(INT32_MIN);
    for (int i = 0; i < m_list->count(); ++i) {
        if (quint64(value) & (quint64(1) << bitOf(i)))
            m_list->item(i)->setCheckState(Qt::Checked);
    }
    const QString caption = translate::translator().lookup(QStringLiteral("UnlistedBit"), translate::SectionUnitFlags,
                                                           QStringLiteral("bit %1"));
    bool added = false;
    for (int bit : unlistedBits(value, m_listed)) {
        bool shown = false;
        // Skips bits an earlier call already appended, so calling SetMask twice adds no duplicate
        // items.
        for (int i = m_listed; i < m_list->count(); ++i)
            shown = shown || bitOf(i) == bit;
        if (shown)
            continue;
        auto* item = new QListWidgetItem(caption.arg(bit), m_list);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setData(kBitRole, bit);
        item->setCheckState(Qt::Checked);
        added = true;
    }
    if (added) {
        // Appended items can push a one-column list past 16 items, which then switches to two
        // columns.
        if (m_list->count() > 16)
            m_columns = 2;
        layoutItems();
    }
}

qint64 TUnitFlagsForm::computeMask() const
{
    qint64 mask = 0;
    bool anyUnchecked = false;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked)
            mask = qint64(quint64(mask) | (quint64(1) << bitOf(i)));
        else
            anyUnchecked = true;
    }
    // Every item checked, and also an empty list, gives -1.
    if (!anyUnchecked)
        return -1;
    // A negative 32-bit value stays a negative 32-bit value (a signed column's form).
    if (m_negative32 && (mask & (qint64(1) << 31)) && mask <= qint64(UINT32_MAX))
        return qint64(qint32(quint32(mask)));
    return mask;
}

} // namespace orv::lookup
