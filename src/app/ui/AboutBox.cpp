/*
 * Builds the modal About dialog: the product name in a bold font 8 points larger, the version from
 * the four base version numbers, a description, the database version text passed in and an OK
 * button that accepts. Each widget gets a fixed object name, and the product, version and
 * database-version labels carry the orvTextIsData property, which the description label lacks. The
 * translation pass runs last, after every child exists.
 */
#include "app/ui/AboutBox.h"
#include "base/Version.h"
#include "translate/ui/FormTranslation.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::app {

TAboutBox::TAboutBox(const QString& databaseVersion, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);

    auto* product = new QLabel(QStringLiteral("Orvane"), this);
    product->setObjectName(QStringLiteral("ProductName"));
    product->setProperty("orvTextIsData", true);
    QFont big = product->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    product->setFont(big);

    auto* version = new QLabel(QStringLiteral("Version %1.%2.%3.%4")
                                   .arg(base::kVersionMajor)
                                   .arg(base::kVersionMinor)
                                   .arg(base::kVersionRelease)
                                   .arg(base::kVersionBuild),
                               this);
    version->setObjectName(QStringLiteral("Version"));
    version->setProperty("orvTextIsData", true);
    auto* about = new QLabel(QStringLiteral("Editor for the databases of a MaNGOS game server"), this);
    about->setObjectName(QStringLiteral("Comments"));
    // The caller's text is shown as given; word wrap keeps a long version text within the dialog's
    // width, and it can be selected with the mouse.
    auto* dbVersion = new QLabel(databaseVersion, this);
    dbVersion->setObjectName(QStringLiteral("lbdbversion"));
    dbVersion->setProperty("orvTextIsData", true);
    dbVersion->setWordWrap(true);
    dbVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(product);
    lay->addWidget(version);
    lay->addWidget(about);
    lay->addSpacing(8);
    lay->addWidget(dbVersion);
    lay->addWidget(buttons);
    setMinimumWidth(360);
    // Called last, once every labeled child and its object name are in place.
    translate::translateForm(this);
}

} // namespace orv::app
