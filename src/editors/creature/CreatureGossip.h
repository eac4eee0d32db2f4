#pragma once
// The gossip of a spawned creature, without widgets: its npc_gossip row (editors "edcg"), the
// npc_text it shows (editors "edcx", the eight options' texts as stored, "$B" included) and
// that text's translations in locales_npc_text (editors "edlx" + column, the chosen locale's
// columns only, line breaks shown). Works over an EditorSet holding these editors.
#include "binding/EditorSet.h"
#include "binding/LoadBatch.h"
#include "binding/RecordScript.h"
#include <QString>
#include <QStringList>

namespace orv::db {
class Connection;
}

namespace orv::creature {

namespace names {
inline const QString gossipGuid = QStringLiteral("edcgnpc_guid");
inline const QString gossipText = QStringLiteral("edcgtextid");
inline const QString npcTextId = QStringLiteral("edcxID");
inline const QString localeEntry = QStringLiteral("edlxentry");
} // namespace names

// The npc_text columns of one option g (0..7) in editor order: text0_0, text0_1, lang0,
// prob0, em0_0 .. em0_5.
QStringList npcTextOptionColumns(int option);
// The localized columns of one option for a locale suffix: Text0_0_loc3, Text0_1_loc3.
QStringList npcTextLocaleColumns(int option, const QString& localeSuffix);

// A spawn's gossip, read as part of a batch, for the spawn whose guid the SQL expression `guid`
// gives: its npc_gossip row into the "cg" editors (emptied when it has none), then the text it
// shows (found by a subquery on npc_gossip) and the text's translations as loadNpcText and
// loadNpcTextLocales load them. Errors come as message 144 (the gossip) or 145 (the text),
// "\n\r" and the error's own text.
struct GossipReads {
    int gossip = -1, text = -1, locales = -1;
};
GossipReads addGossipReads(binding::LoadBatch& batch, const QString& guid);
void applyGossipReads(const binding::LoadBatch& batch, const GossipReads& reads, binding::EditorSet& editors);
// The tables those reads select from.
QList<binding::TableRef> gossipTables();
// Load NPC text: the npc_text row of `textId` into the "cx" editors (emptied first; a blank
// text loads none). The text must be an integer.
void loadNpcText(db::Connection& conn, binding::EditorSet& editors, const QString& textId);
// Load NPC text locales: the same for locales_npc_text into the "lx" editors, the entry
// editor included; line breaks are shown as such.
void loadNpcTextLocales(db::Connection& conn, binding::EditorSet& editors, const QString& textId);

// The npc_text script: "DELETE FROM `npc_text` WHERE (`ID`=K);\r\nINSERT INTO `npc_text` (...)
// VALUES (...);\r\n" keyed by the gossip's textid K, whatever the style; the row is written
// under K. Not built when the gossip names no text.
binding::BuiltScript npcTextScript(db::Connection& conn, binding::EditorSet& editors);
// The locales script: the UPDATE of the translations changed in the "lx" editors of the
// stored row of `edlxentry`; empty without a change or without a stored row.
binding::BuiltScript npcTextLocalesScript(db::Connection& conn, const binding::EditorSet& editors);

} // namespace orv::creature
