/*
 * Builds the SQL for one quest and fills the quest editors and row lists from the results. It also
 * lists the stored rows that make up the quest record. loadQuest, the batched path, sends every
 * read at once through a LoadBatch and then reads each result by the index that batch.add or
 * batch.select returned. The separate loaders (loadGivers, loadTakers, loadQuestLocales) send
 * their own queries instead. The same giverSources/takerSources, localesStatement and partsOf
 * builders serve both paths, so their order must stay fixed.
 */
#include "editors/quest/QuestRecord.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/LoadBatch.h"
#include "binding/RowList.h"
#include "binding/ValueText.h"
#include "db/Query.h"
#include "editors/kit/ScriptRows.h"
#include "translate/Messages.h"
#include "translate/Translate.h"

namespace orv::quest {

const QStringList& localeColumns()
{
    // The order is load-bearing: localesStatement selects the columns in this order, and
    // applyLocales reads result column i as editor "edlq" + columns[i].
    static const QStringList columns{
        QStringLiteral("Title"),           QStringLiteral("Details"),          QStringLiteral("Objectives"),
        QStringLiteral("OfferRewardText"), QStringLiteral("RequestItemsText"), QStringLiteral("EndText"),
        QStringLiteral("CompletedText"),   QStringLiteral("ObjectiveText1"),   QStringLiteral("ObjectiveText2"),
        QStringLiteral("ObjectiveText3"),  QStringLiteral("ObjectiveText4")};
    return columns;
}

QString loadErrorText(const QString& error)
{
    return msg(3) + QStringLiteral("\n\r") + error;
}

namespace {

// Appends the rows of one kind of quester; the columns 1..3 take the kind's captions when
// the kind has rows. The query gives the quester's id, name, third value and whether its
// template row is missing; such a row is listed with the marker as its name, so that it is
// seen and written back like any other.
void appendQuesters(binding::RowList& list, db::Query& q, const QString& kind, const QString& thirdCaption)
{
    // Captions are set only when a kind has at least one row. Every kind with rows sets them
    // again, so the last one wins: with both creature and item givers, the third caption ends up
    // "description".
    bool captioned = false;
    while (q.next()) {
        if (!captioned) {
            list.setCaptions({list.caption(0), QStringLiteral("entry"), QStringLiteral("name"), thirdCaption});
            captioned = true;
        }
        // Only relationQuery has a fourth column (t.entry IS NULL, which gives "1" when the LEFT
        // JOIN found no template). The item query has three columns, so its rows are never marked
        // as orphans.
        const bool orphan = q.fieldCount() > 3 && q.text(3) == QLatin1String("1");
        list.appendRow({kind, q.text(0), orphan ? noTemplateMarker() : q.text(1), q.text(2)});
    }
}

void appendQuesters(db::Connection& conn, binding::RowList& list, const QString& sql, const QString& kind,
                    const QString& thirdCaption)
{
    db::Query q(conn, sql);
    appendQuesters(list, q, kind, thirdCaption);
}

// The relation rows of a quest with their creature or game object template, also when the
// template row does not exist.
QString relationQuery(const QString& relation, const QString& templ, const QString& third, int entry)
{
    // The first arg fills %1..%3, and the second fills the lowest remaining placeholder, %4. For
    // relation "creature_questrelation", entry 5 gives ... LEFT JOIN `creature_template` t ...
    // WHERE q.quest = 5. The LEFT JOIN keeps relation rows whose template is missing.
    return QStringLiteral("SELECT q.id, t.name, t.%3, t.entry IS NULL FROM `%1` q LEFT JOIN `%2` t ON t.entry = q.id "
                          "WHERE q.quest = %4 ORDER BY q.id")
        .arg(relation, templ, third)
        .arg(entry);
}

// The three kinds of giver and the two of taker: statement, kind and third caption each.
struct QuesterSource {
    QString sql;
    QString kind;
    QString thirdCaption;
};

QList<QuesterSource> giverSources(int entry)
{
    // loadQuest adds these statements right after the taker ones and finds each result by its
    // position in this list, so a new source changes the indexes that follow it.
    return {{relationQuery(QStringLiteral("creature_questrelation"), QStringLiteral("creature_template"),
                           QStringLiteral("npcflag"), entry),
             QStringLiteral("creature"), QStringLiteral("npcflag")},
            {relationQuery(QStringLiteral("gameobject_questrelation"), QStringLiteral("gameobject_template"),
                           QStringLiteral("`type`"), entry),
             QStringLiteral("gameobject"), QStringLiteral("GO type")},
            {QStringLiteral("SELECT entry, name, description FROM `item_template` WHERE startquest = %1").arg(entry),
             QStringLiteral("item"), QStringLiteral("description")}};
}

QList<QuesterSource> takerSources(int entry)
{
    return {{relationQuery(QStringLiteral("creature_involvedrelation"), QStringLiteral("creature_template"),
                           QStringLiteral("npcflag"), entry),
             QStringLiteral("creature"), QStringLiteral("npcflag")},
            {relationQuery(QStringLiteral("gameobject_involvedrelation"), QStringLiteral("gameobject_template"),
                           QStringLiteral("`type`"), entry),
             QStringLiteral("gameobject"), QStringLiteral("GO type")}};
}

} // namespace

QString noTemplateMarker()
{
    return translate::translator().lookup(QStringLiteral("NoTemplate"), translate::SectionMain,
                                          QStringLiteral("no template"));
}

void loadGivers(db::Connection& conn, binding::RowList& list, int entry)
{
    for (const QuesterSource& g : giverSources(entry))
        appendQuesters(conn, list, g.sql, g.kind, g.thirdCaption);
}

void loadTakers(db::Connection& conn, binding::RowList& list, int entry)
{
    for (const QuesterSource& t : takerSources(entry))
        appendQuesters(conn, list, t.sql, t.kind, t.thirdCaption);
}

namespace {

QString localesStatement(int entry, const QString& suffix)
{
    // With suffix "_loc1" and entry 5 this gives SELECT Title_loc1, Details_loc1, ...,
    // ObjectiveText4_loc1 FROM locales_quest WHERE entry=5.
    QString sql = QStringLiteral("SELECT ");
    const QStringList& columns = localeColumns();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i)
            sql += QLatin1String(", ");
        sql += columns.at(i) + suffix;
    }
    sql += QStringLiteral(" FROM locales_quest WHERE entry=%1").arg(entry);
    return sql;
}

