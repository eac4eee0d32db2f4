#pragma once
// TUnitFlagsForm: the bit-mask picker. A check list (clbMain) names the bits, item i standing
// for bit (i mod 32); until a flag list replaces them it holds the 32 unit flag names.
// A bit set in the field's value that has no line of its own (beyond the list, or above bit 31
// of a value wider than 32 bits) gets an extra item "bit N" after the list, checked, so that
// confirming the picker keeps it unless the user unchecks it.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace orv::lookup {

class TUnitFlagsForm : public QDialog {
    Q_OBJECT
public:
    explicit TUnitFlagsForm(QWidget* parent = nullptr);

    // The 32 built-in names, bit 0 first.
    static QStringList builtInNames();

    // Caption = the list name; the items become the flag list's texts when its file exists
    // (one column for 16 items or fewer, two otherwise). A line whose id is not an integer
    // throws OrvError and the items stay.
    void LoadFlags(const QString& listName);
    // Checks item i when bit (i mod 32) of the number in `text` is set (0 when not a number);
    // never unchecks. Set bits without a line are appended as checked "bit N" items.
    void SetMask(const QString& text);
    // The mask of the checked items (computed when OK is pressed): bit (i mod 32) for every
    // checked list item i, bit N for every checked "bit N" item; -1 when no item is unchecked.
    // When the field held a negative 32-bit value, a mask with bit 31 set is given in that
    // signed form too.
    qint64 Mask() const { return m_mask; }
    qint64 computeMask() const;

    QListWidget* checkList() const { return m_list; }
    // The bit an item stands for.
    int bitOf(int item) const;

    // The bits set in `value` that a list of `listed` lines has no line for, ascending. A value
    // within 32 bits (negative ones sign-extended) has bits 0..31, a wider one 0..63.
    static QList<int> unlistedBits(qint64 value, int listed);
    int columnCount() const { return m_columns; }

private:
    void setItems(const QStringList& names);
    void layoutItems();

    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    int m_columns = 2;
    int m_listed = 0;          // items that come from the list (or the built-in names)
    bool m_negative32 = false; // the field held a negative value within 32 bits
    qint64 m_mask = 0;
};

} // namespace orv::lookup
