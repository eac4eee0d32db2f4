#pragma once
// TCheckForm: the window of the quest checker. Created once at start-up after the main window
// and kept until the program ends; it stays on top and does not block the main window.
#include <QWidget>

namespace orv::quest {

class TCheckForm : public QWidget {
    Q_OBJECT
public:
    explicit TCheckForm(QWidget* parent = nullptr);
};

} // namespace orv::quest
