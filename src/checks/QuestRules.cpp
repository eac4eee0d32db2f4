// Quest templates and the quest relations of creatures and game objects. The quest checker has
// its own rules (givers, takers, where items come from); these are the server's load checks.
#include "checks/CheckContext.h"
#include <cstdlib>

namespace orv::checks {

namespace {
// Largest value SpecialFlags may hold; anything greater is reported.
constexpr qint64 kMaxSpecialFlags = 3; // QUEST_MANGOS_FLAGS_DB_ALLOWED >> 24
// npcflag bit that creatures listed in the creature relation tables must carry.
constexpr qint64 kNpcFlagQuestGiver = 0x02;
// gameobject_template type value that objects listed in the gameobject relation tables must have.
constexpr qint64 kGoTypeQuestGiver = 2;
} // namespace

// Two passes: first every quest_template row is checked, then the four relation tables that tie
// quests to creatures and game objects.
void checkQuests(CheckContext& c)
{
    const Table& t = c.w.table(QStringLiteral("quest_template"));
    // Set of quest entries. It is used both for the chain columns and for the relation tables.
    const QSet<qint64>& quests = c.w.keys(QStringLiteral("quest_template"), QStringLiteral("entry"));
    const QSet<qint64>& items = c.w.keys(QStringLiteral("item_template"), QStringLiteral("entry"));
    const QSet<qint64>& creatures = c.w.keys(QStringLiteral("creature_template"), QStringLiteral("entry"));
    const QSet<qint64>& objects = c.w.keys(QStringLiteral("gameobject_template"), QStringLiteral("entry"));
    const bool spells = c.active("quest.spell");
    QHash<QString, int> columnIndex; // looked up once, not per row
    for (int i = 0; i < t.columns().size(); ++i)
        columnIndex.insert(t.columns().at(i), i);
    // Returns -1 for a column that quest_template lacks; that -1 is passed straight to t.num.
    auto col = [&columnIndex](const QString& name) { return columnIndex.value(name, -1); };

    // ObjectMgr::LoadQuests
    for (size_t r = 0; r < t.rows(); ++r) {
        c.tick();
        // The quest id is column 0 of the row.
        const qint64 q = t.num(r, 0);
        const QString key = keyText("entry", q);
        auto v = [&](const QString& column) { return t.num(r, col(column)); };
        // Every quest_template finding carries the quest as its subject.
        auto report = [&](const char* rule, const QString& column, const QString& message) {
            c.report(rule, t.name(), key, column, message, "quest", q);
        };
        // Only values of 3 and above are reported; negative Method values pass.
        if (v(QStringLiteral("Method")) >= 3)
            report("quest.method", QStringLiteral("Method"),
                   msgf("Quest %1 has `Method` = %2, expected values are 0, 1 or 2.", q, v(QStringLiteral("Method"))));
        if (v(QStringLiteral("SpecialFlags")) > kMaxSpecialFlags)
            report("quest.special_flags", QStringLiteral("SpecialFlags"),
                   msgf("Quest %1 has `SpecialFlags` = %2 > max allowed value. Correct `SpecialFlags` to value <= %3",
                        q, v(QStringLiteral("SpecialFlags")), kMaxSpecialFlags));
        const qint64 src = v(QStringLiteral("SrcItemId")), srcCount = v(QStringLiteral("SrcItemCount"));
        // If SrcItemId is set, the item must exist. Only when it exists is a zero count reported,
        // so a missing item hides the count message. A positive count without an item is reported
        // as useless.
        if (src) {
            if (!items.contains(src))
                report("quest.item_missing", QStringLiteral("SrcItemId"),
                       msgf("Quest %1 has `SrcItemId` = %2 but item with entry %3 does not exist, quest can't be done.",
                            q, src, src));
            else if (srcCount == 0)
                report(
                    "quest.item_count", QStringLiteral("SrcItemCount"),
                    msgf("Quest %1 has `SrcItemId` = %2 but `SrcItemCount` = 0, set to 1 but need fix in DB.", q, src));
        } else if (srcCount > 0) {
            report("quest.item_count", QStringLiteral("SrcItemCount"),
                   msgf("Quest %1 has `SrcItemId` = 0 but `SrcItemCount` = %2, useless value.", q, srcCount));
        }
        // Six required-item slots. Unlike SrcItemId, a slot can get both the zero-count and the
        // missing-item report.
        for (int j = 1; j <= 6; ++j) {
            const QString idCol = QStringLiteral("ReqItemId%1").arg(j),
                          countCol = QStringLiteral("ReqItemCount%1").arg(j);
            const qint64 id = v(idCol), count = v(countCol);
            if (id) {
                if (count == 0)
                    report("quest.item_count", countCol,
                           msgf("Quest %1 has `ReqItemId%2` = %3 but `ReqItemCount%4` = 0, quest can't be done.", q, j,
                                id, j));
                if (!items.contains(id))
                    report("quest.item_missing", idCol,
                           msgf("Quest %1 has `ReqItemId%2` = %3 but item with entry %4 does not exist, quest can't be "
                                "done.",
                                q, j, id, id));
            } else if (count > 0) {
                report("quest.item_count", countCol,
                       msgf("Quest %1 has `ReqItemId%2` = 0 but `ReqItemCount%3` = %4, quest can't be done.", q, j, j,
                            count));
            }
        }
        // Four source-item slots. Here a zero count next to a set id is not reported; only a
        // missing item or an orphan count is.
        for (int j = 1; j <= 4; ++j) {
            const QString idCol = QStringLiteral("ReqSourceId%1").arg(j),
                          countCol = QStringLiteral("ReqSourceCount%1").arg(j);
            const qint64 id = v(idCol), count = v(countCol);
            if (id && !items.contains(id))
                report(
                    "quest.item_missing", idCol,
                    msgf(
                        "Quest %1 has `ReqSourceId%2` = %3 but item with entry %4 does not exist, quest can't be done.",
                        q, j, id, id));
            else if (!id && count > 0)
                report("quest.item_count", countCol,
                       msgf("Quest %1 has `ReqSourceId%2` = 0 but `ReqSourceCount%3` = %4.", q, j, j, count));
        }
        for (int j = 1; j <= 4; ++j) {
            const QString idCol = QStringLiteral("ReqCreatureOrGOId%1").arg(j),
                          countCol = QStringLiteral("ReqCreatureOrGOCount%1").arg(j);
            const qint64 id = v(idCol), count = v(countCol);
            // The sign selects the table. A negative id names a game object, so -1234 checks
            // gameobject 1234; a positive id names a creature. The else-if chain gives at most one
            // report per slot, and a zero count is reported only when the target exists.
            if (id < 0 && !objects.contains(-id))
                report("quest.objective_missing", idCol,
                       msgf("Quest %1 has `ReqCreatureOrGOId%2` = %3 but gameobject %4 does not exist, quest can't be "
                            "done.",
                            q, j, id, -id));
            else if (id > 0 && !creatures.contains(id))
                report("quest.objective_missing", idCol,
                       msgf("Quest %1 has `ReqCreatureOrGOId%2` = %3 but creature with entry %4 does not exist, quest "
                            "can't be done.",
                            q, j, id, id));
            else if (id && count == 0)
                report("quest.objective_count", countCol,
                       msgf("Quest %1 has `ReqCreatureOrGOId%2` = %3 but `ReqCreatureOrGOCount%4` = 0, quest can't be "
                            "done.",
                            q, j, id, j));
            else if (!id && count > 0)
                report(
                    "quest.objective_count", countCol,
                    msgf("Quest %1 has `ReqCreatureOrGOId%2` = 0 but `ReqCreatureOrGOCount%3` = %4.", q, j, j, count));
        }
        // Six choice-reward slots; the missing-item and zero-count reports can both fire for one
        // slot.
        for (int j = 1; j <= 6; ++j) {
            const QString idCol = QStringLiteral("RewChoiceItemId%1").arg(j),
                          countCol = QStringLiteral("RewChoiceItemCount%1").arg(j);
            const qint64 id = v(idCol), count = v(countCol);
            if (id) {
                if (!items.contains(id))
                    report("quest.reward_missing", idCol,
                           msgf("Quest %1 has `RewChoiceItemId%2` = %3 but item with entry %4 does not exist, quest "
                                "will not reward this item.",
                                q, j, id, id));
                if (count == 0)
                    report("quest.reward_count", countCol,
                           msgf("Quest %1 has `RewChoiceItemId%2` = %3 but `RewChoiceItemCount%4` = 0, quest can't be "
                                "done.",
                                q, j, id, j));
            } else if (count > 0) {
                report("quest.reward_count", countCol,
                       msgf("Quest %1 has `RewChoiceItemId%2` = 0 but `RewChoiceItemCount%3` = %4.", q, j, j, count));
            }
        }
        // Four fixed-reward slots, checked the same way as the choice rewards.
        for (int j = 1; j <= 4; ++j) {
            const QString idCol = QStringLiteral("RewItemId%1").arg(j),
                          countCol = QStringLiteral("RewItemCount%1").arg(j);
            const qint64 id = v(idCol), count = v(countCol);
            if (id) {
                if (!items.contains(id))
                    report("quest.reward_missing", idCol,
                           msgf("Quest %1 has `RewItemId%2` = %3 but item with entry %4 does not exist, quest will not "
                                "reward this item.",
                                q, j, id, id));
                if (count == 0)
                    report("quest.reward_count", countCol,
                           msgf("Quest %1 has `RewItemId%2` = %3 but `RewItemCount%4` = 0, quest will not reward this "
                                "item.",
                                q, j, id, j));
            } else if (count > 0) {
                report("quest.reward_count", countCol,
                       msgf("Quest %1 has `RewItemId%2` = 0 but `RewItemCount%3` = %4.", q, j, j, count));
            }
        }
        // Spell columns are checked only when the rule is active, and only for positive values.
        // SrcSpell gets its own message because the quest cannot be done without it.
        if (spells)
            for (const char* name : {"SrcSpell", "RewSpell", "RewSpellCast"}) {
                const QString column = QLatin1String(name);
                const qint64 spell = v(column);
                if (spell > 0 && !c.dbc.contains(QStringLiteral("Spell"), spell))
                    report("quest.spell", column,
                           column == QLatin1String("SrcSpell")
                               ? msgf("Quest %1 has `SrcSpell` = %2 but spell %3 doesn't exist, quest can't be done.",
                                      q, spell, spell)
                               : msgf("Quest %1 has `%2` = %3 but spell %4 does not exist, quest will not have a spell "
                                      "reward.",
                                      q, column, spell, spell));
            }
        // NextQuestInChain is looked up as stored, without taking its absolute value.
        const qint64 next = v(QStringLiteral("NextQuestInChain"));
        if (next && !quests.contains(next))
            report("quest.chain_missing", QStringLiteral("NextQuestInChain"),
                   msgf("Quest %1 has `NextQuestInChain` = %2 but quest %3 does not exist, quest chain will not work.",
                        q, next, next));
        const qint64 prev = v(QStringLiteral("PrevQuestId"));
        // PrevQuestId and NextQuestId may be negative; the absolute value is looked up, so -200
        // checks quest 200.
        if (prev && !quests.contains(std::abs(prev)))
            report("quest.chain_missing", QStringLiteral("PrevQuestId"),
                   msgf("Quest %1 has PrevQuestId %2, but no such quest", q, prev));
        const qint64 nextQuest = v(QStringLiteral("NextQuestId"));
        if (nextQuest && !quests.contains(std::abs(nextQuest)))
            report("quest.chain_missing", QStringLiteral("NextQuestId"),
                   msgf("Quest %1 has NextQuestId %2, but no such quest", q, nextQuest));
    }

    // ObjectMgr::LoadQuestRelationsHelper, then LoadCreatureQuestRelations and its three siblings
    const Table& ct = c.w.table(QStringLiteral("creature_template"));
    // Entry-to-npcflag map of creature_template, used to test the holders in the creature relation
    // tables.
    QHash<qint64, qint64> npcflag;
    const int cNpcFlag = ct.col(QStringLiteral("npcflag"));
    for (size_t r = 0; r < ct.rows(); ++r) {
        c.tick();
        npcflag.insert(ct.num(r, 0), ct.num(r, cNpcFlag));
    }
    const Table& gt = c.w.table(QStringLiteral("gameobject_template"));
    // Entry-to-type map of gameobject_template, used to test the holders in the gameobject
    // relation tables.
    QHash<qint64, qint64> goType;
    const int cGoType = gt.col(QStringLiteral("type"));
    for (size_t r = 0; r < gt.rows(); ++r) {
        c.tick();
        goType.insert(gt.num(r, 0), gt.num(r, cGoType));
    }
    // Each relation table holds the holder id in column 0 and the quest in column 1.
    for (const char* name : {"creature_questrelation", "creature_involvedrelation", "gameobject_questrelation",
                             "gameobject_involvedrelation"}) {
        const Table& rel = c.w.table(QLatin1String(name));
        // The table name's prefix decides whether the holder is a creature or a game object.
        const bool creature = QLatin1String(name).startsWith(QLatin1String("creature"));
        for (size_t r = 0; r < rel.rows(); ++r) {
            c.tick();
            const qint64 id = rel.num(r, 0), quest = rel.num(r, 1);
            const QString key = keyText("id", id, "quest", quest);
            // A relation to a missing quest is reported once, and the holder checks are skipped
            // for that row.
            if (!quests.contains(quest)) {
                c.report("quest.relation_quest", rel.name(), key, QStringLiteral("quest"),
                         msgf("Table `%1: Quest %2 listed for entry %3 does not exist.", rel.name(), quest, id),
                         "quest", quest);
                continue;
            }
            // A missing creature is reported with the quest as subject. An existing creature
            // without the quest-giver bit is reported with the creature as subject.
            if (creature) {
                const auto f = npcflag.constFind(id);
                if (f == npcflag.constEnd())
                    c.report("quest.relation_holder", rel.name(), key, QStringLiteral("id"),
                             msgf("Table `%1` have data for not existed creature entry (%2) and existed quest %3",
                                  rel.name(), id, quest),
                             "quest", quest);
                else if (!(*f & kNpcFlagQuestGiver))
                    c.report("quest.relation_flag", rel.name(), key, QStringLiteral("id"),
                             msgf("Table `%1` has creature entry (%2) for quest %3, but npcflag does not include "
                                  "UNIT_NPC_FLAG_QUESTGIVER",
                                  rel.name(), id, quest),
                             "creature", id);
            } else {
                // A missing game object is reported with the quest as subject. An existing one
                // whose type is not the quest-giver type is reported with the game object as
                // subject.
                const auto type = goType.constFind(id);
                if (type == goType.constEnd())
                    c.report("quest.relation_holder", rel.name(), key, QStringLiteral("id"),
                             msgf("Table `%1` have data for not existed gameobject entry (%2) and existed quest %3",
                                  rel.name(), id, quest),
                             "quest", quest);
                else if (*type != kGoTypeQuestGiver)
                    c.report("quest.relation_flag", rel.name(), key, QStringLiteral("id"),
                             msgf("Table `%1` have data gameobject entry (%2) for quest %3, but GO is not "
                                  "GAMEOBJECT_TYPE_QUESTGIVER",
                                  rel.name(), id, quest),
                             "gameobject", id);
            }
        }
    }
}

} // namespace orv::checks
