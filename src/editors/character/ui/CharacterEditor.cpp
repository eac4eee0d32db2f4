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

// Gives the base editor its descriptor: the name, entity kind, page declaration, record page,
// Script page names, Script page, and the guid edit as the record key.
CharacterEditor::CharacterEditor(host::EditorHost& host)
    : RecordEditor(host,
                   {QStringLiteral("character"), EntityKind::Character, &characterTabs(), QStringLiteral("tsCharacter"),
                    binding::ScriptPage::namesOf(binding::ScriptPage::Editor::Character),
                    QStringLiteral("tsCharacterScript"), names::guid})
{ }

QString CharacterEditor::charactersDb() const
{
    // The host is asked each time, so a change of the characters database applies to the next
    // statement.
    return host().charactersDatabase();
}

void CharacterEditor::buildControls()
{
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

    // The data-field editor behind edhtdata's side button.
    QPointer<QWidget> root(m_root);
    // The callback is kept by the PickerService singleton; the QPointer lets it do nothing once
    // m_root is gone.
    lookup::PickerService::instance().setRecordSearch(
        lookup::PickerKind::CharacterData,
        [root](QWidget* parent, const QString& initial, std::function<void(const QString&)> done) {
            // Blank data opens no form, so done is never called.
            if (!root || initial.trimmed().isEmpty())
                return;
            TCharacterDataForm form(parent);
            form.SetData(initial);
            // done runs only on OK, so Cancel leaves the edit's text unchanged.
            if (form.exec() == QDialog::Accepted)
                done(form.GetData());
        });
}

void CharacterEditor::openLinked(const QString& guid)
{
    // Text that is no number becomes 0, which clears the character without loading one.
    guardAction([&] { loadCharacter(guidButtonValue(guid)); });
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
    // names::guid as typedKey tells confirmDiscard that the guid was typed into that edit.
    editors::addSideButton(guid, [this, guid] { loadCharacter(guidButtonValue(guid->text()), names::guid); });
    auto* bt = page->findChild<QPushButton*>(QStringLiteral("btShowCharacterScript"));
    // The button is the connection's context, so the slot goes away with the button.
    QObject::connect(bt, &QPushButton::clicked, bt, [this] { guardAction([this] { showScriptTab(); }); });
}

void CharacterEditor::buildInventoryTab()
{
    using namespace editors;
    RowListPageDef d;
    d.table = QStringLiteral("character_inventory");
    d.alias = QStringLiteral("hi");
    d.list = names::inventoryList;
    d.columns = {"guid", "bag", "slot", "item", "item_template"};
    // The list has 6 columns, but only the first 5 are editors and script columns.
    d.listColumns = 6; // the item's name, never written
    d.editors = {edit(QStringLiteral("edhiguid"), QStringLiteral("guid")),
                 edit(QStringLiteral("edhibag"), QStringLiteral("bag")),
                 edit(QStringLiteral("edhislot"), QStringLiteral("slot")),
                 edit(QStringLiteral("edhiitem"), QStringLiteral("item")),
                 picked(sideEdit(QStringLiteral("edhiitem_template"), QStringLiteral("item_template")),
                        lookup::PickerKind::Item)};
    d.editorColumns = 5;
    d.buttonStem = QStringLiteral("CharInv");
    d.rowScript = {QStringLiteral("btShowCharacterInventoryScript"), QStringLiteral("Show Character Inventory Script")};
    d.fullScript = {QStringLiteral("btShowFULLCharacterInventoryScript"),
                    QStringLiteral("Show FULL Character Inventory Script")};
    d.hint = {QStringLiteral("lbhiInventoryHint"),
              QStringLiteral("Double-click a row to open its item template in the item editor.")};
    // The key is read from the guid edit only when a script is built, not when the page is made.
    d.key = [this] { return lineEdit(names::guid)->text(); };
    d.script = [this](const binding::RowList& rows, const QString& guid) {
        return fullInventoryScript(conn(), rows, charactersDb(), guid);
    };
    d.showScriptPage = [this] { showScriptTab(); };
    d.setScript = [this](const QString& s) { m_script->setScript(s); };
    m_inventory = new RowListPage(std::move(d), host().page(QStringLiteral("tsCharacterInventory")));
    m_inventory->list()->rows().setCaptions({"guid", "bag", "slot", "item", "item_template", "name"});
    // The clicked row's index is passed on; openInventoryItem checks it against the list.
    QObject::connect(m_inventory->list(), &QAbstractItemView::doubleClicked, m_inventory,
                     [this](const QModelIndex& index) { guardAction([&] { openInventoryItem(index.row()); }); });
}

