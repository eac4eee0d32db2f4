/*
 * Implements the spawn GUID picker dialog. The search fills the template list from
 * spawnTemplateStatement. Selecting a template triggers listSpawns, which fills the spawn list for
 * that entry. The spawn selection drives OK and pickedGuid. preset runs the same chain from a
 * guid: it reads the guid's template id, puts it in edID, runs search and then selects the
 * matching spawn row. Every query runs inside guardAction, so a failure shows a message and leaves
 * the dialog open.
 */
#include "dialogs/ui/GUIDForm.h"
#include "base/HourGlass.h"
#include "base/UserInteraction.h"
#include "binding/ui/RowListView.h"
#include "db/Query.h"
#include "dialogs/EntitySearch.h"
#include "translate/ui/FormTranslation.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::dialogs {

namespace {

binding::RowListView* reportList(const QString& name, const QStringList& columns, QWidget* parent)
{
    auto* lv = new binding::RowListView(int(columns.size()), parent);
    lv->setObjectName(name);
    // fitColumns marks the list so its columns size to their contents.
    lv->setProperty("fitColumns", true); // columns as wide as what they show
    lv->rows().setCaptions(columns);
    // The selected row keeps its highlight while the list has no focus.
    QPalette pal = lv->palette();
    pal.setBrush(QPalette::Inactive, QPalette::Highlight, pal.brush(QPalette::Active, QPalette::Highlight));
    pal.setBrush(QPalette::Inactive, QPalette::HighlightedText, pal.brush(QPalette::Active, QPalette::HighlightedText));
    lv->setPalette(pal);
    return lv;
}

// Fills a list from a statement; the list keeps its rows when the query fails.
void fillRows(db::Connection& conn, const QString& statement, binding::RowListView* list)
{
    // The query runs before the rows are cleared. A statement that fails at this point throws
    // while the old rows are still in place.
    db::Query q(conn, statement);
    binding::RowList& rows = list->rows();
    binding::RowList::Bulk bulk(list->rows());
    rows.clear();
    QStringList cells;
    // The row gets one cell per result field, in result order. A list must have at least as many
    // columns as the statement selects.
    while (q.next()) {
        cells.clear();
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << q.text(i);
        rows.appendRow(cells);
    }
}

} // namespace

TGUIDForm::TGUIDForm(db::Connection& conn, SpawnTable table, QWidget* parent)
    : QDialog(parent), m_conn(conn), m_table(table)
{
    setObjectName(QStringLiteral("GUIDForm"));
    // The caption names the table: the language file translates its first part only.
    setProperty("orvTitleIsData", true);
    // The table name is appended after translation, so the title reads e.g. "Get GUID for
    // creature" in any language.
    setWindowTitle(translate::translator().lookup(QStringLiteral("Caption"), translate::SectionGetGuid,
                                                  QStringLiteral("Get GUID for"))
                   + QLatin1Char(' ') + spawnTableName(table));
    auto* outer = new QVBoxLayout(this);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnSearch"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto addEdit = [&](const char* name, const char* caption, int row) {
        auto* ed = new QLineEdit(panel);
        ed->setObjectName(QString::fromLatin1(name));
        auto* lb = new QLabel(QString::fromLatin1(caption), panel);
        // The label takes the edit's name with "lb" in place of "ed": "edID" gives "lbID".
        lb->setObjectName(QStringLiteral("lb") + ed->objectName().mid(2));
        lb->setBuddy(ed);
        grid->addWidget(lb, row, 0);
        grid->addWidget(ed, row, 1);
        return ed;
    };
    m_id = addEdit("edID", "ID", 0);
    m_name = addEdit("edName", "Name", 1);
    auto* searchButton = new QPushButton(QStringLiteral("Search"), panel);
    searchButton->setObjectName(QStringLiteral("btSearch"));
    searchButton->setDefault(true);
    grid->addWidget(searchButton, 1, 2);
    grid->setColumnStretch(1, 1);
    outer->addWidget(panel);

    m_templates = reportList(QStringLiteral("lvCreatureOrGO"), {QStringLiteral("ID"), QStringLiteral("Name")}, this);
    m_templates->header()->resizeSection(0, 80);
    m_templates->header()->setStretchLastSection(true);
    outer->addWidget(m_templates, 1);
    m_spawns = reportList(
        QStringLiteral("lvGUID"),
        {QStringLiteral("GUID"), QStringLiteral("map"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")},
        this);
    outer->addWidget(m_spawns, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnBottom"));
    auto* bl = new QHBoxLayout(bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), bottom);
    m_ok->setObjectName(QStringLiteral("btOK"));
    m_ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), bottom);
    cancel->setObjectName(QStringLiteral("btCancel"));
    cancel->setAutoDefault(false);
    bl->addWidget(m_ok);
    bl->addWidget(cancel);
    outer->addWidget(bottom);

    connect(searchButton, &QPushButton::clicked, this, [this] { search(); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (pickedGuid())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The template selection drives the spawn list: each change, including to -1, reloads or
    // empties it.
    connect(m_templates, &binding::RowListView::selectionChangedTo, this, [this](int row) { listSpawns(row); });
    connect(m_spawns, &binding::RowListView::selectionChangedTo, this, [this] { updateOk(); });
    connect(m_spawns, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && pickedGuid())
            accept();
    });
    updateOk();
    resize(sizeHint().expandedTo(QSize(520, 480)));
    // Translation comes last, after every widget exists under its object name.
    translate::translateForm(this);
}

