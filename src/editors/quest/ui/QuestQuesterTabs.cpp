// The quest editor's "Quest Givers" and "Quest Takers" tabs: the lists of the quest's givers
// and takers, the spawns (or item sources) of the selected one, add, delete and opening an
// entity in its editor.
#include "base/UserInteraction.h"
#include "binding/RowList.h"
#include "binding/ui/RowListView.h"
#include "editors/quest/QuestRecord.h"
#include "editors/quest/ui/QuestDialogs.h"
#include "editors/quest/ui/QuestEditor.h"
#include "translate/Messages.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::quest {

namespace {

// Object names and captions of one quester tab, plus the column count of its location list.
struct QuesterTabNames {
    const char* page;
    const char* info;
    const char* infoText;
    const char* add;
    const char* del;
    const char* list;
    const char* locationLabel;
    const char* locationText;
    const char* location;
    int locationColumns;
};

// Two fixed tables, one per role; every role other than Giver gets the taker table. The giver's
// location label starts as a dash line that showQuesterLocation replaces with message 17, 18 or
// 19.
const QuesterTabNames& tabNames(QuesterRole role)
{
    static const QuesterTabNames giver{"tsQuestGiver",
                                       "lbQuestGiverInfo",
                                       "Quest Givers (*_template)",
                                       "btAddQuestGiver",
                                       "btDelQuestGiver",
                                       "lvqtGiverTemplate",
                                       "lbLocationOrLoot",
                                       "----------------------------------------",
                                       "lvqtGiverLocation",
                                       12};
    static const QuesterTabNames taker{"tsQuestTaker",
                                       "lbQuestTakerInfo",
                                       "Quest Takers (*_template)",
                                       "btAddQuestTaker",
                                       "btDelQuestTaker",
                                       "lvqtTakerTemplate",
                                       "lbQuestTakerLocation",
                                       "Quest Taker location",
                                       "lvqtTakerLocation",
                                       8};
    return role == QuesterRole::Giver ? giver : taker;
}

} // namespace

binding::RowListView* QuestEditor::questerList(QuesterRole role) const
{
    // Null for either role until buildQuesterTab has run for it.
    return role == QuesterRole::Giver ? m_givers : m_takers;
}

void QuestEditor::buildQuesterTab(QuesterRole role)
{
    const QuesterTabNames& n = tabNames(role);
    QWidget* page = host().page(QString::fromLatin1(n.page));

    auto* info = new QLabel(QString::fromLatin1(n.info), page);
    info->setObjectName(QString::fromLatin1(n.info));
    info->setText(QString::fromLatin1(n.infoText));
    auto* add = new QPushButton(QStringLiteral("Add..."), page);
    add->setObjectName(QString::fromLatin1(n.add));
    auto* del = new QPushButton(QStringLiteral("Delete"), page);
    del->setObjectName(QString::fromLatin1(n.del));

    // Four columns (type, entry, name, Description), with the name column widened to 260.
    auto* list = new binding::RowListView(4, page);
    list->setObjectName(QString::fromLatin1(n.list));
    list->rows().setCaptions(
        {QStringLiteral("type"), QStringLiteral("entry"), QStringLiteral("name"), QStringLiteral("Description")});
    list->header()->resizeSection(2, 260);
    list->bindButtons(nullptr, del);

    auto* locationLabel = new QLabel(QString::fromLatin1(n.locationText), page);
    locationLabel->setObjectName(QString::fromLatin1(n.locationLabel));
    auto* location = new binding::RowListView(n.locationColumns, page);
    location->setObjectName(QString::fromLatin1(n.location));

    auto* top = new QHBoxLayout;
    top->addWidget(info, 1);
    top->addWidget(add);
    top->addWidget(del);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top);
    lay->addWidget(list, 1);
    lay->addWidget(locationLabel);
    lay->addWidget(location, 1);

    // Only the giver's label is kept, so only the giver tab changes its location caption; the
    // taker label keeps "Quest Taker location".
    if (role == QuesterRole::Giver) {
        m_givers = list;
        m_giverLocation = location;
        m_locationOrLoot = locationLabel;
    } else {
        m_takers = list;
        m_takerLocation = location;
    }

    QObject::connect(add, &QPushButton::clicked, add,
                     [this, role] { guardAction([this, role] { addQuester(role); }); });
    QObject::connect(del, &QPushButton::clicked, del,
                     [this, role] { guardAction([this, role] { deleteQuester(role); }); });
    QObject::connect(list, &binding::RowListView::rowSelected, list,
                     [this, role] { guardAction([this, role] { showQuesterLocation(role); }); });
    // A double-click on empty space with no selected row opens nothing.
    QObject::connect(list, &QAbstractItemView::doubleClicked, list, [this, role, list] {
        if (list->selectedRow() >= 0)
            guardAction([this, role] { openQuester(role); });
    });
}

