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
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace orv::item {

// All behaviour comes from RecordEditor through this configuration: tabs, template tab, Script
// page widgets, Script tab and the entry editor whose text keys the record.
ItemEditor::ItemEditor(host::EditorHost& host)
    : RecordEditor(host,
                   {QStringLiteral("item"),
                    EntityKind::Item,
                    &itemTabs(),
                    QStringLiteral("tsItemTemplate"),
                    {QStringLiteral("pnitScript"), QStringLiteral("meitScript"), QStringLiteral("meitLog"),
                     QStringLiteral("btCopyToClipboardItem"), QStringLiteral("btExecuteItemScript")},
                    QStringLiteral("tsItemScript"),
                    names::entry})
{ }

// The involvement view reads the entry editor through its callback each time it fills, not once
// here. The tab-change hook is connected last, after every tab is built.
void ItemEditor::buildControls()
{
    buildSearchTab();
    buildTemplateTab();
    buildRowTabs();
    buildLootedFromTab();
    // The quests the item starts, ends or needs, filled when the tab is shown.
    editors::attachInvolvementView(host().page(QStringLiteral("tsItemInvolvedIn")), EntityKind::Item, conn(),
                                   [this] { return lineEdit(names::entry)->text(); });
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) { tabShown(index); });
}

// The template, its loot and its enchantments are the item's record; the row editors below
// the lists only show a row, so changing them is no edit until it reaches a list.
QList<binding::RecordPart> ItemEditor::recordParts()
{
    // Computed from the widgets' current text, so the compared parts follow unsaved key edits.
    return itemRecordParts(record());
}

// The reference loot list counts too, because itemLootTables includes it.
binding::EditorState::Scope ItemEditor::editScope() const
{
    binding::EditorState::Scope scope;
    scope.editorPrefixes = {QStringLiteral("edit")};
    for (const ItemLootTable& t : itemLootTables())
        scope.lists << t.list;
    scope.lists << names::enchantments;
    return scope;
}

// Also forgets which reference entry the reference list shows.
void ItemEditor::clearRecord()
{
    RecordEditor::clearRecord();
    m_referenceEntry.clear();
}

void ItemEditor::buildTemplateTab()
{
    QWidget* page = host().page(QStringLiteral("tsItemTemplate"));
    editors::buildPage(page, itemTemplatePage());

    // The entry's side button loads that item (with Shift: its web page).
    editors::addSideButton(lineEdit(names::entry), [this] { entryButton(QGuiApplication::keyboardModifiers()); });
    // The flags' hint shows them in hexadecimal.
    QLineEdit* flags = lineEdit(names::flags);
    // The tooltip is recomputed from the text on every change.
    QObject::connect(flags, &QLineEdit::textChanged, flags,
                     [flags](const QString& text) { flags->setToolTip(editors::flagHint(text)); });

    auto* bt = page->findChild<QPushButton*>(QStringLiteral("btScriptItem"));
    // Opening the script runs under guardAction, as the tab-shown actions do.
    QObject::connect(bt, &QPushButton::clicked, bt, [this] { guardAction([this] { showScriptTab(); }); });
}

// Looted From is read only when its tab is shown. The four loot tabs and the enchantment tab get
// onlyEmpty presets, so a typed key survives; the reference tab gets none.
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
        binding::WidgetEditorSet& editors = record();
        presetRowKeys(editors, true);
    }
}

// Only the template tab and pages that contain a row page produce a script; any other page does
// nothing.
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
            // Same second key rule as the registered aliases: `ench` for enchantments, `item`
            // otherwise.
            const QString second = alias == QLatin1String("ie") ? QStringLiteral("ench") : QStringLiteral("item");
            m_script->setLog(QString());
            // The log is cleared first, so a row missing either key leaves an empty log and no new
            // script.
            if (p->editor(QStringLiteral("entry"))->text().isEmpty() || p->editor(second)->text().isEmpty())
                return;
            m_script->runBuild([this, alias] {
                binding::WidgetEditorSet& editors = record();
                const binding::BuiltScript s =
                    binding::buildRecordScript(conn(), editors, alias, settings::SqlSyntaxStyle::DeleteInsert);
                if (s.built)
                    m_script->showBuilt(s);
            });
            return;
        }
}

// Repacks the ItemScript fields into a BuiltScript.
binding::BuiltScript ItemEditor::recordScriptIn(settings::SqlSyntaxStyle style)
{
    const ItemScript s = itemTemplateScript(conn(), record(), style);
    return {s.built, s.script, s.log};
}

// Both caches are reset before loading, so the next showing of Looted From reads again. Any
// exception runs loadFailed and is rethrown. An entry below 1 read nothing, so no snapshot is
// passed on.
void ItemEditor::loadItem(int entry, const QString& typedKey)
{
    if (!confirmDiscard(typedKey))
        return;
    m_referenceEntry.clear();
    m_lootedFromEntry.clear();
    binding::RecordSnapshot stored;
    try {
        item::loadItem(conn(), record(), entry, &stored);
    } catch (...) {
        loadFailed();
        throw;
    }
    // The stored rows came with the load.
    if (entry < 1)
        loaded();
    else
        loaded(std::move(stored));
    // Looted From shown now: filled at once.
    if (m_tabs->currentWidget() && m_tabs->currentWidget()->objectName() == QLatin1String("tsItemLootedFrom"))
        fillLootedFrom();
}

// A repeated entry is skipped. Text that is no number, or a number below 1, leaves the list empty
// with the cache cleared: "abc" fails ok, and "0" fails the < 1 check.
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

// A button value of 0 does nothing. Shift opens the site; otherwise the item is loaded, with the
// entry editor named as the typed key for confirmDiscard.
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

// The typed text is read before the editors are cleared below. Text that is no number shows
// reference entry 0.
void ItemEditor::referenceEntryButton()
{
    const QString typed = lineEdit(names::referenceEntry)->text();
    bool ok = false;
    const qint64 reference = typed.trimmed().toLongLong(&ok);
    if (!confirmDiscard(names::referenceEntry))
        return;
    binding::clearEditors(record(), EntityKind::Item);
    m_script->forgetRecord();
    m_referenceEntry.clear();
    binding::fillListFromQuery(conn(), referenceEntryStatement(ok ? reference : 0),
                               rowPage(names::referenceLoot)->list()->rows());
    // Set only after the fill returns, so a failing read leaves it cleared.
    m_referenceEntry = QString::number(ok ? reference : 0);
    // Marked clean only when an edit tracker exists.
    if (m_edits)
        m_edits->markClean();
}

// The caption is the entry text handed to itemDeleteScript, which rejects a non-number.
QString ItemEditor::deleteScript(const QString& caption) const
{
    return itemDeleteScript(caption);
}

} // namespace orv::item