void applyLocales(db::Query& q, binding::EditorSet& editors, const QString& suffix)
{
    const QStringList& columns = localeColumns();
    // The labels name the locale's columns; the Details memo's label reads "Detail".
    for (const QString& c : columns) {
        const QString name = QStringLiteral("edlq") + c;
        editors.setLabel(name, (c == QLatin1String("Details") ? QStringLiteral("Detail") : c) + suffix);
    }
    // A quest without a locale row shows empty locale editors rather than the texts of the
    // quest loaded before it.
    const bool found = q.next();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString name = QStringLiteral("edlq") + columns.at(i);
        if (!editors.isText(name))
            continue;
        // setLoaded keeps the shown (decoded) text, the raw stored text and whether the column was
        // NULL. It is called only when a locale row exists.
        const bool isNull = !found || q.isNull(int(i));
        const QString stored = found ? q.text(int(i)) : QString();
        editors.setText(name, binding::decodeLineBreaks(stored));
        if (found)
            editors.setLoaded(name, {editors.text(name), stored, isNull});
    }
}

// The record's parts with the script ids given as SQL (empty: the quest has no such script).
QList<binding::RecordPart> partsOf(const QString& e, const QString& startScript, const QString& completeScript)
{
    // Each part names a world table and the WHERE condition of its rows. An empty condition marks
    // a part that has no rows.
    auto part = [](const char* table, const QString& condition) {
        return binding::RecordPart{{QString(), QString::fromLatin1(table)}, condition};
    };
    QList<binding::RecordPart> parts{
        part("quest_template", QStringLiteral("`entry` = ") + e),
        part("creature_questrelation", QStringLiteral("`quest` = ") + e),
        part("gameobject_questrelation", QStringLiteral("`quest` = ") + e),
        part("item_template", QStringLiteral("`StartQuest` = ") + e),
        part("creature_involvedrelation", QStringLiteral("`quest` = ") + e),
        part("gameobject_involvedrelation", QStringLiteral("`quest` = ") + e),
        part("areatrigger_involvedrelation", QStringLiteral("`quest` = ") + e),
        part("locales_quest", QStringLiteral("`entry` = ") + e),
    };
    // The script ids are put into the condition as given, so a caller may pass a literal id or an
    // SQL subquery.
    parts << part("quest_start_scripts",
                  startScript.isEmpty() ? QString() : QStringLiteral("`id` = %1").arg(startScript));
    parts << part("quest_end_scripts",
                  completeScript.isEmpty() ? QString() : QStringLiteral("`id` = %1").arg(completeScript));
    return parts;
}

} // namespace

