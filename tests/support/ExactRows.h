#pragma once
// Rows of a table in a form that shows every difference: to check that a record comes back
// exactly as it was.
#include "db/Connection.h"
#include <QString>
#include <QStringList>

namespace orv::test {

// Every row of `table` matching `where`, each column in an exact form: FLOAT and DOUBLE as
// col+0e0, everything else as HEX, NULL as NULL; rows sorted.
QStringList exactRows(db::Connection& c, const QString& table, const QString& where);

} // namespace orv::test
