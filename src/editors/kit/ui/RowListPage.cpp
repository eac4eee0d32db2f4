#include "editors/kit/ui/RowListPage.h"
#include "base/UserInteraction.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/WidgetEditorSet.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::editors {

FullScript fromRows(const QString& table, const binding::RowScriptFormat& format)
{
    return [table, format](const binding::RowList& rows, const QString& key) {
        return binding::buildFullScriptFromRows({QString(), table}, rows, key, format);
    };
}

FullScript fromTypedRows(db::Connection& conn, const QString& table, const binding::RowScriptFormat& format)
{
    return [&conn, table, format](const binding::RowList& rows, const QString& key) {
        const binding::TableRef t{QString(), table};
        return binding::buildFullScriptFromRows(t, rows, key, binding::withColumnTypes(conn, t, format));
    };
}

FullScript fromTable(db::Connection& conn, const QString& table, const QString& keyColumn)
{
    return [&conn, table, keyColumn](const binding::RowList&, const QString& key) {
        return binding::buildFullScriptFromTable(conn, {QString(), table}, keyColumn, key);
    };
}

namespace {

QPushButton* makeButton(QWidget* parent, QHBoxLayout* row, const NamedButton& b, std::function<void()> run)
{
    auto* button = new QPushButton(b.caption, parent);
    button->setObjectName(b.name);
    row->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, button, [run = std::move(run)] { guardAction(run); });
    return button;
}

} // namespace

RowListPage::RowListPage(RowListPageDef def, QWidget* page) : QWidget(page), m_def(std::move(def))
{
    setObjectName(m_def.name.isEmpty() ? QStringLiteral("pn") + m_def.alias + QStringLiteral("Rows") : m_def.name);

    auto* hint = new QLabel(m_def.hint.caption, this);
    hint->setObjectName(m_def.hint.name);
    // A long hint wraps rather than widening the window.
    hint->setWordWrap(true);
    hint->setVisible(!m_def.hint.name.isEmpty());

    m_list = new binding::RowListView(m_def.listColumns > 0 ? m_def.listColumns : int(m_def.columns.size()), this);
    m_list->setObjectName(m_def.list);
    m_list->rows().setCaptions(m_def.columns);
    m_list->header()->setDefaultSectionSize(90);

    QList<FieldDef> fields = m_def.editors;
    if (fields.isEmpty())
        for (const QString& c : m_def.columns)
            fields << edit(prefix() + c, c);
    QGroupBox* editors = buildGroup(group(m_def.editorGroup.isEmpty() ? QStringLiteral("gb") + m_def.alias + QStringLiteral("Row")
                                                                      : m_def.editorGroup,
                                          m_def.editorCaption, m_def.editorColumns, fields),
                                    this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QString bt = QStringLiteral("bt") + m_def.buttonStem;
    m_add = makeButton(this, buttons, {bt + QStringLiteral("Add"), QStringLiteral("Add")}, [this] { addRow(); });
    m_update = makeButton(this, buttons, {bt + QStringLiteral("Upd"), QStringLiteral("Update")}, [this] { updateRow(); });
    m_delete = makeButton(this, buttons, {bt + QStringLiteral("Del"), QStringLiteral("Delete")}, [this] { deleteRow(); });
    if (!m_def.rowScript.name.isEmpty())
        makeButton(this, buttons, m_def.rowScript, [this] { showRowScript(); });
    if (!m_def.fullScript.name.isEmpty())
        makeButton(this, buttons, m_def.fullScript, [this] { showFullScript(); });
    m_list->bindButtons(m_update, m_delete);
    connect(m_list, &binding::RowListView::rowSelected, this, [this] { guardAction([this] { showRow(); }); });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(hint);
    lay->addWidget(m_list, 1);
    lay->addWidget(editors);
    lay->addLayout(buttons);

    if (page) {
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(this);
    }
}

QString RowListPage::prefix() const
{
    return QStringLiteral("ed") + m_def.alias;
}

QLineEdit* RowListPage::editor(const QString& column) const
{
    return findChild<QLineEdit*>(prefix() + column);
}

void RowListPage::fill(db::Connection& conn, const QString& statement)
{
    binding::fillListFromQuery(conn, statement, m_list->rows());
}

QString RowListPage::fullScript() const
{
    return m_def.script(m_list->rows(), m_def.key ? m_def.key() : QString());
}

void RowListPage::addRow()
{
    binding::WidgetEditorSet eds(this);
    binding::addListRow(eds, prefix(), m_list->rows(), m_def.columns);
}

void RowListPage::updateRow()
{
    binding::WidgetEditorSet eds(this);
    binding::updateListRow(eds, prefix(), m_list->rows(), m_def.columns);
}

void RowListPage::deleteRow()
{
    binding::deleteListRow(m_list->rows());
}

void RowListPage::showRow()
{
    binding::WidgetEditorSet eds(this);
    binding::showListRow(eds, prefix(), m_list->rows(), m_def.columns);
}

void RowListPage::showRowScript()
{
    if (m_def.showScriptPage)
        m_def.showScriptPage();
}

void RowListPage::showFullScript()
{
    showRowScript();
    if (m_def.setScript)
        m_def.setScript(fullScript());
}

} // namespace orv::editors
