#pragma once
// Filling the connect dialog as a user does in a widget test: server, port, user, password and
// world database typed in, then Connect pressed.
#include "db/Connection.h"
#include <QString>

namespace orv::db {
class TMeConnectForm;
}

namespace orv::test {

void fillAndConnect(db::TMeConnectForm* dialog, const db::ConnectParams& server, const QString& world);
// The same with a characters database, typed last: the server and user fields list the
// databases anew.
void fillAndConnect(db::TMeConnectForm* dialog, const db::ConnectParams& server, const QString& world,
                    const QString& characters);

} // namespace orv::test
