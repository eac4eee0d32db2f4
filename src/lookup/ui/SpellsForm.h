#pragma once
// The spell picker: one instance created at start-up, kept until the program ends.
#include <QDialog>

namespace orv::lookup {

class TSpellsForm : public QDialog {
    Q_OBJECT
public:
    explicit TSpellsForm(QWidget* parent = nullptr);
};

} // namespace orv::lookup
