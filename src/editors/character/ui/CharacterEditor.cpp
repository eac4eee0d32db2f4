// The character editor's frame: its warning line, the Character tab, the load, the data-field
// editor and the Script page.
#include "editors/character/ui/CharacterEditor.h"
#include "host/ui/EditorHost.h"
#include "base/EntityKind.h"
#include "base/UserInteraction.h"
#include "base/OrvError.h"
#include "settings/AppSettings.h"
#include "binding/EditorState.h"
#include "binding/FieldBinding.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/character/CharacterRecord.h"
#include "editors/character/CharacterScript.h"
#include "editors/character/CharacterTabs.h"
#include "editors/character/ui/CharacterDataForm.h"
#include "editors/character/ui/CharacterPages.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/RowListPage.h"
#include "lookup/ui/PickerService.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace orv::character {

CharacterEditor::CharacterEditor(host::EditorHost& host) : MainFormModule(host) {}

CharacterEditor::~CharacterEditor()
{
    dialogs::setEntryLoader(EntityKind::Character, {});
}

int CharacterEditor::tabIndex(const QString& page)
{
    return characterTabs().indexOf(page);
}

db::Connection& CharacterEditor::conn() const
{
    return host().connection();
}

QString CharacterEditor::charactersDb() const
{
    return host().charactersDatabase();
}

QLineEdit* CharacterEditor::lineEdit(const QString& name) const
{
    return m_root ? m_root->findChild<QLineEdit*>(name) : nullptr;
}

void CharacterEditor::createControls()
{
    m_root = host().page(characterTabs().top);
    m_tabs = host().pageControl(characterTabs().pageControl);
    if (!m_root || !m_tabs)
        return;
    // The warning across the top of the page.
    if (auto* lay = qobject_cast<QVBoxLayout*>(m_root->layout())) {
        auto* warning = new QLabel(
            QStringLiteral("This is alpha character editor. Use it at your own risk, and make sure you have backup!"),
            m_root);
        warning->setObjectName(QStringLiteral("pnCharacterWarning"));
        warning->setFrameShape(QFrame::StyledPanel);
        warning->setContentsMargins(6, 4, 6, 4);
        QFont bold = warning->font();
        bold.setBold(true);
        warning->setFont(bold);
        lay->insertWidget(0, warning);
    }
    buildSearchTab();
    buildCharacterTab();
    buildInventoryTab();
    buildScriptTab();
    trackEdits();

    // The data-field editor behind edhtdata's side button, and the links that open a character.
    QPointer<QWidget> root(m_root);
    lookup::PickerService::instance().setRecordSearch(
        lookup::PickerKind::CharacterData,
        [root](QWidget* parent, const QString& initial, std::function<void(const QString&)> done) {
            if (!root || initial.trimmed().isEmpty())
                return;
            TCharacterDataForm form(parent);
            form.SetData(initial);
            if (form.exec() == QDialog::Accepted)
                done(form.GetData());
        });
    dialogs::setEntryLoader(EntityKind::Character,
                            [this](const QString& guid) { guardAction([&] { loadCharacter(guidButtonValue(guid)); }); });
}

void CharacterEditor::setLabels()
{
    if (!m_root)
        return;
    binding::WidgetEditorSet editors(m_root);
    binding::setLabelsFromNames(editors);
}

