// The creature's "Event AI" tab: its creature_ai_scripts rows on the kit's row-list page, the
// event and action type pickers, and the parameter hints that follow the chosen types.
#include "host/ui/EditorHost.h"
#include "base/UserInteraction.h"
#include "binding/RowListScripts.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "editors/creature/CreatureEventAI.h"
#include "editors/creature/CreatureRecord.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/creature/ui/CreatureEventAIPage.h"
#include "editors/kit/ui/RowListPage.h"
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::creature {

using namespace orv::editors;

namespace {

// True for event_type and for columns such as action2_type, which start with "action" and end in
// "_type"; action2_param1 fails the suffix test, so it is no type column.
bool isTypeColumn(const QString& c)
{
    return c == QLatin1String("event_type")
        || (c.startsWith(QLatin1String("action")) && c.endsWith(QLatin1String("_type")));
}

} // namespace

RowListPageDef eventAIPageDef()
{
    // One editor per creature_ai_scripts column, named edcn plus the column and labelled lbcn plus
    // the column. event_type gets the event-type picker, the three action types get the
    // action-type picker, and every other column gets a plain edit.
    RowListPageDef d;
    d.table = QStringLiteral("creature_ai_scripts");
    d.alias = QStringLiteral("cn");
    d.list = names::eventAIList;
    d.columns = eventAIColumns();
    for (const QString& c : d.columns) {
        const QString name = QStringLiteral("edcn") + c;
        FieldDef f = c == QLatin1String("event_type") ? picked(sideEdit(name, c), lookup::PickerKind::EventType)
            : isTypeColumn(c)                         ? picked(sideEdit(name, c), lookup::PickerKind::ActionType)
                                                      : edit(name, c);
        f = labelled(f, QStringLiteral("lbcn") + c);
        // Only the comment editor is passed through spanned; all the others go in as built.
        d.editors << (c == QLatin1String("comment") ? spanned(f, 0) : f);
    }
    d.editorColumns = 6;
    d.buttonStem = QStringLiteral("EventAI");
    d.rowScript = {QStringLiteral("Button2"), QStringLiteral("Show Event AI Script")};
    d.fullScript = {QStringLiteral("Button1"), QStringLiteral("Show FULL EventAI Script")};
    return d;
}

void followEventAITypes(RowListPage* page)
{
    // The parameter editors' hints follow the types, not the language file.
    for (const QString& c : eventAIColumns())
        if (c.contains(QLatin1String("param")) || isTypeColumn(c))
            page->editor(c)->setProperty("orvHintIsData", true);
    QLineEdit* eventType = page->editor(QStringLiteral("event_type"));
    // The page is the connection's context, so the hint updates stop when the page is destroyed.
    QObject::connect(eventType, &QLineEdit::textChanged, page, [page](const QString& text) {
        // The -1 fallback for text that is no number leaves the four parameters without a hint, as
        // with the actions below.
        const std::array<QString, 4> hints = eventParamHints(eventAIType(text, -1));
        // hints[0..3] go to event_param1..event_param4.
        for (int p = 0; p < 4; ++p)
            page->editor(QStringLiteral("event_param%1").arg(p + 1))->setToolTip(hints[size_t(p)]);
    });
    for (int a = 1; a <= 3; ++a) {
        QLineEdit* type = page->editor(QStringLiteral("action%1_type").arg(a));
        // Capturing `a` ties each type editor to its own parameters: action2_type changes only
        // action2_param1..3.
        QObject::connect(type, &QLineEdit::textChanged, page, [page, type, a](const QString& text) {
            // Text that is no number describes type 1 and leaves the parameters without a hint.
            type->setToolTip(actionHint(eventAIType(text, 1), 0));
            // Hint index 0 is the type editor's own tooltip, so the parameters use indices 1 to 3.
            for (int p = 1; p <= 3; ++p)
                page->editor(QStringLiteral("action%1_param%2").arg(a).arg(p))
                    ->setToolTip(actionHint(eventAIType(text, -1), p));
        });
    }
}

void CreatureEditor::buildEventAITab()
{
    RowListPageDef d = eventAIPageDef();
    // The key is read from edctEntry each time the page asks, so it always follows the creature
    // currently loaded.
    d.key = [this] { return lineEdit(names::entry)->text(); };
    d.script = [this](const binding::RowList& rows, const QString& key) {
        const binding::TableRef t{QString(), QStringLiteral("creature_ai_scripts")};
        // The full script is built from the list's rows under the key, with the column types read
        // through the connection for this table.
        return binding::buildFullScriptFromRows(t, rows, key, binding::withColumnTypes(conn(), t, eventAIRowFormat()));
    };
    d.showScriptPage = [this] { showScriptTab(); };
    d.setScript = [this](const QString& s) { m_script->setScript(s); };
    // The page is built on the tsCreatureEventAI tab and kept for eventAI().
    m_eventAI = new RowListPage(std::move(d), host().page(QStringLiteral("tsCreatureEventAI")));
    m_eventAI->list()->rows().setCaptions(eventAICaptions());
    followEventAITypes(m_eventAI);

    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">EventAI documentation</a>").arg(eventAIDocumentationUrl()),
                            m_eventAI);
    link->setObjectName(QStringLiteral("linkEventAIInfo"));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Opening the link runs inside guardAction, so a failure is reported like any other user
    // action.
    QObject::connect(link, &QLabel::linkActivated, link,
                     [](const QString& url) { guardAction([url] { interaction().openUrl(url); }); });
    // The documentation link is appended below the page's own rows and buttons.
    qobject_cast<QVBoxLayout*>(m_eventAI->layout())->addWidget(link);
}

} // namespace orv::creature
