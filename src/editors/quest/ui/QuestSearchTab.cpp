// The quest editor's Search tab: the filters, the search, the result list and the actions on
// the selected quest.
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "app/ui/DataModule.h"
#include "app/ui/MainForm.h"
#include "binding/ui/RowListView.h"
#include "db/Query.h"
#include "editors/common/ui/PageBuilder.h"
#include "editors/quest/ui/QuestDialogs.h"
#include "editors/quest/ui/QuestEditor.h"
#include "translate/Messages.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv::quest {

using namespace orv::editors;

namespace {

const char* const kFilterEdits[] = {"edQuestID", "edQuestTitle", "edQuestGiverSearch", "edQuestTakerSearch",
                                    "edQuestFlagsSearch", "edZoneOrSortSearch", "edPrevQuestIdSearch",
                                    "edNextQuestIdSearch"};

QString captionAsInteger(const QString& caption)
{
    bool ok = false;
    caption.trimmed().toLongLong(&ok);
    if (!ok)
        throw OrvError(QStringLiteral("'%1' is not a valid integer value").arg(caption));
    return caption.trimmed();
}

} // namespace

void QuestEditor::buildSearchTab()
{
    QWidget* page = main().page(QStringLiteral("tsSearch"));

    // The search panel.
    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("pnSearch"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(buildField(edit(QStringLiteral("edQuestID"), QStringLiteral("QuestId")), panel), 0, 0);
    grid->addWidget(buildField(edit(QStringLiteral("edQuestTitle"), QStringLiteral("Title")), panel), 0, 1, 1, 2);
    grid->addWidget(buildField(edit(QStringLiteral("edPrevQuestIdSearch"), QStringLiteral("PrevQuestId")), panel), 0, 3);
    grid->addWidget(buildField(edit(QStringLiteral("edNextQuestIdSearch"), QStringLiteral("NextQuestId")), panel), 0, 4);
    grid->addWidget(buildField(labelled(sideEdit(QStringLiteral("edQuestGiverSearch"), QStringLiteral("Quest Giver")),
                                        QStringLiteral("lbQuestGiverSearch")),
                               panel),
                    1, 0);
    grid->addWidget(buildField(labelled(sideEdit(QStringLiteral("edQuestTakerSearch"), QStringLiteral("Quest Taker")),
                                        QStringLiteral("lbQuestTakerSearch")),
                               panel),
                    1, 1);
    QGroupBox* flags = buildGroup(
        group(QStringLiteral("gbSpecialFlags"), QStringLiteral("QuestFlags"), 2,
              {sideEdit(QStringLiteral("edQuestFlagsSearch"), QString(""), QStringLiteral("Special flags for quest")),
               radios({{QStringLiteral("rbExact"), QStringLiteral("Exact"), true},
                       {QStringLiteral("rbContain"), QStringLiteral("Contain")}})}),
        panel);
    flags->setToolTip(QStringLiteral("Special flags for quest"));
    grid->addWidget(flags, 1, 2);
    QGroupBox* zone = buildGroup(
        group(QStringLiteral("gbZoneOrSortSearch"), QStringLiteral("Zone Or Sort"), 2,
              {sideEdit(QStringLiteral("edZoneOrSortSearch"), QString("")),
               radios({{QStringLiteral("rbZoneSearch"), QStringLiteral("Zone"), true},
                       {QStringLiteral("rbQuestSortSearch"), QStringLiteral("QuestSort")}})}),
        panel);
    grid->addWidget(zone, 1, 3, 1, 2);
    m_btSearch = new QPushButton(QStringLiteral("Search"), panel);
    m_btSearch->setObjectName(QStringLiteral("btSearch"));
    auto* btClear = new QPushButton(QStringLiteral("Clear"), panel);
    btClear->setObjectName(QStringLiteral("btClear"));
    grid->addWidget(m_btSearch, 0, 5, Qt::AlignBottom);
    grid->addWidget(btClear, 1, 5, Qt::AlignBottom);
    for (int c = 0; c < 5; ++c)
        grid->setColumnStretch(c, 1);

    // The result list with its buttons beside it.
    auto* buttons = new QVBoxLayout;
    auto addButton = [&](const char* name, const char* caption, bool needsRow) {
        auto* b = new QPushButton(QString::fromLatin1(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        if (needsRow) {
            b->setEnabled(false);
            m_selectionButtons << b;
        }
        return b;
    };
    m_btEdit = addButton("btEditQuest", "Edit Quest", true);
    QPushButton* btNew = addButton("btNewQuest", "New Quest", false);
    QPushButton* btDelete = addButton("btDeleteQuest", "Delete Quest", true);
    auto* browseRow = new QHBoxLayout;
    auto* btBrowse = new QPushButton(QStringLiteral("Browse Site"), page);
    btBrowse->setObjectName(QStringLiteral("btBrowseSite"));
    btBrowse->setEnabled(false);
    auto* btPopup = new QToolButton(page);
    btPopup->setObjectName(QStringLiteral("btBrowseQuestPopup"));
    btPopup->setArrowType(Qt::DownArrow);
    btPopup->setEnabled(false);
    m_selectionButtons << btBrowse << btPopup;
    browseRow->addWidget(btBrowse, 1);
    browseRow->addWidget(btPopup);
    buttons->addLayout(browseRow);
    QPushButton* btCheck = addButton("btCheckQuest", "Check Quest", true);
    QPushButton* btCheckAll = addButton("btCheckAll", "Check All Quests", true);
    buttons->addStretch(1);

    m_listHolder = new QVBoxLayout;
    auto* results = new QHBoxLayout;
    results->addLayout(m_listHolder, 1);
    results->addLayout(buttons);

    auto* status = new QStatusBar(page);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("StatusBarPanel0"));
    status->addWidget(m_status, 1);

    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(2, 2, 2, 0);
    lay->addWidget(panel);
    lay->addLayout(results, 1);
    lay->addWidget(status);

    // The popup menu of the result list.
    m_pmQuest = new QMenu(page);
    m_pmQuest->setObjectName(QStringLiteral("pmQuest"));
    auto menuItem = [&](const char* name, const char* caption, std::function<void()> run) {
        QAction* a = m_pmQuest->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, m_pmQuest, [run] { guardAction(run); });
    };
    menuItem("nEditQuest", "Edit Quest", [this] { editQuest(); });
    m_pmQuest->addSeparator();
    menuItem("nDeleteQuest", "Delete Quest", [this] { deleteQuest(); });
    m_pmQuest->addSeparator();
    menuItem("nCheckQuest", "Check Quest", [this] { checkQuest(); });
    m_pmQuest->addSeparator();
    menuItem("nBrowseSite", "Browse Site", [this] { browseSite(); });

    rebuildQuestColumns();

    auto onClick = [](QAbstractButton* b, std::function<void()> run) {
        QObject::connect(b, &QAbstractButton::clicked, b, [run] { guardAction(run); });
    };
    onClick(m_btSearch, [this] { search(); });
    onClick(btClear, [this] { clearFilters(); });
    onClick(m_btEdit, [this] { editQuest(); });
    onClick(btNew, [this] { newQuest(); });
    onClick(btDelete, [this] { deleteQuest(); });
    onClick(btBrowse, [this] { browseSite(); });
    onClick(btPopup, [this, btPopup] { main().showBrowseSiteMenu(btPopup); });
    onClick(btCheck, [this] { checkQuest(); });
    onClick(btCheckAll, [this] { checkAllQuests(); });

    // The quester filters open the quester dialog; Enter in them presses the default button.
    QLineEdit* giver = lineEdit(QStringLiteral("edQuestGiverSearch"));
    QLineEdit* taker = lineEdit(QStringLiteral("edQuestTakerSearch"));
    addSideButton(giver, [this] { pickQuesterFilter(QuesterRole::Giver); }, false);
    addSideButton(taker, [this] { pickQuesterFilter(QuesterRole::Taker); }, false);

    for (const char* name : kFilterEdits) {
        QLineEdit* e = lineEdit(QString::fromLatin1(name));
        QObject::connect(e, &QLineEdit::textEdited, e, [this] { filterChanged(); });
        QObject::connect(e, &QLineEdit::returnPressed, e, [this] { pressDefaultButton(); });
    }
    for (const char* name : {"rbExact", "rbContain"}) {
        auto* rb = page->findChild<QRadioButton*>(QString::fromLatin1(name));
        QObject::connect(rb, &QRadioButton::clicked, rb, [this] { filterChanged(); });
    }
    setSearchDefault(true);
}

void QuestEditor::rebuildQuestColumns()
{
    QList<settings::QuestColumn> columns = settings::appSettings().questColumns;
    if (columns.isEmpty())
        columns = settings::designedQuestColumns();
    // The rows hold the cells of the old columns: a changed column set fills the list again.
    bool changed = false;
    if (m_lvQuest) {
        changed = m_lvQuest->rows().columnCount() != columns.size();
        for (int i = 0; !changed && i < columns.size(); ++i)
            changed = m_lvQuest->rows().caption(i) != columns.at(i).caption;
    }
    if (m_lvQuest && m_lvQuest->rows().columnCount() != columns.size()) {
        delete m_lvQuest;
        m_lvQuest = nullptr;
    }
    if (!m_lvQuest) {
        m_lvQuest = new binding::RowListView(int(columns.size()), main().page(QStringLiteral("tsSearch")));
        m_lvQuest->setObjectName(QStringLiteral("lvQuest"));
        // The captions name the result's fields; a click on one sorts by it.
        m_lvQuest->setProperty("orvTextIsData", true);
        m_lvQuest->setSortable(true);
        m_listHolder->addWidget(m_lvQuest);
        connectQuestList();
    }
    QStringList captions;
    for (const settings::QuestColumn& c : columns)
        captions << c.caption;
    m_lvQuest->rows().setCaptions(captions);
    for (int i = 0; i < columns.size(); ++i)
        m_lvQuest->header()->resizeSection(i, columns.at(i).width);
    questSelectionChanged();
    if (changed) {
        const QString last = m_lastSearch;
        emptyQuestList();
        if (!last.isEmpty())
            guardAction([this, last] { fillQuestList(last); });
    }
}

void QuestEditor::connectQuestList()
{
    QObject::connect(m_lvQuest, &binding::RowListView::selectionChangedTo, m_lvQuest,
                     [this] { questSelectionChanged(); });
    // Emptying the list drops the selection without a selection signal.
    QObject::connect(m_lvQuest->listModel(), &QAbstractItemModel::modelReset, m_lvQuest,
                     [this] { questSelectionChanged(); });
    QObject::connect(m_lvQuest, &QAbstractItemView::doubleClicked, m_lvQuest, [this] {
        if (m_lvQuest->selectedRow() >= 0)
            guardAction([this] { editQuest(); });
    });
    QObject::connect(m_lvQuest, &QWidget::customContextMenuRequested, m_lvQuest, [this](const QPoint& at) {
        if (m_lvQuest->selectedRow() >= 0)
            m_pmQuest->popup(m_lvQuest->viewport()->mapToGlobal(at));
    });
}

void QuestEditor::settingsLoaded()
{
    if (m_lvQuest)
        rebuildQuestColumns();
}

void QuestEditor::beforeSaveSettings()
{
    if (!m_lvQuest)
        return;
    QList<settings::QuestColumn> columns;
    for (int i = 0; i < m_lvQuest->rows().columnCount(); ++i)
        columns << settings::QuestColumn{m_lvQuest->rows().caption(i), m_lvQuest->header()->sectionSize(i)};
    settings::appSettings().questColumns = columns;
}

void QuestEditor::questSelectionChanged()
{
    const bool selected = m_lvQuest && m_lvQuest->selectedRow() >= 0;
    for (const QPointer<QWidget>& w : m_selectionButtons)
        if (w)
            w->setEnabled(selected);
    // The popup menu is attached only while a row is selected.
    if (m_lvQuest)
        m_lvQuest->setContextMenuPolicy(selected ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void QuestEditor::setSearchDefault(bool searchIsDefault)
{
    m_btSearch->setDefault(searchIsDefault);
    m_btEdit->setDefault(!searchIsDefault);
}

void QuestEditor::filterChanged()
{
    setSearchDefault(true);
}

void QuestEditor::pressDefaultButton()
{
    if (m_btEdit->isDefault() && m_btEdit->isEnabled())
        m_btEdit->click();
    else if (m_btSearch->isDefault())
        m_btSearch->click();
}

QString QuestEditor::statusText() const
{
    return m_status ? m_status->text() : QString();
}

void QuestEditor::showCount()
{
    if (m_lvQuest->rows().rowCount() > 0) {
        m_lvQuest->setFocus();
        m_lvQuest->selectRow(0);
        setSearchDefault(false);
    }
    m_status->setText(format(msg(79), {m_lvQuest->rows().rowCount()}));
}

void QuestEditor::search()
{
    const QString suffix = settings::loadLocales();
    base::showHourGlassCursor();

    QuestSearchFilter f;
    f.localeSuffix = suffix;
    // The giver's and the taker's quests; a quester without quests ends the search here.
    const struct { QuesterRole role; const char* edit; QString* ids; } questers[] = {
        {QuesterRole::Giver, "edQuestGiverSearch", &f.giverIds},
        {QuesterRole::Taker, "edQuestTakerSearch", &f.takerIds},
    };
    for (const auto& q : questers) {
        const QString text = lineEdit(QString::fromLatin1(q.edit))->text();
        if (text.isEmpty())
            continue;
        const std::optional<QString> sql = questerQuery(q.role, dialogs::splitQuesterReference(text));
        if (!sql)
            continue;
        const std::optional<QString> ids = runQuesterQuery(conn(), *sql);
        if (!ids) {
            // No quest at all: an empty result, not the rows of an earlier search.
            emptyQuestList();
            showCount();
            return;
        }
        *q.ids = *ids;
    }
    f.entry = lineEdit(QStringLiteral("edQuestID"))->text();
    f.title = lineEdit(QStringLiteral("edQuestTitle"))->text();
    f.zoneOrSort = lineEdit(QStringLiteral("edZoneOrSortSearch"))->text();
    f.questFlags = lineEdit(QStringLiteral("edQuestFlagsSearch"))->text();
    f.flagsExact = m_root->findChild<QRadioButton*>(QStringLiteral("rbExact"))->isChecked();
    f.prevQuestId = lineEdit(QStringLiteral("edPrevQuestIdSearch"))->text();
    f.nextQuestId = lineEdit(QStringLiteral("edNextQuestIdSearch"))->text();
    const QString clause = questSearchClause(f);
    if (clause.trimmed().isEmpty() && interaction().confirm(msg(134)) != Answer::Yes) {
        showCount();
        return;
    }

    fillQuestList(questSearchStatement(clause));
}

void QuestEditor::emptyQuestList()
{
    m_lastSearch.clear();
    m_lvQuest->rows().clear();
    m_status->clear();
}

void QuestEditor::fillQuestList(const QString& statement)
{
    // The list keeps its rows when the query fails; it is refilled once the result is there.
    db::Query q(conn(), statement);
    binding::RowList& rows = m_lvQuest->rows();
    QList<int> fields;
    for (int c = 0; c < rows.columnCount(); ++c)
        fields << q.fieldIndex(rows.caption(c));
    m_lvQuest->setUpdatesEnabled(false);
    try {
        rows.clear();
        QStringList cells;
        while (q.next()) {
            cells.clear();
            // One line per quest: line breaks inside a text are shown as blanks.
            for (int field : fields) {
                QString cell = field >= 0 ? q.text(field) : QString();
                if (cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r')))
                    cell.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '))
                        .replace(QLatin1Char('\r'), QLatin1Char(' '));
                cells << cell;
            }
            rows.appendRow(cells);
        }
    } catch (...) {
        m_lvQuest->setUpdatesEnabled(true);
        throw;
    }
    m_lvQuest->setUpdatesEnabled(true);
    m_lastSearch = statement;
    showCount();
}

void QuestEditor::clearFilters()
{
    for (const char* name : {"edQuestID", "edQuestTitle", "edQuestGiverSearch", "edQuestTakerSearch",
                             "edZoneOrSortSearch", "edQuestFlagsSearch"})
        lineEdit(QString::fromLatin1(name))->clear();
    // The page-text and game-event searches share this handler.
    for (const char* name : {"edSearchPageTextEntry", "edSearchPageTextText", "edSearchPageTextNextPage",
                             "edSearchGameEventEntry", "edSearchGameEventDesc", "edgeentry", "edgedescription",
                             "edgelength", "edgeoccurence", "edgeholiday"})
        if (auto* e = qobject_cast<QLineEdit*>(main().page(QString::fromLatin1(name))))
            e->clear();
    emptyQuestList();
}

QString QuestEditor::selectedQuestCaption() const
{
    const int row = m_lvQuest ? m_lvQuest->selectedRow() : -1;
    return row < 0 ? QString() : m_lvQuest->rows().cell(row, 0);
}

void QuestEditor::editQuest()
{
    m_tabs->setCurrentIndex(Part1Tab);
    if (m_lvQuest->selectedRow() < 0)
        return;
    loadQuest(captionAsInteger(selectedQuestCaption()).toInt());
}

void QuestEditor::browseSite()
{
    if (m_lvQuest->selectedRow() < 0)
        return;
    main().dm().openSiteUrl(app::LinkKind::Quest, captionAsInteger(selectedQuestCaption()).toLongLong());
}

void QuestEditor::checkQuest()
{
    const QString caption = selectedQuestCaption();
    quest::checkQuest(main(), caption.isNull() ? std::nullopt : std::optional<QString>(caption));
}

void QuestEditor::checkAllQuests()
{
    QStringList captions;
    const binding::RowList& rows = m_lvQuest->rows();
    for (int r = 0; r < rows.rowCount(); ++r)
        captions << rows.cell(r, 0);
    quest::checkAllQuests(main(), captions);
}

void QuestEditor::pickQuesterFilter(QuesterRole role)
{
    const QString name = role == QuesterRole::Giver ? QStringLiteral("edQuestGiverSearch")
                                                    : QStringLiteral("edQuestTakerSearch");
    if (const std::optional<QuesterRef> picked = pickQuester(m_root->window(), conn(), lineEdit(name)->text()))
        setQuesterFilter(role, *picked);
}

void QuestEditor::setQuesterFilter(QuesterRole role, const QuesterRef& picked)
{
    if (role == QuesterRole::Taker && picked.kind == QLatin1String("item")) {
        interaction().information(msg(1));
        return;
    }
    const QString name = role == QuesterRole::Giver ? QStringLiteral("edQuestGiverSearch")
                                                    : QStringLiteral("edQuestTakerSearch");
    lineEdit(name)->setText(questerRefText(picked.kind, picked.id));
    filterChanged();
}

} // namespace orv::quest