void CharacterEditor::buildCharacterTab()
{
    QWidget* page = host().page(QStringLiteral("tsCharacter"));
    editors::buildPage(page, characterPage());
    // The data field's long caption wraps rather than widening its column.
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->buddy() == lineEdit(names::data))
            label->setWordWrap(true);
    QLineEdit* guid = lineEdit(names::guid);
    editors::addSideButton(guid, [this, guid] { loadCharacter(guidButtonValue(guid->text()), names::guid); });
    auto* bt = page->findChild<QPushButton*>(QStringLiteral("btShowCharacterScript"));
    QObject::connect(bt, &QPushButton::clicked, bt, [this] {
        guardAction([this] { m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsCharacterScript"))); });
    });
}

void CharacterEditor::buildInventoryTab()
{
    using namespace editors;
    RowListPageDef d;
    d.table = QStringLiteral("character_inventory");
    d.alias = QStringLiteral("hi");
    d.list = names::inventoryList;
    d.columns = {"guid", "bag", "slot", "item", "item_template"};
    d.listColumns = 6;   // the item's name, never written
    d.editors = {edit(QStringLiteral("edhiguid"), QStringLiteral("guid")), edit(QStringLiteral("edhibag"), QStringLiteral("bag")),
                 edit(QStringLiteral("edhislot"), QStringLiteral("slot")), edit(QStringLiteral("edhiitem"), QStringLiteral("item")),
                 picked(sideEdit(QStringLiteral("edhiitem_template"), QStringLiteral("item_template")),
                        lookup::PickerKind::Item)};
    d.editorColumns = 5;
    d.buttonStem = QStringLiteral("CharInv");
    d.rowScript = {QStringLiteral("btShowCharacterInventoryScript"), QStringLiteral("Show Character Inventory Script")};
    d.fullScript = {QStringLiteral("btShowFULLCharacterInventoryScript"),
                    QStringLiteral("Show FULL Character Inventory Script")};
    d.hint = {QStringLiteral("lbhiInventoryHint"),
              QStringLiteral("Double-click a row to open its item template in the item editor.")};
    d.key = [this] { return lineEdit(names::guid)->text(); };
    d.script = [this](const binding::RowList& rows, const QString& guid) {
        return fullInventoryScript(conn(), rows, charactersDb(), guid);
    };
    d.showScriptPage = [this] { m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsCharacterScript"))); };
    d.setScript = [this](const QString& s) { m_script->setScript(s); };
    m_inventory = new RowListPage(std::move(d), host().page(QStringLiteral("tsCharacterInventory")));
    m_inventory->list()->rows().setCaptions({"guid", "bag", "slot", "item", "item_template", "name"});
    QObject::connect(m_inventory->list(), &QAbstractItemView::doubleClicked, m_inventory,
                     [this](const QModelIndex& index) { guardAction([&] { openInventoryItem(index.row()); }); });
}

void CharacterEditor::openInventoryItem(int row)
{
    const binding::RowList& rows = m_inventory->list()->rows();
    if (row < 0 || row >= rows.rowCount())
        return;
    const QString entry = rows.cell(row, 4).trimmed();
    if (!entry.isEmpty())
        dialogs::openEntityInEditor(m_root, EntityKind::Item, entry);
}

void CharacterEditor::buildScriptTab()
{
    QWidget* page = host().page(QStringLiteral("tsCharacterScript"));
    m_script = new binding::ScriptPage(binding::ScriptPage::Editor::Character, page);
    m_script->setConnection(&conn());
    m_script->setScriptLog(host().scriptLog());
    QPalette navy = m_script->scriptMemo()->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    m_script->scriptMemo()->setPalette(navy);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_script);
    // Showing the tab builds the script of the tab the user came from.
    m_script->followTabs(m_tabs, [this](QWidget* cameFrom) { scriptOf(cameFrom); });
}

void CharacterEditor::trackEdits()
{
    // The character's row and its inventory list are its record; the inventory editors only
    // show a row, so changing them is no edit until it reaches the list.
    m_script->setRecordParts([this] {
        binding::WidgetEditorSet editors(m_root);
        return characterRecordParts(editors, charactersDb());
    });
    binding::EditorState::Scope scope;
    scope.editorPrefixes = {QStringLiteral("edht"), QStringLiteral("cbht")};
    scope.lists = {names::inventoryList};
    m_edits = new binding::EditTracker(m_root, scope, m_root);
    m_edits->followExecutions(m_script);
    m_edits->setClear([this] {
        binding::WidgetEditorSet editors(m_root);
        binding::clearEditors(editors, EntityKind::Character);
        m_inventory->list()->rows().clear();
        m_script->forgetRecord();
    });
    host().trackEdits(m_edits, characterTabs().top);
}

void CharacterEditor::scriptOf(QWidget* cameFrom)
{
    if (!cameFrom)
        return;
    if (cameFrom->objectName() == QLatin1String("tsCharacter"))
        showCharacterScript();
    else if (cameFrom->objectName() == QLatin1String("tsCharacterInventory"))
        showInventoryScript();
}

void CharacterEditor::showCharacterScript()
{
    m_script->setLog(QString());
    m_script->runBuild([this] {
        binding::WidgetEditorSet editors(m_root);
        const binding::BuiltScript s = characterScript(conn(), editors, charactersDb(), host().sqlSyntaxStyle());
        m_script->showBuilt(s);
    });
}

void CharacterEditor::showInventoryScript()
{
    m_script->setScript(QString());
    m_script->runBuild([this] {
        binding::WidgetEditorSet editors(m_root);
        m_script->showBuilt(inventoryRowScript(conn(), editors, charactersDb()));
    });
}

void CharacterEditor::loadCharacter(qint64 guid, const QString& typedKey)
{
    if (m_edits && !m_edits->confirmDiscard(typedKey.isEmpty() ? QStringList() : QStringList{typedKey}))
        return;
    binding::WidgetEditorSet editors(m_root);
    binding::RecordSnapshot stored;
    try {
        character::loadCharacter(conn(), editors, charactersDb(), guid, &stored);
    } catch (...) {
        // What a failed load left in the editors is no record to compare or to keep.
        m_script->forgetRecord();
        if (m_edits)
            m_edits->markClean();
        throw;
    }
    if (m_edits)
        m_edits->markClean();
    // The stored rows came with the load.
    if (guid < 1)
        m_script->recordLoaded();
    else
        m_script->recordLoaded(std::move(stored));
}

void CharacterEditor::editData()
{
    if (QLineEdit* data = lineEdit(names::data))
        lookup::PickerService::instance().openRecordSearch(data, lookup::PickerKind::CharacterData);
}

void CharacterEditor::openRecord(const QString& key)
{
    bool ok = false;
    const qint64 guid = key.trimmed().toLongLong(&ok);
    if (!ok)
        throw OrvError(QStringLiteral("'%1' is not a valid integer value").arg(key));
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsCharacter")));
    loadCharacter(guid);
}

QString CharacterEditor::recordScript(settings::SqlSyntaxStyle style)
{
    // The tab builds the script as the user sees it; a failed build leaves the memo empty.
    const settings::SqlSyntaxStyle chosen = std::exchange(settings::appSettings().sqlStyle, style);
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsCharacter")));
    m_script->setScript(QString());
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsCharacterScript")));
    settings::appSettings().sqlStyle = chosen;
    return m_script->script();
}

QList<editors::DialogShot> CharacterEditor::dialogShots()
{
    QLineEdit* data = lineEdit(names::data);
    if (!data || data->text().trimmed().isEmpty())
        return {};
    return {{QStringLiteral("CharacterDataForm"), [this, data] {
                 TCharacterDataForm form(m_root->window());
                 form.SetData(data->text());
                 form.show();
                 QApplication::processEvents();
                 const QPixmap picture = form.grab();
                 form.reject();
                 return picture;
             }}};
}

} // namespace orv::character
