-- Reference checks for a world filled by orvane-worldgen. Run against the
-- world database (default name `mangos`; the characters database is named
-- `characters`). Every row reports a kind of dangling reference and how many
-- there are; a consistent world gives 0 everywhere.
SELECT check_name, dangling FROM (
SELECT 'creature_questrelation.id' AS check_name, COUNT(*) AS dangling FROM creature_questrelation r LEFT JOIN creature_template t ON t.entry = r.id WHERE t.entry IS NULL
UNION ALL SELECT 'creature_questrelation.quest', COUNT(*) FROM creature_questrelation r LEFT JOIN quest_template q ON q.entry = r.quest WHERE q.entry IS NULL
UNION ALL SELECT 'creature_involvedrelation.id', COUNT(*) FROM creature_involvedrelation r LEFT JOIN creature_template t ON t.entry = r.id WHERE t.entry IS NULL
UNION ALL SELECT 'creature_involvedrelation.quest', COUNT(*) FROM creature_involvedrelation r LEFT JOIN quest_template q ON q.entry = r.quest WHERE q.entry IS NULL
UNION ALL SELECT 'gameobject_questrelation.id', COUNT(*) FROM gameobject_questrelation r LEFT JOIN gameobject_template t ON t.entry = r.id WHERE t.entry IS NULL
UNION ALL SELECT 'gameobject_questrelation.quest', COUNT(*) FROM gameobject_questrelation r LEFT JOIN quest_template q ON q.entry = r.quest WHERE q.entry IS NULL
UNION ALL SELECT 'gameobject_involvedrelation.id', COUNT(*) FROM gameobject_involvedrelation r LEFT JOIN gameobject_template t ON t.entry = r.id WHERE t.entry IS NULL
UNION ALL SELECT 'gameobject_involvedrelation.quest', COUNT(*) FROM gameobject_involvedrelation r LEFT JOIN quest_template q ON q.entry = r.quest WHERE q.entry IS NULL
UNION ALL SELECT 'areatrigger_involvedrelation.quest', COUNT(*) FROM areatrigger_involvedrelation r LEFT JOIN quest_template q ON q.entry = r.quest WHERE q.entry IS NULL
UNION ALL SELECT 'quest giver creature unspawned', COUNT(*) FROM creature_questrelation r LEFT JOIN creature c ON c.id = r.id WHERE c.guid IS NULL
UNION ALL SELECT 'quest giver creature without npcflag 2', COUNT(*) FROM creature_questrelation r JOIN creature_template t ON t.entry = r.id WHERE (t.npcflag & 2) = 0
UNION ALL SELECT 'quest without giver', COUNT(*) FROM quest_template q WHERE NOT EXISTS (SELECT 1 FROM creature_questrelation r WHERE r.quest = q.entry) AND NOT EXISTS (SELECT 1 FROM gameobject_questrelation r WHERE r.quest = q.entry) AND NOT EXISTS (SELECT 1 FROM item_template i WHERE i.startquest = q.entry)
UNION ALL SELECT 'quest without taker', COUNT(*) FROM quest_template q WHERE NOT EXISTS (SELECT 1 FROM creature_involvedrelation r WHERE r.quest = q.entry) AND NOT EXISTS (SELECT 1 FROM gameobject_involvedrelation r WHERE r.quest = q.entry)
UNION ALL SELECT 'item_template.startquest', COUNT(*) FROM item_template i LEFT JOIN quest_template q ON q.entry = i.startquest WHERE i.startquest > 0 AND q.entry IS NULL AND i.entry >= 50000 -- the schema's sample items start quests of another data set
UNION ALL SELECT 'quest_template.StartScript', COUNT(*) FROM quest_template q WHERE q.StartScript > 0 AND NOT EXISTS (SELECT 1 FROM quest_start_scripts s WHERE s.id = q.StartScript)
UNION ALL SELECT 'quest_template.CompleteScript', COUNT(*) FROM quest_template q WHERE q.CompleteScript > 0 AND NOT EXISTS (SELECT 1 FROM quest_end_scripts s WHERE s.id = q.CompleteScript)
UNION ALL SELECT 'quest_start_scripts.id', COUNT(*) FROM quest_start_scripts s WHERE NOT EXISTS (SELECT 1 FROM quest_template q WHERE q.StartScript = s.id)
UNION ALL SELECT 'quest_end_scripts.id', COUNT(*) FROM quest_end_scripts s WHERE NOT EXISTS (SELECT 1 FROM quest_template q WHERE q.CompleteScript = s.id)
UNION ALL SELECT 'locales_quest.entry', COUNT(*) FROM locales_quest l LEFT JOIN quest_template q ON q.entry = l.entry WHERE q.entry IS NULL
UNION ALL SELECT 'quest item references', COUNT(*) FROM quest_template q JOIN (
      SELECT entry, ReqItemId1 AS item FROM quest_template UNION ALL SELECT entry, ReqItemId2 FROM quest_template
      UNION ALL SELECT entry, ReqItemId3 FROM quest_template UNION ALL SELECT entry, ReqItemId4 FROM quest_template
      UNION ALL SELECT entry, ReqSourceId1 FROM quest_template UNION ALL SELECT entry, SrcItemId FROM quest_template
      UNION ALL SELECT entry, RewChoiceItemId1 FROM quest_template UNION ALL SELECT entry, RewChoiceItemId2 FROM quest_template
      UNION ALL SELECT entry, RewChoiceItemId3 FROM quest_template UNION ALL SELECT entry, RewChoiceItemId4 FROM quest_template
      UNION ALL SELECT entry, RewItemId1 FROM quest_template) r ON r.entry = q.entry
    LEFT JOIN item_template i ON i.entry = r.item WHERE r.item > 0 AND i.entry IS NULL
UNION ALL SELECT 'quest creature/gameobject objectives', COUNT(*) FROM (
      SELECT ReqCreatureOrGOId1 AS id FROM quest_template UNION ALL SELECT ReqCreatureOrGOId2 FROM quest_template
      UNION ALL SELECT ReqCreatureOrGOId3 FROM quest_template UNION ALL SELECT ReqCreatureOrGOId4 FROM quest_template) r
    WHERE (r.id > 0 AND NOT EXISTS (SELECT 1 FROM creature c WHERE c.id = r.id))
       OR (r.id < 0 AND NOT EXISTS (SELECT 1 FROM gameobject g WHERE g.id = -r.id))
UNION ALL SELECT 'quest required item not obtainable', COUNT(*) FROM quest_template q WHERE q.ReqItemId1 > 0
    AND NOT EXISTS (SELECT 1 FROM creature_loot_template l JOIN creature c ON c.id = l.entry WHERE l.item = q.ReqItemId1)
    AND NOT EXISTS (SELECT 1 FROM gameobject_loot_template l JOIN gameobject g ON g.id = l.entry WHERE l.item = q.ReqItemId1)
UNION ALL SELECT 'quest chain links', COUNT(*) FROM quest_template q
    WHERE (q.PrevQuestId <> 0 AND NOT EXISTS (SELECT 1 FROM quest_template p WHERE p.entry = ABS(q.PrevQuestId)))
       OR (q.NextQuestId <> 0 AND NOT EXISTS (SELECT 1 FROM quest_template p WHERE p.entry = ABS(q.NextQuestId)))
       OR (q.NextQuestInChain <> 0 AND NOT EXISTS (SELECT 1 FROM quest_template p WHERE p.entry = q.NextQuestInChain))
UNION ALL SELECT 'creature.id', COUNT(*) FROM creature c LEFT JOIN creature_template t ON t.entry = c.id WHERE t.entry IS NULL
UNION ALL SELECT 'creature.equipment_id', COUNT(*) FROM creature c WHERE c.equipment_id > 0 AND NOT EXISTS (SELECT 1 FROM creature_equip_template e WHERE e.entry = c.equipment_id)
UNION ALL SELECT 'creature_addon.guid', COUNT(*) FROM creature_addon a LEFT JOIN creature c ON c.guid = a.guid WHERE c.guid IS NULL
UNION ALL SELECT 'creature_template_addon.entry', COUNT(*) FROM creature_template_addon a LEFT JOIN creature_template t ON t.entry = a.entry WHERE t.entry IS NULL
UNION ALL SELECT 'creature_template.equipment_id', COUNT(*) FROM creature_template t WHERE t.equipment_id > 0 AND NOT EXISTS (SELECT 1 FROM creature_equip_template e WHERE e.entry = t.equipment_id)
UNION ALL SELECT 'creature_equip_template items', COUNT(*) FROM creature_equip_template e
    WHERE (e.equipentry1 > 0 AND NOT EXISTS (SELECT 1 FROM item_template i WHERE i.entry = e.equipentry1))
       OR (e.equipentry2 > 0 AND NOT EXISTS (SELECT 1 FROM item_template i WHERE i.entry = e.equipentry2))
       OR (e.equipentry3 > 0 AND NOT EXISTS (SELECT 1 FROM item_template i WHERE i.entry = e.equipentry3))
UNION ALL SELECT 'creature_template models', COUNT(*) FROM creature_template t
    WHERE (t.modelid_A > 0 AND NOT EXISTS (SELECT 1 FROM creature_model_info m WHERE m.modelid = t.modelid_A))
       OR (t.modelid_H > 0 AND NOT EXISTS (SELECT 1 FROM creature_model_info m WHERE m.modelid = t.modelid_H))
UNION ALL SELECT 'creature_model_info.modelid_other_gender', COUNT(*) FROM creature_model_info m WHERE m.modelid_other_gender > 0 AND NOT EXISTS (SELECT 1 FROM creature_model_info o WHERE o.modelid = m.modelid_other_gender)
UNION ALL SELECT 'creature_template.lootid', COUNT(*) FROM creature_template t WHERE t.lootid > 0 AND NOT EXISTS (SELECT 1 FROM creature_loot_template l WHERE l.entry = t.lootid)
UNION ALL SELECT 'creature_template.pickpocketloot', COUNT(*) FROM creature_template t WHERE t.pickpocketloot > 0 AND NOT EXISTS (SELECT 1 FROM pickpocketing_loot_template l WHERE l.entry = t.pickpocketloot)
UNION ALL SELECT 'creature_template.skinloot', COUNT(*) FROM creature_template t WHERE t.skinloot > 0 AND NOT EXISTS (SELECT 1 FROM skinning_loot_template l WHERE l.entry = t.skinloot)
UNION ALL SELECT 'creature_template.difficulty/killcredit', COUNT(*) FROM creature_template t
    WHERE (t.difficulty_entry_1 > 0 AND NOT EXISTS (SELECT 1 FROM creature_template o WHERE o.entry = t.difficulty_entry_1))
       OR (t.KillCredit1 > 0 AND NOT EXISTS (SELECT 1 FROM creature_template o WHERE o.entry = t.KillCredit1))
UNION ALL SELECT 'loot item references', COUNT(*) FROM (
      SELECT item, mincountOrRef FROM creature_loot_template UNION ALL SELECT item, mincountOrRef FROM pickpocketing_loot_template
      UNION ALL SELECT item, mincountOrRef FROM skinning_loot_template UNION ALL SELECT item, mincountOrRef FROM gameobject_loot_template
      UNION ALL SELECT item, mincountOrRef FROM item_loot_template UNION ALL SELECT item, mincountOrRef FROM disenchant_loot_template
      UNION ALL SELECT item, mincountOrRef FROM prospecting_loot_template UNION ALL SELECT item, mincountOrRef FROM milling_loot_template
      UNION ALL SELECT item, mincountOrRef FROM reference_loot_template UNION ALL SELECT item, mincountOrRef FROM fishing_loot_template) l
    WHERE (l.mincountOrRef > 0 AND NOT EXISTS (SELECT 1 FROM item_template i WHERE i.entry = l.item))
       OR (l.mincountOrRef < 0 AND NOT EXISTS (SELECT 1 FROM reference_loot_template r WHERE r.entry = -l.mincountOrRef))
UNION ALL SELECT 'npc_vendor', COUNT(*) FROM npc_vendor v WHERE NOT EXISTS (SELECT 1 FROM creature_template t WHERE t.entry = v.entry) OR NOT EXISTS (SELECT 1 FROM item_template i WHERE i.entry = v.item)
UNION ALL SELECT 'npc_trainer.entry', COUNT(*) FROM npc_trainer v LEFT JOIN creature_template t ON t.entry = v.entry WHERE t.entry IS NULL
UNION ALL SELECT 'creature_ai_scripts.creature_id', COUNT(*) FROM creature_ai_scripts s LEFT JOIN creature_template t ON t.entry = s.creature_id WHERE t.entry IS NULL OR t.AIName <> 'EventAI'
UNION ALL SELECT 'creature_ai_scripts texts', COUNT(*) FROM creature_ai_scripts s
    WHERE (s.action1_type = 1 AND NOT EXISTS (SELECT 1 FROM creature_ai_texts x WHERE x.entry = s.action1_param1))
       OR (s.action2_type = 1 AND NOT EXISTS (SELECT 1 FROM creature_ai_texts x WHERE x.entry = s.action2_param1))
UNION ALL SELECT 'creature_movement.id', COUNT(*) FROM creature_movement m LEFT JOIN creature c ON c.guid = m.id WHERE c.guid IS NULL OR c.MovementType <> 2
UNION ALL SELECT 'creature_movement.script_id', COUNT(*) FROM creature_movement m WHERE m.script_id > 0 AND NOT EXISTS (SELECT 1 FROM creature_movement_scripts s WHERE s.id = m.script_id)
UNION ALL SELECT 'creature_movement.textid1', COUNT(*) FROM creature_movement m WHERE m.textid1 <> 0 AND NOT EXISTS (SELECT 1 FROM db_script_string s WHERE s.entry = m.textid1)
UNION ALL SELECT 'script talk texts', COUNT(*) FROM (
      SELECT command, dataint FROM quest_start_scripts UNION ALL SELECT command, dataint FROM quest_end_scripts
      UNION ALL SELECT command, dataint FROM creature_movement_scripts UNION ALL SELECT command, dataint FROM gameobject_scripts) s
    WHERE s.command = 0 AND NOT EXISTS (SELECT 1 FROM db_script_string d WHERE d.entry = s.dataint)
UNION ALL SELECT 'npc_gossip', COUNT(*) FROM npc_gossip g WHERE NOT EXISTS (SELECT 1 FROM creature c WHERE c.guid = g.npc_guid) OR NOT EXISTS (SELECT 1 FROM npc_text t WHERE t.ID = g.textid)
UNION ALL SELECT 'locales_npc_text.entry', COUNT(*) FROM locales_npc_text l LEFT JOIN npc_text t ON t.ID = l.entry WHERE t.ID IS NULL
UNION ALL SELECT 'creature_onkill_reputation.creature_id', COUNT(*) FROM creature_onkill_reputation r LEFT JOIN creature_template t ON t.entry = r.creature_id WHERE t.entry IS NULL
UNION ALL SELECT 'locales_creature.entry', COUNT(*) FROM locales_creature l LEFT JOIN creature_template t ON t.entry = l.entry WHERE t.entry IS NULL
UNION ALL SELECT 'gameobject.id', COUNT(*) FROM gameobject g LEFT JOIN gameobject_template t ON t.entry = g.id WHERE t.entry IS NULL
UNION ALL SELECT 'gameobject loot ids', COUNT(*) FROM gameobject_template t WHERE t.type IN (3, 25) AND t.data1 > 0 AND NOT EXISTS (SELECT 1 FROM gameobject_loot_template l WHERE l.entry = t.data1)
UNION ALL SELECT 'gameobject text pages', COUNT(*) FROM gameobject_template t WHERE t.type = 9 AND t.data0 > 0 AND NOT EXISTS (SELECT 1 FROM page_text p WHERE p.entry = t.data0)
UNION ALL SELECT 'gameobject_scripts.id', COUNT(*) FROM gameobject_scripts s LEFT JOIN gameobject g ON g.guid = s.id WHERE g.guid IS NULL
UNION ALL SELECT 'locales_gameobject.entry', COUNT(*) FROM locales_gameobject l LEFT JOIN gameobject_template t ON t.entry = l.entry WHERE t.entry IS NULL
UNION ALL SELECT 'item_loot_template.entry', COUNT(*) FROM item_loot_template l LEFT JOIN item_template i ON i.entry = l.entry WHERE i.entry IS NULL
UNION ALL SELECT 'item_template.DisenchantID', COUNT(*) FROM item_template i WHERE i.DisenchantID > 0 AND NOT EXISTS (SELECT 1 FROM disenchant_loot_template l WHERE l.entry = i.DisenchantID)
UNION ALL SELECT 'prospecting/milling entry', COUNT(*) FROM (SELECT entry FROM prospecting_loot_template UNION ALL SELECT entry FROM milling_loot_template) l WHERE NOT EXISTS (SELECT 1 FROM item_template i WHERE i.entry = l.entry)
UNION ALL SELECT 'item random enchantments', COUNT(*) FROM item_template i
    WHERE (i.RandomProperty > 0 AND NOT EXISTS (SELECT 1 FROM item_enchantment_template e WHERE e.entry = i.RandomProperty))
       OR (i.RandomSuffix > 0 AND NOT EXISTS (SELECT 1 FROM item_enchantment_template e WHERE e.entry = i.RandomSuffix))
UNION ALL SELECT 'locales_item.entry', COUNT(*) FROM locales_item l LEFT JOIN item_template i ON i.entry = l.entry WHERE i.entry IS NULL
UNION ALL SELECT 'page references', COUNT(*) FROM (SELECT PageText AS page FROM item_template UNION ALL SELECT next_page FROM page_text) p WHERE p.page > 0 AND NOT EXISTS (SELECT 1 FROM page_text t WHERE t.entry = p.page)
UNION ALL SELECT 'game_event_creature', COUNT(*) FROM game_event_creature e WHERE NOT EXISTS (SELECT 1 FROM creature c WHERE c.guid = e.guid) OR NOT EXISTS (SELECT 1 FROM game_event g WHERE g.entry = ABS(e.event))
UNION ALL SELECT 'game_event_gameobject', COUNT(*) FROM game_event_gameobject e WHERE NOT EXISTS (SELECT 1 FROM gameobject c WHERE c.guid = e.guid) OR NOT EXISTS (SELECT 1 FROM game_event g WHERE g.entry = ABS(e.event))
UNION ALL SELECT 'character_inventory.guid', COUNT(*) FROM characters.character_inventory i LEFT JOIN characters.characters c ON c.guid = i.guid WHERE c.guid IS NULL
UNION ALL SELECT 'character_inventory.item', COUNT(*) FROM characters.character_inventory i LEFT JOIN characters.item_instance x ON x.guid = i.item WHERE x.guid IS NULL OR x.owner_guid <> i.guid
UNION ALL SELECT 'character_inventory.item_template', COUNT(*) FROM characters.character_inventory i LEFT JOIN item_template t ON t.entry = i.item_template WHERE t.entry IS NULL
UNION ALL SELECT 'character_inventory.bag', COUNT(*) FROM characters.character_inventory i WHERE i.bag > 0 AND NOT EXISTS (SELECT 1 FROM characters.character_inventory b WHERE b.item = i.bag AND b.guid = i.guid)
UNION ALL SELECT 'item_instance.owner_guid', COUNT(*) FROM characters.item_instance x LEFT JOIN characters.characters c ON c.guid = x.owner_guid WHERE c.guid IS NULL
UNION ALL SELECT 'item_instance without inventory row', COUNT(*) FROM characters.item_instance x WHERE NOT EXISTS (SELECT 1 FROM characters.character_inventory i WHERE i.item = x.guid)
) checks;
