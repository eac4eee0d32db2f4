#pragma once
// Where the quest checker's rules get their answers. Every lookup the rules make is one
// statement on the world database; two sources answer them:
//   - SqlQuestCheckData runs each statement as it stands, one per lookup;
//   - PreloadedQuestCheckData (QuestCheckPreload.h) reads each table once for a whole run and
//     answers the same lookups from memory, for runs over many quests, where the statements
//     that find rows by a column without an index would scan their table once per quest.
// Both give the same answers, so a check reports the same lines whichever source it uses.
#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

namespace orv::db {
class Connection;
class Query;
} // namespace orv::db

namespace orv::quest {

// Thrown to end the current quest's check (or a source's reading) at once, silently.
struct CheckCancelled { };

enum class Lookup {
    QuestExists,      // the checked quest
    OtherQuestExists, // PrevQuestId / NextQuestId
    CreatureGivers,   // `id` of the relation rows, in the server's order
    GameObjectGivers,
    CreatureTakers,
    GameObjectTakers,
    CreatureTemplate, // `npcflag` of the template row
    GameObjectTemplate,
    CreatureSpawns, // spawn rows of a quest giver or taker
    GameObjectSpawns,
    ItemStarters,        // `entry` of the items starting the quest
    StarterCreatureLoot, // where the single starting item comes from
    StarterGameObjectLoot,
    StarterItemLoot,
    StarterPickpocketingLoot,
    StarterSkinningLoot,
    StarterDisenchantLoot,
    StarterVendor,
    ItemExists,          // an item field's value
    CreatureLootEntries, // `entry` of the loot rows yielding an item
    LootCreatureSpawned, // a creature loot entry's spawns
    GameObjectLootEntries,
    LootGameObjectSpawned, // spawned chests or fishing holes whose loot id is the key
    ItemLoot,              // the other places an item comes from
    PickpocketingLoot,
    SkinningLoot,
    DisenchantLoot,
    VendorItem,
    RequiredCreature, // ReqCreatureOrGOId: template, then spawns
    RequiredCreatureSpawned,
    RequiredGameObject,
    RequiredGameObjectSpawned,
    Count_
};

// The numeric values of one `quest_template` row, by field position and by name (letter case
// ignored). Texts read as 0; the rules read numbers only.
class QuestRow {
public:
    struct Layout {
        QStringList names;
        QHash<QString, int> index; // lower-case name -> position
    };
    // The layout of a result's fields, shared by the rows read from it.
    static std::shared_ptr<const Layout> layoutOf(const db::Query& q);
    // The current row of `q`.
    QuestRow(std::shared_ptr<const Layout> layout, const db::Query& q);

    const QStringList& names() const { return m_layout->names; }
    qint64 value(int i) const { return m_values.at(i); }
    // Throws db::DbError when the row has no such field.
    qint64 value(const QString& name) const;

private:
    std::shared_ptr<const Layout> m_layout;
    QList<qint64> m_values;
};

class QuestCheckData {
public:
    virtual ~QuestCheckData() = default;
    // Number of rows the lookup finds for `key`.
    virtual qint64 count(Lookup lookup, qint64 key) = 0;
    // The value column of every row the lookup finds for `key`, in the server's order.
    virtual QList<qint64> values(Lookup lookup, qint64 key) = 0;
    // The quest's own row (all columns); nothing when there is none.
    virtual std::optional<QuestRow> questRow(qint64 quest) = 0;
};

// One statement per lookup, as the checker's rules state them.
class SqlQuestCheckData : public QuestCheckData {
public:
    explicit SqlQuestCheckData(db::Connection& conn) : m_conn(conn) { }
    qint64 count(Lookup lookup, qint64 key) override;
    QList<qint64> values(Lookup lookup, qint64 key) override;
    std::optional<QuestRow> questRow(qint64 quest) override;

    // The statement of a lookup for `key`.
    static QString statement(Lookup lookup, qint64 key);

private:
    db::Connection& m_conn;
};

} // namespace orv::quest