void CharacterEditor::openInventoryItem(int row)
{
    const binding::RowList& rows = m_inventory->list()->rows();
    if (row < 0 || row >= rows.rowCount())
        return;
    // Column 4 is item_template (guid, bag, slot, item, item_template); a blank entry opens
    // nothing.
    const QString entry = rows.cell(row, 4).trimmed();
    if (!entry.isEmpty())
        dialogs::openEntityInEditor(m_root, EntityKind::Item, entry);
}

// The character's row and its inventory list are its record; the inventory editors only show a
// row, so changing them is no edit until it reaches the list.
QList<binding::RecordPart> CharacterEditor::recordParts()
{
    // The parts follow the guid edit's current text, not the character last loaded.
    return characterRecordParts(record(), charactersDb());
}

binding::EditorState::Scope CharacterEditor::editScope() const
{
    binding::EditorState::Scope scope;
    // Both edht edits and cbht controls count, together with the inventory list; hi editors are
    // left out.
    scope.editorPrefixes = {QStringLiteral("edht"), QStringLiteral("cbht")};
    scope.lists = {names::inventoryList};
    return scope;
}

void CharacterEditor::clearRecord()
{
    RecordEditor::clearRecord();
    // The base class clears the record's editors; the inventory rows are cleared here because the
    // list is this editor's own.
    m_inventory->list()->rows().clear();
}

void CharacterEditor::scriptOf(QWidget* cameFrom)
{
    // A null page, or any page other than these two, builds nothing.
    if (!cameFrom)
        return;
    if (cameFrom->objectName() == QLatin1String("tsCharacter"))
        showRecordScript();
    else if (cameFrom->objectName() == QLatin1String("tsCharacterInventory"))
        showInventoryScript();
}

binding::BuiltScript CharacterEditor::recordScriptIn(settings::SqlSyntaxStyle style)
{
    return characterScript(conn(), record(), charactersDb(), style);
}

void CharacterEditor::showInventoryScript()
{
    // The Script page is cleared first, so a failed build leaves no earlier script showing.
    m_script->setScript(QString());
    m_script->runBuild([this] {
        binding::WidgetEditorSet& editors = record();
        m_script->showBuilt(inventoryRowScript(conn(), editors, charactersDb()));
    });
}

void CharacterEditor::loadCharacter(qint64 guid, const QString& typedKey)
{
    // If the user declines, nothing is cleared or loaded.
    if (!confirmDiscard(typedKey))
        return;
    binding::RecordSnapshot stored;
    try {
        character::loadCharacter(conn(), record(), charactersDb(), guid, &stored);
    } catch (...) {
        // loadFailed runs before the rethrow, so the base editor learns of the failure while the
        // exception still reaches the caller.
        loadFailed();
        throw;
    }
    // The stored rows came with the load.
    if (guid < 1)
        loaded();
    else
        loaded(std::move(stored));
}

void CharacterEditor::editData()
{
    // Without a data edit nothing opens.
    if (QLineEdit* data = lineEdit(names::data))
        lookup::PickerService::instance().openRecordSearch(data, lookup::PickerKind::CharacterData);
}

QList<editors::DialogShot> CharacterEditor::dialogShots()
{
    QLineEdit* data = lineEdit(names::data);
    // No screenshot is offered while the data field is blank.
    if (!data || data->text().trimmed().isEmpty())
        return {};
    return {{QStringLiteral("CharacterDataForm"), [this, data] {
                 TCharacterDataForm form(m_root->window());
                 form.SetData(data->text());
                 form.show();
                 // Processing events lets the form paint before grab() copies it.
                 QApplication::processEvents();
                 const QPixmap picture = form.grab();
                 // reject closes the shown form; it is destroyed when the lambda returns.
                 form.reject();
                 return picture;
             }}};
}

} // namespace orv::character
