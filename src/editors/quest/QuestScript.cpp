/*
 * Builds the SQL text that saves the quest being edited, plus the statements that delete one
 * quest. Each piece builder returns statements ending in CRLF. The givers and takers pieces first
 * delete every relation row of the quest and then insert one row per list row. assembleQuestScript
 * reads the EditorSet, joins the pieces in a fixed order and gathers warnings in the log. Any
 * piece that meets a non-numeric entry or id throws OrvError, so the whole assembly fails and
 * returns no partial script.
 */
#include "editors/quest/QuestScript.h"
#include "base/OrvError.h"
#include "binding/BindingTexts.h"
#include "binding/ColumnTypes.h"
#include "binding/RecordScript.h"
#include "binding/RowList.h"
#include "binding/ValueText.h"
#include "editors/kit/ScriptRows.h"
#include "editors/quest/QuestRecord.h"
#include "translate/Messages.h"

namespace orv::quest {

namespace {

// An id of a list row: written as it stands, so it must be a number.
QString idSql(const QString& id)
{
    // The check runs before the id is placed in any statement, so one bad row aborts the whole
    // piece rather than leaving a half-written script.
    if (!binding::isNumericText(id))
        throw OrvError(binding::texts::notANumber(id));
    return id;
}

} // namespace

QString giversPiece(const QString& entry, const binding::RowList& givers)
{
    // The entry is converted once and reused in every statement of the piece.
    const QString e = binding::keyValueSql(entry);
    // Deleting first means rows removed from the list disappear on save. Items that used to start
    // the quest also get StartQuest reset to 0 before the list sets new ones.
    QString piece = QStringLiteral("DELETE FROM `creature_questrelation` WHERE `quest` = %1;\r\n"
                                   "DELETE FROM `gameobject_questrelation` WHERE `quest` = %1;\r\n"
                                   "UPDATE `item_template` SET `StartQuest`=0 WHERE `StartQuest` = %1;\r\n")
                        .arg(e);
    for (int r = 0; r < givers.rowCount(); ++r) {
        const QString kind = givers.cell(r, 0);
        // Cell 0 selects the statement and any other kind text is skipped silently. For entry 100
        // and a creature row with id 5, this adds "INSERT ... VALUES (5, 100);" and ORs npcflag
        // with 2 for creature 5. An item row does the reverse and writes the entry into that
        // item's startquest.
        if (kind == QLatin1String("creature"))
            piece += QStringLiteral("INSERT INTO `creature_questrelation` (`id`, `quest`) VALUES (%1, %2);\r\n"
                                    "UPDATE `creature_template` SET `npcflag`=`npcflag`|2 WHERE `entry` = %1;\r\n")
                         .arg(idSql(givers.cell(r, 1)), e);
        else if (kind == QLatin1String("gameobject"))
            piece += QStringLiteral("INSERT INTO `gameobject_questrelation` (`id`, `quest`) VALUES (%1, %2);\r\n")
                         .arg(idSql(givers.cell(r, 1)), e);
        else if (kind == QLatin1String("item"))
            piece += QStringLiteral("UPDATE `item_template` SET `startquest`=%1 WHERE `entry` = %2;\r\n")
                         .arg(e, idSql(givers.cell(r, 1)));
    }
    return piece;
}

QString takersPiece(const QString& entry, const binding::RowList& takers)
{
    const QString e = binding::keyValueSql(entry);
    // Takers have no item case, so item rows in the takers list add nothing.
    QString piece = QStringLiteral("DELETE FROM `creature_involvedrelation` WHERE `quest` = %1;\r\n"
                                   "DELETE FROM `gameobject_involvedrelation` WHERE `quest` = %1;\r\n")
                        .arg(e);
    for (int r = 0; r < takers.rowCount(); ++r) {
        const QString kind = takers.cell(r, 0);
        if (kind == QLatin1String("creature"))
            piece += QStringLiteral("INSERT INTO `creature_involvedrelation` (`id`, `quest`) VALUES (%1, %2);\r\n"
                                    "UPDATE `creature_template` SET `npcflag`=`npcflag`|2 WHERE `entry`=%1;\r\n")
                         .arg(idSql(takers.cell(r, 1)), e);
        else if (kind == QLatin1String("gameobject"))
            piece += QStringLiteral("INSERT INTO `gameobject_involvedrelation` (`id`, `quest`) VALUES (%1, %2);\r\n")
                         .arg(idSql(takers.cell(r, 1)), e);
    }
    return piece;
}

QString areaTriggerPiece(const QString& trigger, const QString& entry)
{
    // With no trigger the existing areatrigger relation of the quest is left untouched, because
    // not even the DELETE is written.
    if (trigger.isEmpty())
        return QString();
    // %2 is used before %1 in the text, but arg(a, b) still fills %1 with the trigger and %2 with
    // the entry.
    return QStringLiteral("DELETE FROM `areatrigger_involvedrelation` WHERE `quest` = %2;\r\n"
                          "INSERT INTO `areatrigger_involvedrelation` (`id`, `quest`) VALUES (%1, %2);\r\n")
        .arg(binding::keyValueSql(trigger), binding::keyValueSql(entry));
}

QString questDeleteScript(const QString& entry)
{
    // Item StartQuest values and script rows are not touched here.
    return QStringLiteral("DELETE FROM `quest_template` WHERE (`entry`=%1);\r\n"
                          "DELETE FROM `creature_questrelation` WHERE (`quest`=%1);\r\n"
                          "DELETE FROM `gameobject_questrelation` WHERE (`quest`=%1);\r\n"
                          "DELETE FROM `creature_involvedrelation` WHERE (`quest`=%1);\r\n"
                          "DELETE FROM `gameobject_involvedrelation` WHERE (`quest`=%1);\r\n"
                          "DELETE FROM `areatrigger_involvedrelation` WHERE (`quest`=%1);\r\n")
        .arg(binding::keyValueSql(entry));
}

QuestScript assembleQuestScript(db::Connection& conn, binding::EditorSet& editors, settings::SqlSyntaxStyle style)
{
    QuestScript out;
    const QString e = editors.text(names::entry);
    // No entry means built stays false and both script and log stay empty.
    if (e.isEmpty())
        return out;
    // The lambda below returns references to this local when the editor set has no list of that
    // name. It lives until the function returns, which covers every use.
    const binding::RowList empty(1);
    auto listOf = [&](const QString& name) -> const binding::RowList& {
        const binding::RowList* l = editors.list(name);
        return l ? *l : empty;
    };

    const binding::RowList& givers = listOf(names::giverList);
    const binding::RowList& takers = listOf(names::takerList);
    // Missing givers or takers only add messages 4 and 6; the script is still built.
    if (givers.rowCount() == 0)
        out.log << msg(4);
    if (takers.rowCount() == 0)
        out.log << msg(6);
    QString script = giversPiece(e, givers);
    script += takersPiece(e, takers);
    // Column types of both script tables are read from the server and passed by pointer to the
    // script-row builder.
    const auto startTypes = binding::columnTypes(conn, {QString(), QStringLiteral("quest_start_scripts")});
    const auto endTypes = binding::columnTypes(conn, {QString(), QStringLiteral("quest_end_scripts")});
    script += orv::editors::scriptRowsScript(QStringLiteral("quest_start_scripts"), listOf(names::startScriptList),
                                             editors.text(names::startScript), &startTypes);
    script += orv::editors::scriptRowsScript(QStringLiteral("quest_end_scripts"), listOf(names::endScriptList),
                                             editors.text(names::completeScript), &endTypes);
    // The template piece uses the alias "qt" and the entry as its key values. Its warnings follow
    // messages 4 and 6 in the log.
    const binding::BuiltScript templ = binding::buildRecordScript(conn, editors, QStringLiteral("qt"), style, {e});
    out.log << templ.warnings;
    script += templ.script;
    script += areaTriggerPiece(editors.text(names::areatrigger), e);
    out.script = script;
    // Reached only when no piece threw.
    out.built = true;
    return out;
}

} // namespace orv::quest