void TGUIDForm::updateOk()
{
    m_ok->setEnabled(m_spawns->selectedRow() >= 0);
}

void TGUIDForm::search()
{
    const bool ok = guardAction([this] {
        base::showHourGlassCursor();
        const QString statement = spawnTemplateStatement(m_table, m_id->text(), m_name->text());
        // The template selection is cleared first, so no previous row stays selected over the new
        // rows.
        m_templates->selectRow(-1);
        fillRows(m_conn, statement, m_templates);
    });
    if (ok && m_templates->rows().rowCount() > 0) {
        m_templates->setFocus();
        // Selecting the first template lists its spawns through the selectionChangedTo connection.
        m_templates->selectRow(0);
    }
    // Runs even after a failed search, because the spawn selection may have changed.
    updateOk();
}

void TGUIDForm::listSpawns(int row)
{
    guardAction([this, row] {
        // The spawn selection is cleared before its rows change, so OK never refers to a spawn of
        // the previous template.
        m_spawns->selectRow(-1);
        if (row < 0) {
            m_spawns->rows().clear();
            return;
        }
        // The template's column 0 text goes through wholeNumber, so a non-numeric cell throws here
        // and shows a message.
        fillRows(m_conn, spawnListStatement(m_table, m_templates->rows().cell(row, 0)), m_spawns);
    });
    updateOk();
}

void TGUIDForm::preset(const QString& guid)
{
    // Texts that are no preset leave the dialog empty, for a fresh search.
    if (!isPresetText(guid.trimmed()))
        return;
    guardAction([this, guid] {
        QString entry;
        QString statement;
        try {
            statement = spawnTemplateOfGuidStatement(m_table, guid);
        } catch (const std::exception&) {
            // A guid that is no whole number is silently skipped rather than reported.
            return; // no guid: nothing to preset
        }
        {
            db::Query q(m_conn, statement);
            // A guid no spawn row has returns here, and the lists stay empty.
            if (!q.next())
                return;
            entry = q.text(0);
        }
        m_id->setText(entry);
        search();
        const QString wanted = guid.trimmed();
        binding::RowList& spawns = m_spawns->rows();
        // Matches by exact text against column 0. The first equal row is selected and the search
        // stops.
        for (int r = 0; r < spawns.rowCount(); ++r)
            if (spawns.cell(r, 0) == wanted) {
                m_spawns->selectRow(r);
                break;
            }
    });
    updateOk();
}

std::optional<QString> TGUIDForm::pickedGuid() const
{
    const int row = m_spawns->selectedRow();
    if (row < 0)
        return std::nullopt;
    return m_spawns->rows().cell(row, 0);
}

void TGUIDForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the spawns so that, after a preset, the arrow keys move among the sibling
    // spawns.
    m_spawns->setFocus();
}

std::optional<QString> TGUIDForm::pick(QWidget* parent, db::Connection& conn, SpawnTable table,
                                       const QString& editorText)
{
    TGUIDForm form(conn, table, parent);
    // The preset runs before exec, so the lists are already filled when the dialog appears.
    form.preset(editorText);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // Only an accepted dialog returns a guid. OK and double-click accept only with a spawn
    // selected, so this is normally set.
    return form.pickedGuid();
}

} // namespace orv::dialogs
