#pragma once
// The area picker: one instance created at start-up, kept until the program ends.
#include <QDialog>

namespace orv::lookup {

class TAreaTableForm : public QDialog {
    Q_OBJECT
public:
    explicit TAreaTableForm(QWidget* parent = nullptr);
};

} // namespace orv::lookup
