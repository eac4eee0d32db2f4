#pragma once
// TUnitFlagsForm: the bit-mask picker. A check list (clbMain) names the bits, item i standing
// for bit (i mod 32); until a flag list replaces them it holds the 32 unit flag names.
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
    // never unchecks.
    void SetMask(const QString& text);
    // The mask of the checked items (computed when OK is pressed): bit (i mod 32) for every
    // checked item i; -1 when no item is unchecked.
    qint64 Mask() const { return m_mask; }
    qint64 computeMask() const;

    QListWidget* checkList() const { return m_list; }
    int columnCount() const { return m_columns; }

private:
    void setItems(const QStringList& names);

    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    int m_columns = 2;
    qint64 m_mask = 0;
};

} // namespace orv::lookup
