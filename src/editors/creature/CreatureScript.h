#pragma once
// The scripts of the creature's template, without widgets: the creature_template script of
// the editors in the chosen style, and the delete script of a creature.
#include "settings/AppSettings.h"
#include "binding/EditorSet.h"
#include <QString>
#include <QStringList>

namespace orv::db {
class Connection;
}

namespace orv::creature {

struct CreatureScript {
    bool built = false; // false: no creature is being edited (edctEntry empty)
    QString script;
    QStringList log; // warnings of columns without an editor
};

// The creature_template script of the "ct" editors in `style`, keyed by edctEntry.
CreatureScript creatureTemplateScript(db::Connection& conn, binding::EditorSet& editors,
                                      settings::SqlSyntaxStyle style);

// "DELETE FROM `creature_template` WHERE (`entry`=N);": only the template row is named. The
// entry must be a number (OrvError otherwise).
QString creatureDeleteScript(const QString& entry);

} // namespace orv::creature
