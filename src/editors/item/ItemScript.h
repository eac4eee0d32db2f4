#pragma once
// The scripts of the item's template, without widgets: the item_template script of the
// editors in the chosen style, and the delete script of an item.
#include "settings/AppSettings.h"
#include "binding/EditorSet.h"
#include <QString>
#include <QStringList>

namespace orv::db {
class Connection;
}

namespace orv::item {

struct ItemScript {
    bool built = false; // false: no item is being edited (editentry empty)
    QString script;
    QStringList log; // warnings of columns without an editor
};

// The item_template script of the "it" editors in `style`, keyed by editentry.
ItemScript itemTemplateScript(db::Connection& conn, binding::EditorSet& editors, settings::SqlSyntaxStyle style);

// "DELETE FROM `item_template` WHERE (`entry`=N);\r\n": only the template row is named. The
// entry must be a number (OrvError otherwise).
QString itemDeleteScript(const QString& entry);

} // namespace orv::item
