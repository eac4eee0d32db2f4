#pragma once
// TCharacterDataForm (caption "Character Data"): a character's update-field data string, one
// value per row of the key/value grid vleMain, each row labelled with its field's name.
//
// The form shows the string's values as they are: a string with another number of values
// than a character has, or with values that are no 32-bit numbers, is shown whole with a
// line above the grid saying what is wrong (lbDataProblems); no row is added or dropped.
// OK (btOK) accepts only when every value can stand in a data string, and otherwise says
// which field cannot; Cancel (btCancel) changes nothing.
#include <QDialog>
#include <QString>

class QLabel;
class QTableWidget;

namespace orv::character {

class TCharacterDataForm : public QDialog {
    Q_OBJECT
public:
    explicit TCharacterDataForm(QWidget* parent = nullptr);

    // Fills the grid from a data string and labels it.
    void SetData(const QString& text);
    // The data string of the grid: each value followed by one space. Raises OrvError naming
    // the first field whose value cannot stand in a data string.
    QString GetData() const;

    QTableWidget* grid() const { return m_grid; }
    // What is wrong with the string SetData was given (empty when nothing).
    QString problems() const;

    void accept() override;

private:
    QTableWidget* m_grid = nullptr;
    QLabel* m_problems = nullptr;
};

} // namespace orv::character
