#pragma once
// TTaxiMaskForm (caption "Taxi Mask"): edits a space-separated list of numbers, one number per
// row of the key/value grid vleMain.
#include <QDialog>

class QTableWidget;

namespace orv::lookup {

class TTaxiMaskForm : public QDialog {
    Q_OBJECT
public:
    explicit TTaxiMaskForm(QWidget* parent = nullptr);

    // One row per part of the text split at spaces (empty parts dropped): empty key, the part
    // as value.
    void SetData(const QString& text);
    // Every row's value followed by one space.
    QString GetData() const;

    QTableWidget* grid() const { return m_grid; }

private:
    QTableWidget* m_grid = nullptr;
};

} // namespace orv::lookup
