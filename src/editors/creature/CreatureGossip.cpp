/*
 * Moves a creature's gossip data between the database and named editors: the npc_gossip row chosen
 * by the creature's guid, the npc_text row it points to, and that text's locales row. The batch
 * path queues all three selects with addGossipReads and later copies the results into the editors
 * with applyGossipReads. loadNpcText and loadNpcTextLocales instead reload one table directly from
 * a typed text id. Each load first empties the editors of its alias (cg, cx or lx) and wraps
 * failures through loading. npcTextScript and npcTextLocalesScript turn the edited values back
 * into SQL.
 */
#include "editors/creature/CreatureGossip.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/TableAliases.h"
#include "binding/ValueText.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "translate/Messages.h"
#include <functional>

namespace orv::creature {

namespace {

// Runs a load; an error comes as the message `message`, "\n\r" and the error's text.
void loading(int message, const std::function<void()>& step)
{
    // Both error kinds become one OrvError with the numbered message in front, so callers need to
    // catch only OrvError; other exceptions pass through unchanged.
    try {
        step();
    } catch (const OrvError& e) {
        throw OrvError(msg(message) + QStringLiteral("\n\r") + e.text());
    } catch (const db::DbError& e) {
        throw OrvError(msg(message) + QStringLiteral("\n\r") + e.text());
    }
}

void emptyEditors(binding::EditorSet& editors, const QString& prefix)
{
    // Only text editors whose name starts with the prefix are blanked, so clearing for cx leaves
    // the cg editors alone; a missing row then shows empty editors instead of the previous record.
    for (const QString& name : editors.names())
        if (name.startsWith(prefix) && editors.isText(name))
            editors.setText(name, QString());
}

// A text id as typed, blank read as -1 (no row); refused when it is no number.
QString textKey(const QString& textId)
{
    // For example, "  " gives -1, and " 42 " passes "42" to keyValueSql.
    const QString t = textId.trimmed();
    return t.isEmpty() ? QStringLiteral("-1") : binding::keyValueSql(t);
}

void loadInto(db::Connection& conn, binding::EditorSet& editors, const QString& alias, const QString& sql)
{
    emptyEditors(editors, QStringLiteral("ed") + alias);
    db::Query q(conn, sql);
    if (q.next())
        binding::loadRecordIntoEditors(q, editors, alias);
}

} // namespace

QStringList npcTextOptionColumns(int option)
{
    const QString g = QString::number(option);
    // Option 0 gives ten columns: text0_0, text0_1, lang0, prob0 and em0_0 to em0_5.
    QStringList c{QStringLiteral("text") + g + QStringLiteral("_0"), QStringLiteral("text") + g + QStringLiteral("_1"),
                  QStringLiteral("lang") + g, QStringLiteral("prob") + g};
    for (int e = 0; e < 6; ++e)
        c << QStringLiteral("em%1_%2").arg(option).arg(e);
    return c;
}

QStringList npcTextLocaleColumns(int option, const QString& localeSuffix)
{
    return {QStringLiteral("Text%1_0").arg(option) + localeSuffix,
            QStringLiteral("Text%1_1").arg(option) + localeSuffix};
}

QList<binding::TableRef> gossipTables()
{
    return {{QString(), QStringLiteral("npc_gossip")},
            {QString(), QStringLiteral("npc_text")},
            {QString(), QStringLiteral("locales_npc_text")}};
}

GossipReads addGossipReads(binding::LoadBatch& batch, const QString& guid)
{
    const QList<binding::TableRef> t = gossipTables();
    // The text and locale selects reach the text id through this subquery, so all three can be
    // queued together without first reading the gossip row.
    const QString text = QStringLiteral("(SELECT `textid` FROM `npc_gossip` WHERE `npc_guid` = %1)").arg(guid);
    GossipReads r;
    r.gossip = batch.select(t.at(0), QStringLiteral("WHERE (`npc_guid` = %1)").arg(guid));
    r.text = batch.select(t.at(1), QStringLiteral("WHERE (`ID` = %1)").arg(text));
    r.locales = batch.select(t.at(2), QStringLiteral("WHERE (`entry` = %1)").arg(text));
    return r;
}

void applyGossipReads(const binding::LoadBatch& batch, const GossipReads& reads, binding::EditorSet& editors)
{
    auto into = [&](int i, const QString& alias) {
        emptyEditors(editors, QStringLiteral("ed") + alias);
        db::Query* q = batch.result(i);
        // A failed read is rethrown with the batch's error text and then wrapped by loading.
        // Because each step throws, a gossip failure also skips the text and locale steps.
        if (!q)
            throw OrvError(batch.error(i));
        if (q->next())
            binding::loadRecordIntoEditors(*q, editors, alias);
    };
    loading(144, [&] { into(reads.gossip, QStringLiteral("cg")); });
    loading(145, [&] { into(reads.text, QStringLiteral("cx")); });
    loading(145, [&] { into(reads.locales, QStringLiteral("lx")); });
}

void loadNpcText(db::Connection& conn, binding::EditorSet& editors, const QString& textId)
{
    loading(145, [&] {
        const QString key = textKey(textId);
        loadInto(conn, editors, QStringLiteral("cx"),
                 QStringLiteral("SELECT * FROM `npc_text` WHERE (`ID` = %1)").arg(key));
    });
}

void loadNpcTextLocales(db::Connection& conn, binding::EditorSet& editors, const QString& textId)
{
    loading(145, [&] {
        const QString key = textKey(textId);
        loadInto(conn, editors, QStringLiteral("lx"),
                 QStringLiteral("SELECT * FROM `locales_npc_text` WHERE (`entry` = %1)").arg(key));
    });
}

binding::BuiltScript npcTextScript(db::Connection& conn, binding::EditorSet& editors)
{
    // Without a text id no script is built, and the default BuiltScript is returned.
    const QString key = editors.text(names::gossipText).trimmed();
    if (key.isEmpty())
        return {};
    // The row goes in under the key the DELETE names, also for a text not stored yet.
    binding::keyValueSql(key);
    // The trimmed key is copied into the npc_text id editor, so " 42 " is stored there as 42.
    editors.setText(names::npcTextId, key);
    return binding::buildRecordScript(conn, editors, QStringLiteral("cx"), settings::SqlSyntaxStyle::DeleteInsert,
                                      {key});
}

binding::BuiltScript npcTextLocalesScript(db::Connection& conn, const binding::EditorSet& editors)
{
    const QString entry = editors.text(names::localeEntry).trimmed();
    if (entry.isEmpty())
        return {};
    // The editors carry the locale's suffix in their names, as the columns do.
    binding::BuiltScript s;
    s.script = binding::buildLocaleUpdateScript(conn, editors, {QString(), QStringLiteral("locales_npc_text")},
                                                QStringLiteral("lx"), QStringLiteral("entry"), entry, QString());
    s.built = true;
    return s;
}

} // namespace orv::creature
