/*
 * Fills the connect dialog's fields, found by their object names, from the server parameters and
 * database names, then presses the dialog's connect button. The three-argument form passes a null
 * characters string, so the characters field is left untouched.
 */
#include "support/gui/ConnectDialogFill.h"
#include "db/ui/MeConnectForm.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace orv::test {

void fillAndConnect(db::TMeConnectForm* d, const db::ConnectParams& server, const QString& world)
{
    fillAndConnect(d, server, world, QString());
}

void fillAndConnect(db::TMeConnectForm* d, const db::ConnectParams& server, const QString& world,
                    const QString& characters)
{
    d->findChild<QComboBox*>(QStringLiteral("edServer"))->setEditText(server.host);
    d->findChild<QLineEdit*>(QStringLiteral("edPort"))->setText(QString::number(server.port));
    d->findChild<QLineEdit*>(QStringLiteral("edUsername"))->setText(server.user);
    d->findChild<QLineEdit*>(QStringLiteral("edPassword"))->setText(server.password);
    d->findChild<QComboBox*>(QStringLiteral("edmDatabase"))->setEditText(world);
    // Only a null string skips the characters field; an empty but non-null string is still typed
    // and replaces whatever the field held.
    if (!characters.isNull())
        d->findChild<QComboBox*>(QStringLiteral("edcDatabase"))->setEditText(characters);
    // The click comes last, so every field already holds its value when the dialog connects.
    d->findChild<QPushButton*>(QStringLiteral("btConnect"))->click();
}

} // namespace orv::test
