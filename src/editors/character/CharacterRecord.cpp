/*
 * Loads one character and its inventory into the editor set, builds the inventory statement, and
 * names the rows that make up a character's stored record. loadCharacter clears the character
 * editors and the inventory list, then reads both in one LoadBatch: the `characters` row and the
 * inventory rows joined to `item_template` for item names. When a snapshot is asked for, the same
 * batch also reads the stored rows. Any OrvError or DbError comes out as one OrvError prefixed
 * with message 154. characterRecordParts derives the same two table/condition pairs from the guid
 * editor, and a guid below 1 makes both functions do nothing.
 */
#include "editors/character/CharacterRecord.h"
#include "base/EntityKind.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/LoadBatch.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "translate/Messages.h"

namespace orv::character {

QString inventoryStatement(const QString& charactersDb, qint64 guid)
{
    // The guid goes in through arg(qint64), so only a number reaches the statement;
    // `item_template` is written unqualified and is read from the connection's current database.
    return QStringLiteral(
               "SELECT ci.*, i.name FROM %1 ci LEFT OUTER JOIN `item_template` i ON i.entry = ci.item_template "
               "WHERE ci.`guid` = %2 ORDER BY ci.`bag`, ci.`slot`")
        .arg(db::qualifiedName(charactersDb, QStringLiteral("character_inventory")))
        .arg(guid);
}

QString loadErrorText(const QString& error)
{
    return msg(154) + QStringLiteral("\n\r") + error;
}

qint64 guidButtonValue(const QString& text)
{
    bool ok = false;
    // Trimming lets " 42 " give 42; "", "abc" or a value beyond qint64 fails and yields 0, which
    // every function here treats as no character.
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

void loadCharacter(db::Connection& conn, binding::EditorSet& editors, const QString& charactersDb, qint64 guid)
{
    loadCharacter(conn, editors, charactersDb, guid, nullptr);
}

void loadCharacter(db::Connection& conn, binding::EditorSet& editors, const QString& charactersDb, qint64 guid,
                   binding::RecordSnapshot* stored)
{
    base::showHourGlassCursor();
    // Clearing comes before the guid check, so a guid of 0 still leaves a blank character and an
    // empty list.
    binding::clearEditors(editors, EntityKind::Character);
    // The inventory of the character shown before is no part of this one.
    binding::RowList* inventory = editors.list(names::inventoryList);
    if (inventory)
        inventory->clear();
    if (guid < 1)
        return;
    try {
        // The character, its inventory and its stored rows in one batch.
        const binding::TableRef characters{charactersDb, QStringLiteral("characters")};
        const binding::TableRef items{charactersDb, QStringLiteral("character_inventory")};
        // These are the same pairs characterRecordParts builds, so the snapshot read here is keyed
        // like the parts the editor asks for later.
        const QList<binding::RecordPart> parts{{characters, QStringLiteral("`guid` = %1").arg(guid)},
                                               {items, QStringLiteral("`guid` = %1").arg(guid)}};
        binding::LoadBatch batch(conn, {characters, items});
        // select only queues a statement and returns its handle; require reads the result back,
        // and only after run().
        const int row = batch.select(characters, QStringLiteral("WHERE `guid`=%1").arg(guid));
        // The inventory table is aliased `t` and `i`.`name` is added as an extra column, giving
        // the list its six columns.
        const int list =
            batch.select(items,
                         QStringLiteral("LEFT OUTER JOIN `item_template` `i` ON `i`.`entry` = `t`.`item_template` "
                                        "WHERE `t`.`guid` = %1 ORDER BY `t`.`bag`, `t`.`slot`")
                             .arg(guid),
                         QStringLiteral("t"), QStringLiteral("`i`.`name`"));
        if (stored)
            batch.addStoredRows(parts);
        batch.run();
        db::Query& q = batch.require(row);
        if (!q.next())
            throw OrvError(format(msg(153), {guid}));
        binding::loadRecordIntoEditors(q, editors, QStringLiteral("ht"));
        if (inventory) {
            inventory->clear();
            inventory->fillFromQuery(batch.require(list));
        }
        // The snapshot is written only after the editors and list are filled; if anything throws
        // first, *stored keeps what it held.
        if (stored)
            *stored = batch.takeStoredRows(parts);
    } catch (const OrvError& e) {
        // Both error kinds leave as OrvError, so callers need to catch only one type.
        throw OrvError(loadErrorText(e.text()));
    } catch (const db::DbError& e) {
        throw OrvError(loadErrorText(e.text()));
    }
}

QList<binding::RecordPart> characterRecordParts(const binding::EditorSet& editors, const QString& charactersDb)
{
    // The guid comes from the edit's current text, not from the character last loaded, so retyping
    // it changes the parts.
    const qint64 guid = guidButtonValue(editors.text(names::guid));
    if (guid < 1)
        return {};
    return {{{charactersDb, QStringLiteral("characters")}, QStringLiteral("`guid` = %1").arg(guid)},
            {{charactersDb, QStringLiteral("character_inventory")}, QStringLiteral("`guid` = %1").arg(guid)}};
}

} // namespace orv::character