void loadQuestLocales(db::Connection& conn, binding::EditorSet& editors, int entry, const QString& suffix)
{
    db::Query q(conn, localesStatement(entry, suffix));
    applyLocales(q, editors, suffix);
}

QList<binding::RecordPart> questRecordParts(const binding::EditorSet& editors)
{
    // Text that is not a number counts as 0. For the entry this means no record, and for a script
    // id it means no script.
    auto number = [&](const QString& editor) {
        bool ok = false;
        const qlonglong v = editors.text(editor).trimmed().toLongLong(&ok);
        return ok ? v : 0;
    };
    const qlonglong entry = number(names::entry);
    if (entry < 1)
        return {};
    auto id = [&](const QString& editor) {
        const qlonglong v = number(editor);
        return v == 0 ? QString() : QString::number(v);
    };
    QList<binding::RecordPart> parts;
    // Example: entry " 42 ", start script "0" and complete script "7" give the eight fixed parts
    // plus quest_end_scripts with `id` = 7. The start-script part has an empty condition and is
    // dropped.
    for (const binding::RecordPart& p :
         partsOf(QString::number(entry), id(names::startScript), id(names::completeScript)))
        if (!p.condition.isEmpty())
            parts << p;
    return parts;
}

std::optional<QString> questerLocationStatement(const QString& kind, const QString& id)
{
    // The id is inserted into the SQL unquoted and unchecked.
    if (kind == QLatin1String("creature"))
        return QStringLiteral("SELECT `guid`, `id`, `map`, `position_x`,`position_y`,`position_z`,`orientation`,"
                              "'creature' as `table` FROM `creature` WHERE (`id`=%1)")
            .arg(id);
    if (kind == QLatin1String("gameobject"))
        return QStringLiteral("SELECT `guid`, `id`, `map`, `position_x`,`position_y`,`position_z`,`orientation`,"
                              "'gameobject' as `table` FROM `gameobject` WHERE (`id`=%1)")
            .arg(id);
    return std::nullopt;
}

void loadQuest(db::Connection& conn, binding::EditorSet& editors, int entry, const QString& localeSuffix)
{
    loadQuest(conn, editors, entry, localeSuffix, nullptr);
}

