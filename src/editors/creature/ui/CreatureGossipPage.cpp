// The creature's "NPC gossip" tab (the selected spawn's npc_gossip row and the npc_text it
// shows, eight options of ten editors) and its "Locales NPC Text" tab (the text's
// translations in the locale chosen at start-up).
#include "host/ui/EditorHost.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "editors/creature/CreatureGossip.h"
#include "editors/creature/CreatureSubRecords.h"
#include "binding/ui/EditTracker.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/kit/ui/PageBuilder.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::creature {

using namespace orv::editors;

namespace {

QPushButton* connectButton(QWidget* root, const QString& name, std::function<void()> run)
{
    auto* bt = root->findChild<QPushButton*>(name);
    QObject::connect(bt, &QPushButton::clicked, bt, [run = std::move(run)] { guardAction(run); });
    return bt;
}

} // namespace

void CreatureEditor::buildGossipTabs()
{
    // --- NPC gossip --------------------------------------------------------------------------
    QList<FieldDef> text;
    for (int g = 0; g < 8; ++g) {
        const QStringList columns = npcTextOptionColumns(g);
        for (int k = 0; k < columns.size(); ++k) {
            const QString name = QStringLiteral("edcx") + columns.at(k);
            const QString labelName = QStringLiteral("lbcx") + columns.at(k);
            FieldDef f = k < 2 ? picked(sideEdit(name, columns.at(k)), lookup::PickerKind::TextField)
                : k == 2       ? picked(sideEdit(name, columns.at(k)), lookup::PickerKind::Language)
                               : edit(name, columns.at(k));
            text << labelled(f, labelName);
        }
    }
    text << spanned(button(QStringLiteral("btShowNPCtextScript"), QStringLiteral("Show NPC text script")), 0);
    const PageDef page{
        {{{group(QStringLiteral("gbNPCgossip"), QStringLiteral("NPC gossip"), 3,
                 {label(QStringLiteral("lbcgGossipHint"),
                        QStringLiteral("First, select creature from Creature Location tab!"), 0),
                  labelled(edit(names::gossipGuid, QStringLiteral("npc_guid")), QStringLiteral("lbcgnpc_guid")),
                  labelled(sideEdit(names::gossipText, QStringLiteral("textid")), QStringLiteral("lbcgtextid")),
                  button(QStringLiteral("btScriptNPCgossip"), QStringLiteral("Show NPC gossip script"))}),
           group(QStringLiteral("gbNPCText"), QStringLiteral("NPC text"), 10, text, 1)},
          1}}};
    QWidget* gossip = host().page(QStringLiteral("tsNPCgossip"));
    buildPage(gossip, page);
    // The text's own id is written under the gossip's textid; it is kept, not shown.
    auto* id = new QLineEdit(gossip);
    id->setObjectName(names::npcTextId);
    id->hide();
    for (int g = 0; g < 8; ++g) {
        const QStringList columns = npcTextOptionColumns(g);
        for (int k = 0; k < columns.size(); ++k) {
            // The language (with its side button) and the numbers show five digits whole.
            QLineEdit* e = lineEdit(QStringLiteral("edcx") + columns.at(k));
            const int digits = e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
            e->setFixedWidth(k < 2 ? 220 : k == 2 ? digits + 24 : digits);
        }
    }
    addSideButton(lineEdit(names::gossipText), [this] { loadGossipText(); });
    connectButton(gossip, QStringLiteral("btScriptNPCgossip"), [this] { showScriptTab(); });
    connectButton(gossip, QStringLiteral("btShowNPCtextScript"), [this] { showNpcTextScript(); });

    // --- Locales NPC Text: the locale's suffix is taken once, here ----------------------------
    const QString suffix = settings::loadLocales();
    QList<FieldDef> locales{
        labelled(sideEdit(names::localeEntry, QStringLiteral("Entry")), QStringLiteral("lblxentry")),
        button(QStringLiteral("btnpctext"), QStringLiteral("NPC Text Locales Script")), rowBreak()};
    for (int g = 0; g < 8; ++g)
        for (const QString& column : npcTextLocaleColumns(g, suffix)) {
            // edlxtext0_0_loc3 for the column Text0_0_loc3, labelled with the column's name.
            const QString lower = column.at(0).toLower() + column.mid(1);
            locales << labelled(
                picked(sideEdit(QStringLiteral("edlx") + lower, lower.left(20)), lookup::PickerKind::TextField),
                QStringLiteral("lblx") + lower);
        }
    QWidget* localesPage = host().page(QStringLiteral("tsLocalesNPCText"));
    auto* frame = new QWidget(localesPage);
    frame->setObjectName(QStringLiteral("NPCTextLoc1"));
    buildPage(
        frame,
        PageDef{{{{group(QStringLiteral("gbNPCTextLoc"), QStringLiteral("Locales NPC Text"), 2, locales, 1)}, 1}}});
    auto* lay = new QVBoxLayout(localesPage);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(frame);
    for (QLineEdit* e : frame->findChildren<QLineEdit*>())
        if (e->objectName().startsWith(QLatin1String("edlxtext")))
            e->setMinimumWidth(415);
    addSideButton(lineEdit(names::localeEntry), [this] { loadLocalesText(); });
    connectButton(localesPage, QStringLiteral("btnpctext"), [this] { showNpcTextLocalesScript(); });

    // Showing the gossip tab offers the selected spawn's guid.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        if (index != tabIndex(QStringLiteral("tsNPCgossip")))
            return;
        // The program's value, no edit of the user's.
        if (QLineEdit* guid = lineEdit(names::gossipGuid); guid->text().isEmpty()) {
            guid->setText(lineEdit(QStringLiteral("edclguid"))->text());
            if (m_edits)
                m_edits->markClean({names::gossipGuid});
        }
    });
}

void CreatureEditor::loadGossipText()
{
    // The text shown and its translations are replaced: their edits go only when the user says so.
    if (!confirmReload(npcTextPart()))
        return;
    binding::WidgetEditorSet& editors = record();
    const QString text = editors.text(names::gossipText);
    try {
        loadNpcText(conn(), editors, text);
        loadNpcTextLocales(conn(), editors, text);
    } catch (...) {
        partLoaded(npcTextPart(), false);
        throw;
    }
    partLoaded(npcTextPart(), true);
}

void CreatureEditor::loadLocalesText()
{
    // The entry typed to say which translations to load is no edit to keep.
    if (!confirmReload(npcTextLocalesPart(), {names::localeEntry}))
        return;
    binding::WidgetEditorSet& editors = record();
    try {
        loadNpcTextLocales(conn(), editors, editors.text(names::localeEntry));
    } catch (...) {
        partLoaded(npcTextLocalesPart(), false);
        throw;
    }
    partLoaded(npcTextLocalesPart(), true);
}

void CreatureEditor::showNpcTextScript()
{
    showScriptTab();
    m_script->setLog(QString());
    m_script->runBuild([this] {
        binding::WidgetEditorSet& editors = record();
        const binding::BuiltScript s = npcTextScript(conn(), editors);
        if (s.built)
            m_script->showBuilt(s);
    });
}

void CreatureEditor::showNpcTextLocalesScript()
{
    showScriptTab();
    m_script->setLog(QString());
    m_script->runBuild([this] {
        binding::WidgetEditorSet& editors = record();
        const binding::BuiltScript s = npcTextLocalesScript(conn(), editors);
        if (s.built)
            m_script->showBuilt(s);
    });
}

} // namespace orv::creature
