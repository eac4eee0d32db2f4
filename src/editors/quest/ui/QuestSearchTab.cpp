// The quest editor's Search tab, declared on the editor kit's search page: the filters, the
// clause, the result list and the actions on the selected quest.
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "binding/ui/RowListView.h"
#include "editors/kit/ui/SearchPage.h"
#include "editors/quest/ui/QuestDialogs.h"
#include "editors/quest/ui/QuestEditor.h"
#include "translate/Messages.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>

namespace orv::quest {

using namespace orv::editors;

namespace {

// Object names of the two quester filter edits. buildSearchTab creates them, searchClause reads
// them, and pickQuesterFilter and setQuesterFilter write them, so all of them must use the same
// name.
const QString kGiverFilter = QStringLiteral("edQuestGiverSearch");
const QString kTakerFilter = QStringLiteral("edQuestTakerSearch");

} // namespace

// Fills one SearchPageDef and hands it to a new SearchPage on the "tsSearch" page. The button,
// menu and clause lambdas capture this, so the page calls back into this editor. checkQuest and
// checkAllQuests use m_search without a check, so they need this method to have run first.
void QuestEditor::buildSearchTab()
{
    SearchPageDef d;
    // In row 0 the Title entry carries an extra 1, 2 and covers columns 1 and 2, so the next edit
    // starts at column 3. This fits the five filter columns 0..4; in row 1 Zone Or Sort likewise
    // covers columns 3 and 4.
    d.filters = {
        {edit("edQuestID", "QuestId"), 0, 0},
        {edit("edQuestTitle", "Title"), 0, 1, 1, 2},
        {edit("edPrevQuestIdSearch", "PrevQuestId"), 0, 3},
        {edit("edNextQuestIdSearch", "NextQuestId"), 0, 4},
        {labelled(sideEdit(kGiverFilter, "Quest Giver"), "lbQuestGiverSearch"), 1, 0},
        {labelled(sideEdit(kTakerFilter, "Quest Taker"), "lbQuestTakerSearch"), 1, 1},
        {hinted(group("gbSpecialFlags", "QuestFlags", 2,
                      {picked(sideEdit("edQuestFlagsSearch", "", "Special flags for quest"),
                              lookup::PickerKind::QuestFlags),
                       radios({{"rbExact", "Exact", true}, {"rbContain", "Contain"}})}),
                "Special flags for quest"),
         1, 2},
        {group("gbZoneOrSortSearch", "Zone Or Sort", 2,
               {picked(sideEdit("edZoneOrSortSearch", ""), lookup::PickerKind::SearchZoneOrSort),
                radios({{"rbZoneSearch", "Zone", true}, {"rbQuestSortSearch", "QuestSort"}})}),
         1, 3, 1, 2},
    };
    d.filterColumns = 5;
    d.keptByClear = {"edPrevQuestIdSearch", "edNextQuestIdSearch"};
    d.list = "lvQuest";
    // Reads appSettings().questColumns each time it is called and falls back to the designed
    // columns when the list is empty. It is the reverse of beforeSaveSettings, which stores the
    // captions and widths the list shows.
    d.columns = [] {
        QList<settings::QuestColumn> columns = settings::appSettings().questColumns;
        if (columns.isEmpty())
            columns = settings::designedQuestColumns();
        QList<ResultColumn> out;
        for (const settings::QuestColumn& c : columns)
            out << ResultColumn{c.caption, c.width};
        return out;
    };
    d.openAction = "btEditQuest";
    // The popup button sets "siteKind" and "siteList" on itself before showing the host's site
    // menu, because the menu reads those properties to decide what a chosen site opens.
    const SearchAction browse{"btBrowseSite",
                              "Browse Site",
                              [this] { browseSite(); },
                              true,
                              "btBrowseQuestPopup",
                              [this](QAbstractButton* b) {
                                  b->setProperty("siteKind", int(EntityKind::Quest));
                                  b->setProperty("siteList", QStringLiteral("lvQuest"));
                                  host().showBrowseSiteMenu(b);
                              }};
    d.buttons = {{"btEditQuest", "Edit Quest", [this] { editQuest(); }},
                 {"btNewQuest", "New Quest", [this] { newQuest(); }, false},
                 {"btDeleteQuest", "Delete Quest", [this] { deleteQuest(); }},
                 browse,
                 {"btCheckQuest", "Check Quest", [this] { checkQuest(); }},
                 {"btCheckAll", "Check All Quests", [this] { checkAllQuests(); }}};
    d.menu = "pmQuest";
    d.menuItems = {{"nEditQuest", "Edit Quest", [this] { editQuest(); }},       {},
                   {"nDeleteQuest", "Delete Quest", [this] { deleteQuest(); }}, {},
                   {"nCheckQuest", "Check Quest", [this] { checkQuest(); }},    {},
                   {"nBrowseSite", "Browse Site", [this] { browseSite(); }}};
    d.countMessage = 79;
    // searchClause returning std::nullopt ends the search without a clause.
    d.clause = [this](SearchPage& page) { return searchClause(page); };
    d.statement = questSearchStatement;
    m_search = new SearchPage(std::move(d), conn(), host().page(QStringLiteral("tsSearch")));

    // The quester filters open the quester dialog; Enter in them presses the default button.
    addSideButton(
        lineEdit(kGiverFilter), [this] { pickQuesterFilter(QuesterRole::Giver); }, false);
    addSideButton(
        lineEdit(kTakerFilter), [this] { pickQuesterFilter(QuesterRole::Taker); }, false);
}

// Collects every filter text into a QuestSearchFilter and lets questSearchClause build the clause.
// The giver and taker filters are first turned into lists of quest ids by running a quester query
// on the connection.
std::optional<QString> QuestEditor::searchClause(SearchPage& page)
{
    QuestSearchFilter f;
    f.localeSuffix = settings::loadLocales();
    // The giver's and the taker's quests; a quester without quests ends the search here.
    const struct {
        QuesterRole role;
        const QString& edit;
        QString* ids;
    } questers[] = {
        {QuesterRole::Giver, kGiverFilter, &f.giverIds},
        {QuesterRole::Taker, kTakerFilter, &f.takerIds},
    };
    for (const auto& q : questers) {
        const QString text = page.text(q.edit);
        // An empty filter leaves its id list empty.
        if (text.isEmpty())
            continue;
        const std::optional<QString> sql = questerQuery(q.role, dialogs::splitQuesterReference(text));
        // Text that questerQuery turns into no SQL is skipped, so that filter is ignored rather
        // than ending the search.
        if (!sql)
            continue;
        const std::optional<QString> ids = runQuesterQuery(conn(), *sql);
        if (!ids)
            return std::nullopt;
        *q.ids = *ids;
    }
    f.entry = page.text("edQuestID");
    f.title = page.text("edQuestTitle");
    f.zoneOrSort = page.text("edZoneOrSortSearch");
    f.questFlags = page.text("edQuestFlagsSearch");
    // True for "Exact" and false for "Contain", the other radio of the same group.
    f.flagsExact = page.isChecked("rbExact");
    f.prevQuestId = page.text("edPrevQuestIdSearch");
    f.nextQuestId = page.text("edNextQuestIdSearch");
    return questSearchClause(f);
}

// m_search is null until buildSearchTab has run. Afterwards the list rebuilds its columns from the
// settings just loaded or just confirmed.
void QuestEditor::settingsLoaded()
{
    if (m_search)
        m_search->rebuildColumns();
}

// Without a search page the stored columns stay as they were. Otherwise the stored list is
// replaced by the captions and current widths the list shows.
void QuestEditor::beforeSaveSettings()
{
    if (!m_search)
        return;
    QList<settings::QuestColumn> columns;
    for (const ResultColumn& c : m_search->currentColumns())
        columns << settings::QuestColumn{c.caption, c.width};
    settings::appSettings().questColumns = columns;
}

// A null caption means no selection and becomes std::nullopt. An empty but non-null caption is
// still passed as a value.
void QuestEditor::checkQuest()
{
    const QString caption = m_search->selectedCaption();
    quest::checkQuest(host(), caption.isNull() ? std::nullopt : std::optional<QString>(caption));
}

void QuestEditor::checkAllQuests()
{
    quest::checkAllQuests(host(), m_search->captions());
}

// The dialog starts from the filter's current text. A cancelled pick (std::nullopt) leaves the
// filter unchanged.
void QuestEditor::pickQuesterFilter(QuesterRole role)
{
    const QString& name = role == QuesterRole::Giver ? kGiverFilter : kTakerFilter;
    if (const std::optional<QuesterRef> picked = pickQuester(m_root->window(), conn(), lineEdit(name)->text()))
        setQuesterFilter(role, *picked);
}

void QuestEditor::setQuesterFilter(QuesterRole role, const QuesterRef& picked)
{
    // Only a taker is refused when it is an item; an item giver is accepted. The refusal shows a
    // message and keeps the old filter text.
    if (role == QuesterRole::Taker && picked.kind == QLatin1String("item")) {
        interaction().information(msg(1));
        return;
    }
    m_search->setText(role == QuesterRole::Giver ? kGiverFilter : kTakerFilter, questerRefText(picked.kind, picked.id));
}

} // namespace orv::quest