void loadQuest(db::Connection& conn, binding::EditorSet& editors, int entry, const QString& localeSuffix,
               binding::RecordSnapshot* stored)
{
    // The editors are cleared before the entry is checked, so an entry below 1 leaves an empty
    // quest page.
    base::showHourGlassCursor();
    binding::clearEditors(editors, EntityKind::Quest);
    if (entry < 1)
        return;
    try {
        // Every read of the load in one batch: the script rows find their ids with a subquery.
        const QString e = QString::number(entry);
        // Example: column "StartScript" with entry 5 gives (SELECT `StartScript` FROM
        // `quest_template` WHERE `entry` = 5). This lets the script rows be selected in the same
        // batch, before the template row has been read.
        auto templateValue = [&](const char* column) {
            return QStringLiteral("(SELECT `%1` FROM `quest_template` WHERE `entry` = %2)")
                .arg(QLatin1String(column), e);
        };
        const QString startId = templateValue("StartScript");
        const QString completeId = templateValue("CompleteScript");
        const binding::TableRef templ{QString(), QStringLiteral("quest_template")};
        const binding::TableRef startTable{QString(), QStringLiteral("quest_start_scripts")};
        const binding::TableRef endTable{QString(), QStringLiteral("quest_end_scripts")};
        // The layouts of every table the load reads, the stored rows' too, in one go.
        QList<binding::TableRef> tables;
        // Only the tables of these parts are used here, to read every layout up front, so their
        // conditions do not matter.
        for (const binding::RecordPart& p : partsOf(e, e, e))
            tables << p.table;
        binding::LoadBatch batch(conn, tables);
        const int templateRow = batch.select(templ, QStringLiteral("WHERE `entry`=%1").arg(entry));
        const int startRows = batch.select(startTable, QStringLiteral("WHERE (`id`=%1)").arg(startId));
        const int endRows = batch.select(endTable, QStringLiteral("WHERE (`id`=%1)").arg(completeId));
        const int trigger =
            batch.add(QStringLiteral("SELECT * FROM `areatrigger_involvedrelation` WHERE `quest`=%1").arg(entry));
        const QList<QuesterSource> givers = giverSources(entry);
        const QList<QuesterSource> takers = takerSources(entry);
        int firstQuester = -1;
        // The takers' statements are taken to follow the givers' ones with consecutive indexes,
        // starting at firstQuester. The questers array below relies on this.
        for (const QuesterSource& q : givers + takers) {
            const int i = batch.add(q.sql);
            if (firstQuester < 0)
                firstQuester = i;
        }
        const int locales = batch.add(localesStatement(entry, localeSuffix));
        if (stored)
            batch.addStoredRows(partsOf(e, QStringLiteral("%1 AND %1 <> 0").arg(startId),
                                        QStringLiteral("%1 AND %1 <> 0").arg(completeId)));
        batch.run();

        {
            db::Query& q = batch.require(templateRow);
            // A missing template row throws here. The catch below wraps it again, so its text
            // becomes message 3, LF, CR, then message 2.
            if (!q.next())
                throw OrvError(format(msg(2), {entry}));
            editors.setText(names::entry, QString::number(entry));
            binding::loadRecordIntoEditors(q, editors, QStringLiteral("qt"));
        }
        const struct {
            const QString& editor;
            const QString& list;
            int statement;
        } scripts[] = {
            {names::startScript, names::startScriptList, startRows},
            {names::completeScript, names::endScriptList, endRows},
        };
        for (const auto& sc : scripts)
            if (editors.text(sc.editor) != QLatin1String("0"))
                if (binding::RowList* list = editors.list(sc.list)) {
                    list->clear();
                    list->fillFromQuery(batch.require(sc.statement));
                }
        {
            db::Query& q = batch.require(trigger);
            if (editors.isText(names::areatrigger))
                editors.setText(names::areatrigger, q.next() ? q.text(QStringLiteral("id")) : QString());
        }
        const struct {
            const QString& list;
            const QList<QuesterSource>& sources;
            int first;
        } questers[] = {
            {names::giverList, givers, firstQuester},
            {names::takerList, takers, firstQuester + int(givers.size())},
        };
        for (const auto& qs : questers)
            if (binding::RowList* list = editors.list(qs.list))
                for (int i = 0; i < qs.sources.size(); ++i)
                    appendQuesters(*list, batch.require(qs.first + i), qs.sources.at(i).kind,
                                   qs.sources.at(i).thirdCaption);
        applyLocales(batch.require(locales), editors, localeSuffix);
        if (stored) {
            // This follows questRecordParts' rule (a nonzero number, otherwise no script), but
            // uses the ids just loaded into the editors. takeStoredRows is given the parts the
            // quest's script will write.
            auto id = [&](const QString& editor) {
                const QString text = editors.text(editor).trimmed();
                bool ok = false;
                const qlonglong v = text.toLongLong(&ok);
                return ok && v != 0 ? QString::number(v) : QString();
            };
            *stored = batch.takeStoredRows(partsOf(e, id(names::startScript), id(names::completeScript)));
        }
    } catch (const OrvError& e) {
        // Every error, including the quest-not-found OrvError, leaves the editors filled as far as
        // the load got.
        throw OrvError(loadErrorText(e.text()));
    } catch (const db::DbError& e) {
        throw OrvError(loadErrorText(e.text()));
    } catch (const std::exception& e) {
        throw OrvError(loadErrorText(QString::fromStdString(e.what())));
    }
}

} // namespace orv::quest
