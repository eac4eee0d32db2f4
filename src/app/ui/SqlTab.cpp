#include "app/ui/SqlTab.h"
#include "app/UserInteraction.h"
#include "app/ui/QueryTableModel.h"
#include "db/Query.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace orv::app {

SqlTab::SqlTab(QWidget* page, db::Connection& conn) : QObject(page), m_conn(conn)
{
    setObjectName(QStringLiteral("SqlTab"));
    m_edit = new QPlainTextEdit(page);
    m_edit->setObjectName(QStringLiteral("SQLEdit"));
    m_edit->setPlainText(QStringLiteral("SELECT * \nFROM `quest_template` \nWHERE `entry`<500\nLIMIT 100"));
    m_edit->setMaximumHeight(120);
    QFont mono = m_edit->font();
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("monospace"));
    m_edit->setFont(mono);

    m_open = new QPushButton(QStringLiteral("Execute"), page);
    m_open->setObjectName(QStringLiteral("btSQLOpen"));

    m_model = new QueryTableModel(this);
    m_grid = new QTableView(page);
    m_grid->setObjectName(QStringLiteral("dbgSQL"));
    m_grid->setProperty("orvTextIsData", true);   // the captions are the result's field names
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);

    auto* top = new QHBoxLayout;
    top->addWidget(m_edit, 1);
    top->addWidget(m_open, 0, Qt::AlignTop);
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(top);
    lay->addWidget(m_grid, 1);

    connect(m_open, &QPushButton::clicked, this, [this] { guardAction([this] { execute(); }); });
    // Ctrl+Enter (either Enter key) and F5 run the query from anywhere on the page.
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
                                    QKeySequence(Qt::Key_F5)}) {
        auto* run = new QShortcut(key, page, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(run, &QShortcut::activated, m_open, &QPushButton::click);
    }
    m_open->setToolTip(QStringLiteral("Ctrl+Enter, F5"));
}

void SqlTab::execute()
{
    m_model->clear();
    db::Query q(m_conn, m_edit->toPlainText());
    m_model->setResult(q);
    // Wide enough for each field name; measuring the cells would cost too much on big results.
    const QFontMetrics fm = m_grid->horizontalHeader()->fontMetrics();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int need = fm.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 24;
        m_grid->setColumnWidth(c, qMax(need, m_grid->horizontalHeader()->defaultSectionSize()));
    }
}

} // namespace orv::app
