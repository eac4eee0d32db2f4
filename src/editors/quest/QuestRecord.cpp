#include "editors/quest/QuestRecord.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/RowList.h"
#include "binding/ValueText.h"
#include "db/Query.h"
#include "editors/kit/ScriptRows.h"
#include "translate/Messages.h"
#include "translate/Translate.h"

namespace orv::quest {

const QStringList& localeColumns()
{
    static const QStringList columns{
        QStringLiteral("Title"),          QStringLiteral("Details"),        QStringLiteral("Objectives"),
        QStringLiteral("OfferRewardText"), QStringLiteral("RequestItemsText"), QStringLiteral("EndText"),
        QStringLiteral("CompletedText"),  QStringLiteral("ObjectiveText1"), QStringLiteral("ObjectiveText2"),
        QStringLiteral("ObjectiveText3"), QStringLiteral("ObjectiveText4")};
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
void appendQuesters(db::Connection& conn, binding::RowList& list, const QString& sql, const QString& kind,
                    const QString& thirdCaption)
{
    db::Query q(conn, sql);
    bool captioned = false;
    while (q.next()) {
        if (!captioned) {
            list.setCaptions({list.caption(0), QStringLiteral("entry"), QStringLiteral("name"), thirdCaption});
            captioned = true;
        }
        const bool orphan = q.fieldCount() > 3 && q.text(3) == QLatin1String("1");
        list.appendRow({kind, q.text(0), orphan ? noTemplateMarker() : q.text(1), q.text(2)});
    }
}

// The relation rows of a quest with their creature or game object template, also when the
// template row does not exist.
QString relationQuery(const QString& relation, const QString& templ, const QString& third, int entry)
{
    return QStringLiteral("SELECT q.id, t.name, t.%3, t.entry IS NULL FROM `%1` q LEFT JOIN `%2` t ON t.entry = q.id "
                          "WHERE q.quest = %4 ORDER BY q.id")
        .arg(relation, templ, third)
        .arg(entry);
}

} // namespace

QString noTemplateMarker()
{
    return translate::translator().lookup(QStringLiteral("NoTemplate"), translate::SectionMain,
                                          QStringLiteral("no template"));
}

void loadGivers(db::Connection& conn, binding::RowList& list, int entry)
{
    appendQuesters(conn, list,
                   relationQuery(QStringLiteral("creature_questrelation"), QStringLiteral("creature_template"),
                                 QStringLiteral("npcflag"), entry),
                   QStringLiteral("creature"), QStringLiteral("npcflag"));
    appendQuesters(conn, list,
                   relationQuery(QStringLiteral("gameobject_questrelation"), QStringLiteral("gameobject_template"),
                                 QStringLiteral("`type`"), entry),
                   QStringLiteral("gameobject"), QStringLiteral("GO type"));
    appendQuesters(conn, list,
                   QStringLiteral("SELECT entry, name, description FROM `item_template` WHERE startquest = %1").arg(entry),
                   QStringLiteral("item"), QStringLiteral("description"));
}

void loadTakers(db::Connection& conn, binding::RowList& list, int entry)
{
    appendQuesters(conn, list,
                   relationQuery(QStringLiteral("creature_involvedrelation"), QStringLiteral("creature_template"),
                                 QStringLiteral("npcflag"), entry),
                   QStringLiteral("creature"), QStringLiteral("npcflag"));
    appendQuesters(conn, list,
                   relationQuery(QStringLiteral("gameobject_involvedrelation"), QStringLiteral("gameobject_template"),
                                 QStringLiteral("`type`"), entry),
                   QStringLiteral("gameobject"), QStringLiteral("GO type"));
}

void loadQuestLocales(db::Connection& conn, binding::EditorSet& editors, int entry, const QString& suffix)
{
    QString sql = QStringLiteral("SELECT ");
    const QStringList& columns = localeColumns();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i)
            sql += QLatin1String(", ");
        sql += columns.at(i) + suffix;
    }
    sql += QStringLiteral(" FROM locales_quest WHERE entry=%1").arg(entry);
    db::Query q(conn, sql);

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
        const bool isNull = !found || q.isNull(int(i));
        const QString stored = found ? q.text(int(i)) : QString();
        editors.setText(name, binding::decodeLineBreaks(stored));
        if (found)
            editors.setLoaded(name, {editors.text(name), stored, isNull});
    }
}

QList<binding::RecordPart> questRecordParts(const binding::EditorSet& editors)
{
    auto number = [&](const QString& editor) {
        bool ok = false;
        const qlonglong v = editors.text(editor).trimmed().toLongLong(&ok);
        return ok ? v : 0;
    };
    const qlonglong entry = number(names::entry);
    if (entry < 1)
        return {};
    const QString e = QString::number(entry);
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
    if (const qlonglong id = number(names::startScript); id != 0)
        parts << part("quest_start_scripts", QStringLiteral("`id` = %1").arg(id));
    if (const qlonglong id = number(names::completeScript); id != 0)
        parts << part("quest_end_scripts", QStringLiteral("`id` = %1").arg(id));
    return parts;
}

std::optional<QString> questerLocationStatement(const QString& kind, const QString& id)
{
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
    base::showHourGlassCursor();
    binding::clearEditors(editors, EntityKind::Quest);
    if (entry < 1)
        return;
    try {
        {
            db::Query q(conn, QStringLiteral("SELECT * FROM `quest_template` WHERE `entry`=%1").arg(entry));
            if (!q.next())
                throw OrvError(format(msg(2), {entry}));
            editors.setText(names::entry, QString::number(entry));
            binding::loadRecordIntoEditors(q, editors, QStringLiteral("qt"));
        }
        auto scriptId = [&](const QString& editor) {
            bool ok = false;
            const int id = editors.text(editor).trimmed().toInt(&ok);
            return ok ? id : 0;
        };
        if (editors.text(names::startScript) != QLatin1String("0"))
            if (binding::RowList* list = editors.list(names::startScriptList))
                binding::fillListFromQuery(conn, orv::editors::scriptRowsQuery(QStringLiteral("quest_start_scripts"),
                                                                          scriptId(names::startScript)),
                                           *list);
        if (editors.text(names::completeScript) != QLatin1String("0"))
            if (binding::RowList* list = editors.list(names::endScriptList))
                binding::fillListFromQuery(conn, orv::editors::scriptRowsQuery(QStringLiteral("quest_end_scripts"),
                                                                          scriptId(names::completeScript)),
                                           *list);
        {
            db::Query q(conn, QStringLiteral("SELECT * FROM `areatrigger_involvedrelation` WHERE `quest`=%1").arg(entry));
            if (editors.isText(names::areatrigger))
                editors.setText(names::areatrigger, q.next() ? q.text(QStringLiteral("id")) : QString());
        }
        if (binding::RowList* list = editors.list(names::giverList))
            loadGivers(conn, *list, entry);
        if (binding::RowList* list = editors.list(names::takerList))
            loadTakers(conn, *list, entry);
        loadQuestLocales(conn, editors, entry, localeSuffix);
    } catch (const OrvError& e) {
        throw OrvError(loadErrorText(e.text()));
    } catch (const db::DbError& e) {
        throw OrvError(loadErrorText(e.text()));
    } catch (const std::exception& e) {
        throw OrvError(loadErrorText(QString::fromStdString(e.what())));
    }
}

} // namespace orv::quest
