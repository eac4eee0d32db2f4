/*
 * A dialog that lays a character data string out as a key/value grid and joins the edited values
 * back. SetData splits the text with splitData into named fields and a list of problems, fills one
 * row per field, and shows up to ten problems in red above the grid. GetData reads the value
 * column back through joinData, and accept closes the dialog only when that join does not throw.
 * The problems only fill the label; they never add or drop rows.
 */
#include "editors/character/ui/CharacterDataForm.h"
#include "base/HourGlass.h"
#include "base/UserInteraction.h"
#include "editors/character/CharacterData.h"
#include "translate/ui/FormTranslation.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv::character {

namespace {
// At most this many problems are listed; the rest are counted.
constexpr int kListedProblems = 10;
} // namespace

TCharacterDataForm::TCharacterDataForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CharacterDataForm"));
    setWindowTitle(QStringLiteral("Character Data"));
    auto* layout = new QVBoxLayout(this);
    m_problems = new QLabel(this);
    m_problems->setObjectName(QStringLiteral("lbDataProblems"));
    m_problems->setWordWrap(true);
    m_problems->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A dark red text colour marks the problems label.
    QPalette red = m_problems->palette();
    red.setColor(QPalette::WindowText, QColor(160, 0, 0));
    m_problems->setPalette(red);
    // The label stays hidden until SetData finds a problem.
    m_problems->hide();
    layout->addWidget(m_problems);

    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("vleMain"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
    // Each row is the font's height plus 6 pixels tall.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 300);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TCharacterDataForm::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 600);
    // With a parent, the dialog is centred on the parent's top-level window; without one, Qt
    // chooses its position.
    if (parent)
        move(parent->window()->geometry().center() - rect().center());
    // This runs last, once every child created above exists.
    translate::translateForm(this);
}

void TCharacterDataForm::SetData(const QString& text)
{
    base::showHourGlassCursor();
    const SplitData split = splitData(text);
    // Repainting is paused while the cells are filled, then turned back on below.
    m_grid->setUpdatesEnabled(false);
    // Dropping to 0 rows first discards the old items, so no row keeps a value from an earlier
    // string.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(split.fields.size()));
    // The vertical header counts the fields from 0, as the server numbers them.
    QStringList numbers;
    numbers.reserve(split.fields.size());
    for (int i = 0; i < split.fields.size(); ++i) {
        auto* key = new QTableWidgetItem(split.fields.at(i).name);
        // Only the value column can be edited; the field names stay fixed.
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(i, 0, key);
        m_grid->setItem(i, 1, new QTableWidgetItem(split.fields.at(i).value));
        numbers << QString::number(i);
    }
    m_grid->setVerticalHeaderLabels(numbers);
    m_grid->setUpdatesEnabled(true);

    // With 13 problems, for example, the first 10 are listed and the text "... and 3 more." is
    // added.
    QStringList shown = split.problems.mid(0, kListedProblems);
    if (split.problems.size() > kListedProblems)
        shown << translate::sectionText(translate::SectionMain, QStringLiteral("DataMoreProblems"),
                                        QStringLiteral("... and %1 more."))
                     .arg(split.problems.size() - kListedProblems);
    m_problems->setText(shown.join(QLatin1Char('\n')));
    m_problems->setVisible(!shown.isEmpty());
}

QString TCharacterDataForm::problems() const
{
    // This is the label's text, so with more than ten problems it is the shortened list plus its
    // "more" line.
    return m_problems->text();
}

QString TCharacterDataForm::GetData() const
{
    QStringList values;
    values.reserve(m_grid->rowCount());
    for (int i = 0; i < m_grid->rowCount(); ++i) {
        const QTableWidgetItem* item = m_grid->item(i, 1);
        // A cell without an item counts as an empty value.
        values << (item ? item->text() : QString());
    }
    return joinData(values);
}

void TCharacterDataForm::accept()
{
    // A value that cannot be written keeps the form open, named in the message.
    if (guardAction([this] { (void)GetData(); }))
        QDialog::accept();
}

} // namespace orv::character
