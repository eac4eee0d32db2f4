#pragma once
// The EventAI rows of a creature (creature_ai_scripts, editors "edcn" + column): their columns,
// the statement of the list, the full script of the list, and the hints that explain each
// parameter for the chosen event type and action types.
#include "binding/RowListScripts.h"
#include <QString>
#include <QStringList>
#include <array>

namespace orv::creature {

// The 23 columns of creature_ai_scripts in list and script order.
const QStringList& eventAIColumns();
// The short captions of the list (id, cid, et, epm, ... cmt).
const QStringList& eventAICaptions();
// The creature's rows for the list.
QString eventAIStatement(qint64 creatureEntry);
// How the full script writes the list: every row replaced under `creature_id`, the comment
// quoted.
binding::RowScriptFormat eventAIRowFormat();

// The type in a type editor: its text read as an integer, `otherwise` for text that is none.
int eventAIType(const QString& text, int otherwise);

// The hints of event_param1 .. event_param4 for an event type (empty texts for an unknown one).
std::array<QString, 4> eventParamHints(int eventType);
// The description of an action type: parameter 1, 2 or 3 that parameter's meaning, any other
// number the action's general description; empty for an unknown type.
QString actionHint(int actionType, int parameter);

// The documentation of the EventAI format the tab's link opens.
QString eventAIDocumentationUrl();

} // namespace orv::creature
