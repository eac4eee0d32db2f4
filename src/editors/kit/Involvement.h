#pragma once
// The quests a creature, game object or item takes part in: one list per kind of involvement
// (a creature or game object starts a quest, ends it, is its objective; an item starts it, is
// its objective, its source item, the item it provides, its reward). Every list shows the
// quests in one row format: entry, title, level, side, rewards, category.
//
// The lists are filled from the entity's entry as typed in its entry editor; the entry must be
// an integer (it is written into the statements as a number, never as typed text).
#include "base/EntityKind.h"
#include "binding/RowList.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::db {
class Connection;
class Query;
} // namespace orv::db

namespace orv::editors {

// One kind of involvement: its sub-tab, the sub-tab's caption, its list and the condition
// selecting the quests (`%1` the entry, `%2` the negated entry).
struct InvolvementList {
    QString page;
    QString caption;
    QString list;
    QString from; // FROM ... WHERE ... of the statement
};

// The involvement view of one kind of entity: the page control of its sub-tabs and the lists
// in the order they are filled.
struct InvolvementDecl {
    QString pageControl;
    QList<InvolvementList> lists;
};

// Creature, game object and item; any other kind has no lists.
const InvolvementDecl& involvementOf(EntityKind kind);

// The six columns every involvement list shows.
const QStringList& involvementColumns();

// The statement of one list for `entry`: the quests' columns the row format reads.
QString involvementStatement(const InvolvementList& list, qint64 entry);

// The rewards cell: "1200 MML + 500c", "1200 MML", "500c" or empty.
QString involvementRewards(qint64 moneyMaxLevel, qint64 money);
// The row of one quest of a result (entry, title, level, side, rewards, category).
QStringList involvementRow(const db::Query& q);

// The entry of an involvement fill: the trimmed text as an integer; nullopt for a blank text
// (nothing is filled); an OrvError naming the text when it is no integer.
std::optional<qint64> involvementEntry(const QString& entryText);

// Fills the lists of `kind` (one RowList per declared list, in order) for the entry typed in
// `entryText`. Returns false and leaves the lists alone for a blank entry. A failing statement
// raises its error; the lists filled before it keep their new rows. The lists over
// quest_template alone are filled from one statement.
bool fillInvolvement(db::Connection& conn, EntityKind kind, const QString& entryText,
                     const QList<binding::RowList*>& lists);

} // namespace orv::editors
