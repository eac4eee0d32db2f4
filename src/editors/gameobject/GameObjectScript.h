#pragma once
// The scripts of the game object's template, without widgets: the gameobject_template script of
// the editors in the chosen style, and the delete script of a game object.
#include "settings/AppSettings.h"
#include "binding/RecordScript.h"
#include "binding/EditorSet.h"
#include <QString>

namespace orv::db {
class Connection;
}

namespace orv::gameobject {

// The gameobject_template script of the "gt" editors in `style`, keyed by edgtentry; not built
// while edgtentry is empty.
binding::BuiltScript templateScript(db::Connection& conn, binding::EditorSet& editors, settings::SqlSyntaxStyle style);

// "DELETE FROM `gameobject_template` WHERE (`entry`=N);": only the template row is named. The
// entry must be a number (OrvError otherwise).
QString deleteScript(const QString& entry);

} // namespace orv::gameobject
