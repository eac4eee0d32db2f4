#pragma once
// The complete script of the quest in the editors, and the delete script of a quest, without
// widgets. The assembly reads the quest editors and row lists of an EditorSet (the names of
// QuestRecord.h) and the template columns from the server.
//
// Entries and ids are written as they stand when they are numbers; anything else is refused
// with an OrvError naming the value (binding::keyValueSql), so no typed text becomes SQL.
#include "settings/AppSettings.h"
#include "binding/EditorSet.h"
#include <QString>
#include <QStringList>

namespace orv::db {
class Connection;
}

namespace orv::quest {

struct QuestScript {
    bool built = false; // false: no quest is being edited (edqtEntry empty)
    QString script;
    QStringList log; // messages 4 and 6, then the warnings of columns without an editor
};

// Assemble the quest script: givers piece, takers piece, start-script piece, complete-script
// piece, template piece in `style`, area-trigger piece.
QuestScript assembleQuestScript(db::Connection& conn, binding::EditorSet& editors, settings::SqlSyntaxStyle style);

// The pieces. `entry` is the quest's entry text; rows of a giver or taker list hold the kind
// in cell 0 and the id in cell 1; rows of other kinds add nothing.
QString giversPiece(const QString& entry, const binding::RowList& givers);
QString takersPiece(const QString& entry, const binding::RowList& takers);
// Empty when `trigger` is empty.
QString areaTriggerPiece(const QString& trigger, const QString& entry);

// The six DELETE statements of a quest (template, relations, area trigger). Script rows, the
// locale row and the items that start the quest stay.
QString questDeleteScript(const QString& entry);

} // namespace orv::quest
