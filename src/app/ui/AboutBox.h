#pragma once
// TAboutBox: the program's version and the connected world database's version.
#include <QDialog>

namespace orv::app {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(const QString& databaseVersion, QWidget* parent = nullptr);
};

} // namespace orv::app
