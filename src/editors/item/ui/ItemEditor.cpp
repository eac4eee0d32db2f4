// The item editor's frame, its template tab, the load, New/Delete and the Script page.
#include "editors/item/ui/ItemEditor.h"
#include "dialogs/LootedFrom.h"
#include "host/ui/EditorHost.h"
#include "base/EntityKind.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "binding/EditorState.h"
#include "binding/FieldBinding.h"
#include "binding/RecordScript.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/item/ItemRecord.h"
#include "editors/item/ItemScript.h"
#include "editors/item/ItemTabs.h"
#include "editors/item/ui/ItemPages.h"
#include "editors/kit/FlagHint.h"
#include "editors/kit/ui/InvolvementView.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/RowListPage.h"
#include "editors/kit/ui/SearchPage.h"
#include "checks/ui/EditedRecordCheck.h"
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace orv::item {

ItemEditor::ItemEditor(host::EditorHost& host) : MainFormModule(host) {}

ItemEditor::~ItemEditor()
{
    dialogs::setEntryLoader(EntityKind::Item, {});
}

int ItemEditor::tabIndex(const QString& page)
{
    return itemTabs().indexOf(page);
}

db::Connection& ItemEditor::conn() const
{
    return host().connection();
}

QLineEdit* ItemEditor::lineEdit(const QString& name) const
{
    return m_root ? m_root->findChild<QLineEdit*>(name) : nullptr;
}

void ItemEditor::createControls()
{
    m_root = host().page(itemTabs().top);
    m_tabs = host().pageControl(itemTabs().pageControl);
    if (!m_root || !m_tabs)
        return;
    buildSearchTab();
    buildTemplateTab();
    buildRowTabs();
    buildLootedFromTab();
    // The quests the item starts, ends or needs, filled when the tab is shown.
    editors::attachInvolvementView(host().page(QStringLiteral("tsItemInvolvedIn")), EntityKind::Item, conn(),
                                   [this] { return lineEdit(names::entry)->text(); });
    buildScriptTab();
    trackEdits();
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) { tabShown(index); });
    // The search dialogs' Edit, the quest editor's item links and the item-loot viewer open
    // an item here, loaded.
    dialogs::setEntryLoader(EntityKind::Item, [this](const QString& entry) {
        loadItem(entryButtonValue(entry), names::entry);
    });
}

void ItemEditor::trackEdits()
{
    // The template, its loot and its enchantments are the item's record; the row editors
    // below the lists only show a row, so changing them is no edit until it reaches a list.
    // Before a script runs, the item's stored rows are compared with the loaded ones.
    m_script->setRecordParts([this] {
        binding::WidgetEditorSet editors(m_root);
        return itemRecordParts(editors);
    });
    m_script->setRecordCheck(checks::editedRecordCheck(m_root));   // Check, and the check before Execute
    binding::EditorState::Scope scope;
    scope.editorPrefixes = {QStringLiteral("edit")};
    for (const ItemLootTable& t : itemLootTables())
        scope.lists << t.list;
    scope.lists << names::enchantments;
    m_edits = new binding::EditTracker(m_root, scope, m_root);
    m_edits->followExecutions(m_script);
    m_edits->setClear([this] {
        binding::WidgetEditorSet editors(m_root);
        binding::clearEditors(editors, EntityKind::Item);
        m_referenceEntry.clear();
        m_script->forgetRecord();
    });
    host().trackEdits(m_edits, itemTabs().top);
}

void ItemEditor::setLabels()
{
    if (!m_root)
        return;
    binding::WidgetEditorSet editors(m_root);
    binding::setLabelsFromNames(editors);
}