void QuestEditor::addQuester(QuesterRole role)
{
    binding::RowList& rows = questerList(role)->rows();
    const int row = rows.currentRow();
    // The dialog is preset with the selected row's kind and id, or with nothing when no row is
    // current; cancelling adds no row.
    const QString preset = row >= 0 ? questerRefText(rows.cell(row, 0), rows.cell(row, 1)) : QString();
    if (const std::optional<QuesterRef> picked = pickQuester(m_root->window(), conn(), preset))
        addQuesterRow(role, *picked);
}

void QuestEditor::addQuesterRow(QuesterRole role, const QuesterRef& picked)
{
    // An item cannot be a taker: message 1 is shown and the list is left unchanged.
    if (role == QuesterRole::Taker && picked.kind == QLatin1String("item")) {
        interaction().information(msg(1));
        return;
    }
    // Only the kind and id cells are given.
    questerList(role)->rows().appendRow({picked.kind, picked.id});
}

void QuestEditor::deleteQuester(QuesterRole role)
{
    binding::RowList& rows = questerList(role)->rows();
    // Does nothing when no row is current.
    if (rows.currentRow() >= 0)
        rows.removeRow(rows.currentRow());
}

void QuestEditor::showQuesterLocation(QuesterRole role)
{
    const binding::RowList& rows = questerList(role)->rows();
    const int row = rows.currentRow();
    if (row < 0)
        return;
    const QString kind = rows.cell(row, 0);
    const QString id = rows.cell(row, 1);
    binding::RowList& location = (role == QuesterRole::Giver ? m_giverLocation : m_takerLocation)->rows();
    // A giver creature gets message 17 and any other kind with a statement gets 18; the message
    // number is also stored as the label's orvMessage property. An item giver with no statement
    // gets message 19 and its loot and vendor rows instead; every other case just empties the
    // list.
    if (const std::optional<QString> sql = questerLocationStatement(kind, id)) {
        if (role == QuesterRole::Giver) {
            const int message = kind == QLatin1String("creature") ? 17 : 18;
            m_locationOrLoot->setText(msg(message));
            m_locationOrLoot->setProperty("orvMessage", message);
        }
        binding::fillListFromQuery(conn(), *sql, location);
    } else if (role == QuesterRole::Giver && kind == QLatin1String("item")) {
        m_locationOrLoot->setText(msg(19));
        m_locationOrLoot->setProperty("orvMessage", 19);
        location.clear();
        loadLootedFrom(conn(), location, id);
    } else {
        location.clear();
    }
}

void QuestEditor::openQuester(QuesterRole role)
{
    const binding::RowList& rows = questerList(role)->rows();
    const int row = rows.currentRow();
    // Opens the selected row's kind and id in that entity's editor; does nothing without a current
    // row.
    if (row >= 0)
        openQuesterInEditor(host(), rows.cell(row, 0), rows.cell(row, 1));
}

} // namespace orv::quest
