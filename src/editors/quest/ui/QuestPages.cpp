/*
 * Declares the quest's two record pages and its locale page as data, as page columns of groups of
 * field definitions, which the page builder turns into widgets. The small helpers below stamp out
 * the repeated patterns: a side-button edit labelled by its column, the same with a picker,
 * numbered id/count pairs and numbered runs of picked edits. Quest columns use the "edqt" name
 * prefix and locale columns "edlq", so the field names double as the object names the editor later
 * looks up. The two hint functions are shared by a signed edit and its pair of radio buttons.
 */
#include "editors/quest/ui/QuestPages.h"

namespace orv::quest {

using namespace orv::editors;

namespace {

using K = lookup::PickerKind;

// An edit with a side button, labelled by its column (SetLabelsFromNames labels plain edits
// only, so the designed caption is the column). The key fields' buttons load a quest.
FieldDef side(const QString& name, const QString& hint = QString())
{
    // The label drops the four-letter prefix: "edqtPrevQuestId" is labelled "PrevQuestId".
    return sideEdit(name, name.mid(4), hint);
}

// The same with the picker its side button opens.
FieldDef side(const QString& name, K picker, const QString& hint = QString())
{
    // Wraps the side edit so that its button opens `picker`.
    return picked(side(name, hint), picker);
}

// name1, count1, name2, count2, ...: an id editor with its picker beside its count.
QList<FieldDef> pairs(const QString& idPrefix, K picker, const QString& countPrefix, int n)
{
    // pairs("edqtReqItemId", Item, "edqtReqItemCount", 6) gives 12 fields in the order ReqItemId1,
    // ReqItemCount1, …, ReqItemId6, ReqItemCount6, with only the ids picked.
    QList<FieldDef> out;
    for (int i = 1; i <= n; ++i)
        out << side(idPrefix + QString::number(i), picker) << edit(countPrefix + QString::number(i));
    return out;
}

QList<FieldDef> sides(const QString& prefix, K picker, int first, int last)
{
    // Both bounds are inclusive, so sides(p, k, 1, 4) gives four editors; when first exceeds last
    // the list is empty.
    QList<FieldDef> out;
    for (int i = first; i <= last; ++i)
        out << side(prefix + QString::number(i), picker);
    return out;
}

} // namespace

QString zoneOrSortHint()
{
    // Used as the hint of both edqtZoneOrSort and its QuestSort/ZoneID radio pair.
    return QStringLiteral("if value>0 then Zone IDs are taken from AreaTable.dbc\n"
                          "if value<0 then IDs for QuestSort.dbc which contains information about quest sorting ");
}

QString skillOrClassHint()
{
    // Used by edqtSkillOrClass and its Skill/Class radio pair.
    return QStringLiteral("if value>0 then Skill\nif value<0 then Class");
}

PageDef questPart1Page()
{
    // Four of the six keys are side edits, the ones whose buttons QuestEditor hooks to load a
    // quest; ExclusiveGroup and RewXPId stay plain edits.
    const GroupDef keys = group(QStringLiteral("gbqtKeys"), QStringLiteral("Keys"), 3,
                                {side(QStringLiteral("edqtEntry")), side(QStringLiteral("edqtPrevQuestId")),
                                 side(QStringLiteral("edqtNextQuestId")), edit(QStringLiteral("edqtExclusiveGroup")),
                                 side(QStringLiteral("edqtNextQuestInChain")), edit(QStringLiteral("edqtRewXPId"))});
    // Level spin boxes run from 0 to 255; the radio pairs are the buttons the sign rule in
    // QuestEditor sets from the sign of the edit above each pair.
    const GroupDef sorting =
        group(QStringLiteral("gbQuestSorting"), QStringLiteral("Zone, Sort, Level"), 2,
              {upDown(QStringLiteral("edqtQuestLevel"), 0, 255), upDown(QStringLiteral("edqtMinLevel"), 0, 255),
               side(QStringLiteral("edqtZoneOrSort"), K::QuestZoneOrSort, zoneOrSortHint()),
               radios({{QStringLiteral("rbqtQuestSort"), QStringLiteral("QuestSort")},
                       {QStringLiteral("rbqtZoneID"), QStringLiteral("ZoneID"), true}},
                      zoneOrSortHint()),
               side(QStringLiteral("edqtSkillOrClass"), K::SkillOrClass, skillOrClassHint()),
               radios({{QStringLiteral("rbqtSkill"), QStringLiteral("Skill"), true},
                       {QStringLiteral("rbqtClass"), QStringLiteral("Class")}},
                      skillOrClassHint())});
    // Type and QuestFlags open their own pickers; LimitTime is a plain number.
    const GroupDef flags = group(QStringLiteral("gbFlags"), QStringLiteral("Flags"), 3,
                                 {edit(QStringLiteral("edqtLimitTime")), side(QStringLiteral("edqtType"), K::QuestType),
                                  side(QStringLiteral("edqtQuestFlags"), K::QuestFlags)});
    // In a two-column group each reputation faction sits beside its value, and races beside the
    // skill value.
    const GroupDef begin = group(
        QStringLiteral("gbRequirementsBegin"), QStringLiteral("Requirements to begin quest"), 2,
        {side(QStringLiteral("edqtRequiredRaces"), K::Races), edit(QStringLiteral("edqtRequiredSkillValue")),
         side(QStringLiteral("edqtRequiredMinRepFaction"), K::Faction), edit(QStringLiteral("edqtRequiredMinRepValue")),
         side(QStringLiteral("edqtRequiredMaxRepFaction"), K::Faction),
         edit(QStringLiteral("edqtRequiredMaxRepValue"))});
    // Three columns: the source item, its count and the source spell.
    const GroupDef source =
        group(QStringLiteral("gbSource"), QStringLiteral("Source for quest"), 3,
              {side(QStringLiteral("edqtSrcItemId"), K::Item), edit(QStringLiteral("edqtsrcItemCount")),
               side(QStringLiteral("edqtSrcSpell"), K::Spell)});
    // The title spans the row, then five memos; numbered(...) adds edqtObjectiveText1 to
    // edqtObjectiveText4 ahead of the completed text, which also spans.
    const GroupDef description =
        group(QStringLiteral("gbDescription"), QStringLiteral("Description of quest"), 2,
              QList<FieldDef>{spanned(edit(QStringLiteral("edqtTitle")), 0),
                              memo(QStringLiteral("edqtDetails"), QStringLiteral("Details"), 5),
                              memo(QStringLiteral("edqtObjectives"), QStringLiteral("Objectives"), 3),
                              memo(QStringLiteral("edqtOfferRewardText"), QStringLiteral("OfferRewardText"), 3),
                              memo(QStringLiteral("edqtRequestItemsText"), QStringLiteral("RequestItemsText"), 3),
                              memo(QStringLiteral("edqtEndText"), QStringLiteral("EndText"), 2)}
                  + numbered(FieldKind::Edit, QStringLiteral("edqtObjectiveText"), 1, 4)
                  + QList<FieldDef>{spanned(edit(QStringLiteral("edqtCompletedText")), 0)},
              1);
    // Two page columns: the five small groups in the first and the description alone in the
    // second.
    return PageDef{{PageColumn{{keys, sorting, flags, begin, source}, 2}, PageColumn{{description}, 3}}};
}

PageDef questPart2Page()
{
    // The sources also carry ReqSourceRef (the ReqItemId slot they count for): without an
    // editor a REPLACE or DELETE/INSERT script would reset it to its default.
    QList<FieldDef> sources;
    // Four sources of three fields each give 12 editors, SourceId1, SourceCount1, SourceRef1 and
    // so on.
    for (int i = 1; i <= 4; ++i)
        sources << side(QStringLiteral("edqtReqSourceId%1").arg(i), K::Item)
                << edit(QStringLiteral("edqtReqSourceCount%1").arg(i))
                << edit(QStringLiteral("edqtReqSourceRef%1").arg(i));
    // In six columns the 12 item fields and 12 source fields fill four rows exactly; the 8
    // creature-or-GO fields then leave a partial row before the break that starts the spell casts,
    // followed by the reputation objective.
    const GroupDef end =
        group(QStringLiteral("gbRequirementsEnd"), QStringLiteral("Requirements for finish quest"), 6,
              pairs(QStringLiteral("edqtReqItemId"), K::Item, QStringLiteral("edqtReqItemCount"), 6) + sources
                  + pairs(QStringLiteral("edqtReqCreatureOrGOId"), K::CreatureOrGO,
                          QStringLiteral("edqtReqCreatureOrGOCount"), 4)
                  + QList<FieldDef>{rowBreak()} + sides(QStringLiteral("edqtReqSpellCast"), K::Spell, 1, 4)
                  + QList<FieldDef>{side(QStringLiteral("edqtRepObjectiveFaction"), K::Faction),
                                    edit(QStringLiteral("edqtRepObjectiveValue"))});
    // One reputation reward per row: faction, value, value id.
    QList<FieldDef> reputation;
    // Five rewards of three fields each; the break after each keeps them to one per row in a
    // four-column group.
    for (int i = 1; i <= 5; ++i)
        reputation << side(QStringLiteral("edqtRewRepFaction%1").arg(i), K::Faction)
                   << edit(QStringLiteral("edqtRewRepValue%1").arg(i))
                   << edit(QStringLiteral("edqtRewRepValueId%1").arg(i)) << rowBreak();
    // Six choice pairs (12 fields), four reward pairs (8 fields), the five reputation rows, then
    // money, spells, mail and honor.
    const GroupDef rewards = group(
        QStringLiteral("gbRewards"), QStringLiteral("Rewards for quest"), 4,
        pairs(QStringLiteral("edqtRewChoiceItemId"), K::Item, QStringLiteral("edqtRewChoiceItemCount"), 6)
            + pairs(QStringLiteral("edqtRewItemId"), K::Item, QStringLiteral("edqtRewItemCount"), 4) + reputation
            + QList<FieldDef>{
                edit(QStringLiteral("edqtRewOrReqMoney")), edit(QStringLiteral("edqtRewMoneyMaxLevel")),
                side(QStringLiteral("edqtRewSpell"), K::Spell), side(QStringLiteral("edqtRewSpellCast"), K::Spell),
                edit(QStringLiteral("edqtRewMailTemplateId")), edit(QStringLiteral("edqtRewMailDelaySecs")),
                edit(QStringLiteral("edqtRewHonorAddition")), edit(QStringLiteral("edqtRewHonorMultiplier"))});
    QList<FieldDef> emotes;
    // Four details emotes, each with its delay, then the incomplete and complete emotes before a
    // break.
    for (int i = 1; i <= 4; ++i)
        emotes << side(QStringLiteral("edqtDetailsEmote%1").arg(i), K::Emote)
               << edit(QStringLiteral("edqtDetailsEmoteDelay%1").arg(i));
    emotes << side(QStringLiteral("edqtIncompleteEmote"), K::Emote)
           << side(QStringLiteral("edqtCompleteEmote"), K::Emote);
    emotes << rowBreak();
    // The offer-reward emotes follow the same emote/delay pattern.
    for (int i = 1; i <= 4; ++i)
        emotes << side(QStringLiteral("edqtOfferRewardEmote%1").arg(i), K::Emote)
               << edit(QStringLiteral("edqtOfferRewardEmoteDelay%1").arg(i));
    // StartScript and CompleteScript are the ids that the start- and complete-script tabs' hints
    // tell the user to match.
    emotes << side(QStringLiteral("edqtPointMapId"), K::Map) << edit(QStringLiteral("edqtPointX"))
           << edit(QStringLiteral("edqtPointY")) << edit(QStringLiteral("edqtPointOpt"))
           << edit(QStringLiteral("edqtStartScript")) << edit(QStringLiteral("edqtCompleteScript"));
    const GroupDef other = group(QStringLiteral("gbOther"), QStringLiteral("Emotions"), 4, emotes);
    const GroupDef trigger =
        group(QStringLiteral("gbAreatrigger"), QStringLiteral("Other"), 4,
              {picked(sideEdit(QStringLiteral("edqtAreatrigger"), QStringLiteral("Areatrigger")), K::AreaTrigger),
               side(QStringLiteral("edqtSpecialFlags"), K::SpecialFlags), edit(QStringLiteral("edqtCharTitleId")),
               edit(QStringLiteral("edqtSuggestedPlayers")), edit(QStringLiteral("edqtMethod")),
               edit(QStringLiteral("edqtPlayersSlain")), edit(QStringLiteral("edqtBonusTalents"))});
    // Two page columns: requirements and emotions in the first, rewards and the remaining fields
    // in the second.
    return PageDef{{PageColumn{{end, other}, 3}, PageColumn{{rewards, trigger}, 2}}};
}

PageDef questLocalesPage()
{
    // Locale fields carry explicit labels; the "edlq" prefix is what QuestEditor's edit scope adds
    // to the watched editors, and the button is connected in buildLocalesTab.
    const GroupDef locales =
        group(QStringLiteral("gbLocalesQuest"), QStringLiteral("Locales"), 2,
              {spanned(edit(QStringLiteral("edlqTitle"), QStringLiteral("Title")), 0),
               memo(QStringLiteral("edlqDetails"), QStringLiteral("Detail"), 5, QStringLiteral("l2Detail")),
               memo(QStringLiteral("edlqObjectives"), QStringLiteral("Objectives"), 3, QStringLiteral("l2Objectives")),
               memo(QStringLiteral("edlqOfferRewardText"), QStringLiteral("OfferRewardText"), 3,
                    QStringLiteral("l2OfferRewardText")),
               memo(QStringLiteral("edlqRequestItemsText"), QStringLiteral("RequestItemsText"), 3,
                    QStringLiteral("l2RequestItemsText")),
               memo(QStringLiteral("edlqEndText"), QStringLiteral("EndText"), 2, QStringLiteral("l2EndText")),
               edit(QStringLiteral("edlqObjectiveText1"), QStringLiteral("ObjectiveText1")),
               edit(QStringLiteral("edlqObjectiveText2"), QStringLiteral("ObjectiveText2")),
               edit(QStringLiteral("edlqObjectiveText3"), QStringLiteral("ObjectiveText3")),
               edit(QStringLiteral("edlqObjectiveText4"), QStringLiteral("ObjectiveText4")),
               edit(QStringLiteral("edlqCompletedText"), QStringLiteral("CompletedText")),
               button(QStringLiteral("btlqShowFullLocalesScript"), QStringLiteral("Show Full Locales Script"))},
              1);
    return PageDef{{PageColumn{{locales}, 1}}};
}

} // namespace orv::quest
