#pragma once
// Loading one quest into the quest editors, without widgets: the quest_template row, its
// start and complete script rows, its area trigger, givers, takers and localized texts. Works
// over an EditorSet holding the quest editors ("edqt"..., "edlq"...) and the quest's row
// lists (lvqtGiverTemplate, lvqtTakerTemplate, lvqtStartScript, lvqtEndScript, ...).
#include "editors/kit/NumericFilter.h"
#include "binding/EditorSet.h"
#include "binding/RecordSnapshot.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::db {
class Connection;
}

namespace orv::quest {

// The row lists and editors of the quest page by name.
namespace names {
inline const QString giverList = QStringLiteral("lvqtGiverTemplate");
inline const QString giverLocation = QStringLiteral("lvqtGiverLocation");
inline const QString takerList = QStringLiteral("lvqtTakerTemplate");
inline const QString takerLocation = QStringLiteral("lvqtTakerLocation");
inline const QString startScriptList = QStringLiteral("lvqtStartScript");
inline const QString endScriptList = QStringLiteral("lvqtEndScript");
inline const QString entry = QStringLiteral("edqtEntry");
inline const QString startScript = QStringLiteral("edqtStartScript");
inline const QString completeScript = QStringLiteral("edqtCompleteScript");
inline const QString areatrigger = QStringLiteral("edqtAreatrigger");
} // namespace names

// The localized columns of locales_quest, in the order the locale load reads them, with the
// editor of each ("edlq" + column).
const QStringList& localeColumns();

// Load quest (entry N): ClearEditors for the quest kind; nothing more when N < 1. Otherwise
// the template row (message 2 when there is none), the start and complete script rows when
// their ids are not "0", the area trigger, the givers, the takers and the locales of
// `localeSuffix`. Any error is raised again as an OrvError whose text is message 3, LF, CR
// and the error's own text; what was filled before it stays.
void loadQuest(db::Connection& conn, binding::EditorSet& editors, int entry, const QString& localeSuffix);
// The same with every read in one batch of statements, and with `stored` (when given) the
// quest's stored rows (questRecordParts) read along with it for the check before its script runs.
void loadQuest(db::Connection& conn, binding::EditorSet& editors, int entry, const QString& localeSuffix,
               binding::RecordSnapshot* stored);

// The stored rows of the quest in the editors, as the load reads them and its script writes
// them: the template row, the relation rows of its givers and takers, the items that start
// it, its start and complete script rows, its area trigger and its locale row. Empty when
// the entry editor holds no positive number.
QList<binding::RecordPart> questRecordParts(const binding::EditorSet& editors);

// The pieces of the load, each raising the error as it comes. A relation row whose creature
// or game object has no template row is listed too, with noTemplateMarker() as its name and
// an empty third cell, so the quest's scripts keep it until the user deletes the row.
void loadGivers(db::Connection& conn, binding::RowList& list, int entry);
void loadTakers(db::Connection& conn, binding::RowList& list, int entry);
void loadQuestLocales(db::Connection& conn, binding::EditorSet& editors, int entry, const QString& localeSuffix);

// The name shown for a giver or taker without a template row: "no template" (translated).
QString noTemplateMarker();

// The statement that fills the location list of a giver or taker row of kind `kind` and id
// `id` (creature and game object spawns); nullopt for other kinds (an item giver's list comes
// from LoadLootedFrom). The id is inserted as it stands in the list.
std::optional<QString> questerLocationStatement(const QString& kind, const QString& id);

// Message 3, LF, CR, then `error`.
QString loadErrorText(const QString& error);

// The entry of the entry editor's side button (the kit's rule).
using editors::entryButtonValue;

} // namespace orv::quest