void ItemEditor::buildTemplateTab()
{
    QWidget* page = host().page(QStringLiteral("tsItemTemplate"));
    editors::buildPage(page, itemTemplatePage());

    // The entry's side button loads that item (with Shift: its web page).
    editors::addSideButton(lineEdit(names::entry), [this] { entryButton(QGuiApplication::keyboardModifiers()); });
    // The flags' hint shows them in hexadecimal.
    QLineEdit* flags = lineEdit(names::flags);
    QObject::connect(flags, &QLineEdit::textChanged, flags,
                     [flags](const QString& text) { flags->setToolTip(editors::flagHint(text)); });

    auto* bt = page->findChild<QPushButton*>(QStringLiteral("btScriptItem"));
    QObject::connect(bt, &QPushButton::clicked, bt, [this] {
        guardAction([this] { m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsItemScript"))); });
    });
}

void ItemEditor::buildScriptTab()
{
    QWidget* page = host().page(QStringLiteral("tsItemScript"));
    m_script = new binding::ScriptPage({QStringLiteral("pnitScript"), QStringLiteral("meitScript"), QStringLiteral("meitLog"),
                                        QStringLiteral("btCopyToClipboardItem"), QStringLiteral("btExecuteItemScript")},
                                       page);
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

void ItemEditor::tabShown(int index)
{
    QWidget* page = m_tabs->widget(index);
    if (!page)
        return;
    const QString name = page->objectName();
    if (name == QLatin1String("tsItemLootedFrom"))
        guardAction([this] { fillLootedFrom(); });
    if (name == QLatin1String("tsItemLoot") || name == QLatin1String("tsDisenchantLoot")
        || name == QLatin1String("tsProspectingLoot") || name == QLatin1String("tsMillingLoot")
        || name == QLatin1String("tsEnchantment")) {
        binding::WidgetEditorSet editors(m_root);
        presetRowKeys(editors, true);
    }
}

void ItemEditor::scriptOf(QWidget* cameFrom)
{
    if (!cameFrom)
        return;
    if (cameFrom->objectName() == QLatin1String("tsItemTemplate")) {
        showTemplateScript();
        return;
    }
    // A row tab: the script of the row in its editors, when both its keys are given.
    for (editors::RowListPage* p : m_rowPages)
        if (cameFrom->isAncestorOf(p)) {
            const QString alias = p->definition().alias;
            const QString second = alias == QLatin1String("ie") ? QStringLiteral("ench") : QStringLiteral("item");
            m_script->setLog(QString());
            if (p->editor(QStringLiteral("entry"))->text().isEmpty() || p->editor(second)->text().isEmpty())
                return;
            m_script->runBuild([this, alias] {
                binding::WidgetEditorSet editors(m_root);
                const binding::BuiltScript s =
                    binding::buildRecordScript(conn(), editors, alias, settings::SqlSyntaxStyle::DeleteInsert);
                if (s.built)
                    m_script->showBuilt(s);
            });
            return;
        }
}

void ItemEditor::showTemplateScript()
{
    m_script->setLog(QString());
    m_script->runBuild([this] {
        binding::WidgetEditorSet editors(m_root);
        const ItemScript s = itemTemplateScript(conn(), editors, host().sqlSyntaxStyle());
        if (s.built)
            m_script->showBuilt({true, s.script, s.log});
    });
}

void ItemEditor::loadItem(int entry, const QString& typedKey)
{
    if (m_edits && !m_edits->confirmDiscard(typedKey.isEmpty() ? QStringList() : QStringList{typedKey}))
        return;
    binding::WidgetEditorSet editors(m_root);
    m_referenceEntry.clear();
    m_lootedFromEntry.clear();
    binding::RecordSnapshot stored;
    try {
        item::loadItem(conn(), editors, entry, &stored);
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
    if (entry < 1)
        m_script->recordLoaded();
    else
        m_script->recordLoaded(std::move(stored));
    // Looted From shown now: filled at once.
    if (m_tabs->currentWidget() && m_tabs->currentWidget()->objectName() == QLatin1String("tsItemLootedFrom"))
        fillLootedFrom();
}

void ItemEditor::fillLootedFrom()
{
    const QString entry = lineEdit(names::entry)->text().trimmed();
    if (entry == m_lootedFromEntry)
        return;
    m_lootedFromEntry.clear();
    m_lootedFrom->rows().clear();
    bool ok = false;
    if (entry.toLongLong(&ok) < 1 || !ok)
        return;
    // Marked as filled first: a failing read is reported once, not on every showing.
    m_lootedFromEntry = entry;
    dialogs::loadLootedFrom(conn(), m_lootedFrom->rows(), entry);
}

void ItemEditor::entryButton(Qt::KeyboardModifiers modifiers)
{
    const int entry = entryButtonValue(lineEdit(names::entry)->text());
    if (entry == 0)
        return;
    if (modifiers & Qt::ShiftModifier)
        host().openSite(EntityKind::Item, entry);
    else
        loadItem(entry, names::entry);
}

void ItemEditor::referenceEntryButton()
{
    const QString typed = lineEdit(names::referenceEntry)->text();
    bool ok = false;
    const qint64 reference = typed.trimmed().toLongLong(&ok);
    if (m_edits && !m_edits->confirmDiscard({names::referenceEntry}))
        return;
    binding::WidgetEditorSet editors(m_root);
    binding::clearEditors(editors, EntityKind::Item);
    m_script->forgetRecord();
    m_referenceEntry.clear();
    binding::fillListFromQuery(conn(), referenceEntryStatement(ok ? reference : 0), rowPage(names::referenceLoot)->list()->rows());
    m_referenceEntry = QString::number(ok ? reference : 0);
    if (m_edits)
        m_edits->markClean();
}

void ItemEditor::newItem()
{
    if (m_edits && !m_edits->confirmDiscard())
        return;
    itemList()->selectRow(-1);
    binding::WidgetEditorSet editors(m_root);
    binding::clearEditors(editors, EntityKind::Item);
    m_referenceEntry.clear();
    binding::fillDefaults(conn(), editors, EntityKind::Item);
    if (m_edits)
        m_edits->markClean();
    m_script->recordLoaded();
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsItemTemplate")));
}

void ItemEditor::deleteItem()
{
    const QString caption = m_search->selectedCaption();
    if (caption.isEmpty())
        return;
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsItemScript")));
    m_script->runBuild([&] { m_script->setScript(itemDeleteScript(caption)); });
}

void ItemEditor::openRecord(const QString& key)
{
    bool ok = false;
    const int entry = key.trimmed().toInt(&ok);
    if (!ok)
        throw OrvError(QStringLiteral("'%1' is not a valid integer value").arg(key));
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsItemTemplate")));
    loadItem(entry);
}

QString ItemEditor::recordScript(settings::SqlSyntaxStyle style)
{
    // The tab builds the script as the user sees it; a failed build leaves the memo empty.
    const settings::SqlSyntaxStyle chosen = std::exchange(settings::appSettings().sqlStyle, style);
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsItemTemplate")));
    m_script->setScript(QString());
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsItemScript")));
    settings::appSettings().sqlStyle = chosen;
    return m_script->script();
}

} // namespace orv::item
