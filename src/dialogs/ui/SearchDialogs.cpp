/*
 * Implements the four entity search dialogs on top of EntitySearchForm. Each constructor passes a
 * Layout of captions, control names, kind choices, list columns and button names to the base, then
 * sets its object name and calls finishCreation. A static pick() builds the dialog on the stack,
 * lets preset() fill the id field from the editor's text and search, shows it modally through
 * run(), and returns the selected caption, or a QuesterPick for the quester dialog. The target()
 * and linkKind() overrides read the current kind choice, so they follow the user's changes made
 * after the preset. The quester choice index maps into kQuesterKinds, and the creature-or-GO index
 * is 0 for a creature and 1 for a game object.
 */
#include "dialogs/ui/SearchDialogs.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "dialogs/ui/ItemLootForm.h"
#include <QLineEdit>
#include <algorithm>
#include <iterator>

namespace orv::dialogs {

namespace {

// The quester dialog's choices, in the order of kQuesterKinds.
QStringList questerChoices()
{
    QStringList out;
    // The choices keep the order of kQuesterKinds, because kind() and preset() turn choice i of
    // rgTypeOfWho into kQuesterKinds[i] and back.
    for (EntityKind k : kQuesterKinds)
        out << questerKindText(k);
    return out;
}

// Shows a dialog modally; true when it closed with OK on a selected row.
template<class Form> bool run(Form& form)
{
    // exec() blocks until the dialog closes. Closing with OK but no selected row still returns
    // false, so every pick() returns nullopt then, just as on Cancel.
    return form.exec() == QDialog::Accepted && form.selectedCaption().has_value();
}

} // namespace

// --- TWhoQuestForm -----------------------------------------------------------------------------

TWhoQuestForm::TWhoQuestForm(db::Connection& conn, QWidget* parent)
    : EntitySearchForm(conn,
                       Layout{QStringLiteral("Quester "),
                              QStringLiteral("edWhoID"),
                              QStringLiteral("ID"),
                              QStringLiteral("edWhoName"),
                              QStringLiteral("Name"),
                              QStringLiteral("rgTypeOfWho"),
                              QStringLiteral("Quester type"),
                              questerChoices(),
                              QStringLiteral("lvWho"),
                              {QStringLiteral("ID"), QStringLiteral("Name")},
                              true,
                              QStringLiteral("btBrowseQuesterPopup"),
                              QStringLiteral("btEdit"),
                              QString()},
                       parent)
{
    setObjectName(QStringLiteral("WhoQuestForm"));
    finishCreation();
}

void TWhoQuestForm::preset(const QString& reference)
{
    // An empty reference leaves the dialog blank and runs no search.
    if (reference.isEmpty())
        return;
    const QuesterReference ref = splitQuesterReference(reference);
    // Position of the kind in kQuesterKinds is the choice index, matching questerChoices(). A kind
    // text that questerKindFromText rejects leaves the current choice unchanged, but the id is
    // still filled in and searched below.
    if (const std::optional<EntityKind> k = questerKindFromText(ref.kind))
        setKindIndex(
            int(std::find(std::begin(kQuesterKinds), std::end(kQuesterKinds), *k) - std::begin(kQuesterKinds)));
    idEdit()->setText(ref.id);
    search();
}

EntityKind TWhoQuestForm::kind() const
{
    const int i = kindIndex();
    // Any index outside kQuesterKinds, such as -1, falls back to Creature. The same fallback
    // reaches target(), linkKind() and picked().
    return i >= 0 && i < int(std::size(kQuesterKinds)) ? kQuesterKinds[i] : EntityKind::Creature;
}

std::optional<QuesterPick> TWhoQuestForm::picked() const
{
    const std::optional<QString> caption = selectedCaption();
    if (!caption)
        return std::nullopt;
    // The kind is read when the pick is made, so it is the choice showing when OK was pressed, not
    // the one the preset selected.
    return QuesterPick{kind(), *caption};
}

std::optional<QuesterPick> TWhoQuestForm::pick(QWidget* parent, db::Connection& conn, const QString& reference)
{
    // The dialog lives only for this call, so picked() must be read before returning.
    TWhoQuestForm form(conn, parent);
    form.preset(reference);
    if (!run(form))
        return std::nullopt;
    return form.picked();
}

SearchTarget TWhoQuestForm::target() const
{
    // The search follows the current kind choice, so switching rgTypeOfWho makes the next search
    // look for the other kind.
    return questerTarget(kind());
}

EntityKind TWhoQuestForm::linkKind() const
{
    return kind();
}

void TWhoQuestForm::editSelected()
{
    const std::optional<QString> caption = selectedCaption();
    if (!caption)
        return;
    // Items open in the item editor, as a double-click on an item giver does.
    const EntityKind k = kind();
    // The parent is taken before reject() so the editor opens over the window that opened this
    // dialog. reject() ends the modal exec, so pick() then returns nullopt.
    QWidget* from = parentWidget();
    reject();
    openEntityInEditor(from, k, *caption);
}

// --- TItemForm ---------------------------------------------------------------------------------

TItemForm::TItemForm(db::Connection& conn, QWidget* parent)
    : EntitySearchForm(conn,
                       Layout{QStringLiteral("Item"),
                              QStringLiteral("edItemID"),
                              QStringLiteral("Item ID"),
                              QStringLiteral("edItemName"),
                              QStringLiteral("Name"),
                              QString(),
                              QString(),
                              {},
                              QStringLiteral("lvItem"),
                              {QStringLiteral("Item ID"), QStringLiteral("Name")},
                              true,
                              QStringLiteral("btBrowseItemPopup"),
                              QString(),
                              QStringLiteral("btLoot")},
                       parent)
{
    setObjectName(QStringLiteral("ItemForm"));
    finishCreation();
}

void TItemForm::preset(const QString& editorText)
{
    // Text that isPresetText turns down leaves the dialog blank with no search. Any other text
    // goes into edItemID as it stands, without parsing.
    if (!isPresetText(editorText))
        return;
    idEdit()->setText(editorText);
    search();
}

std::optional<QString> TItemForm::pick(QWidget* parent, db::Connection& conn, const QString& editorText)
{
    TItemForm form(conn, parent);
    form.preset(editorText);
    if (!run(form))
        return std::nullopt;
    return form.selectedCaption();
}

SearchTarget TItemForm::target() const
{
    return itemTarget();
}

EntityKind TItemForm::linkKind() const
{
    return EntityKind::Item;
}

void TItemForm::viewLootSelected()
{
    // Without a selected row nothing opens. The loot dialog opens over this search dialog, which
    // stays open beneath it.
    if (const std::optional<QString> caption = selectedCaption())
        TItemLootForm::showLoot(this, connection(), *caption);
}

// --- TCreatureOrGOForm -------------------------------------------------------------------------

TCreatureOrGOForm::TCreatureOrGOForm(db::Connection& conn, QWidget* parent)
    : EntitySearchForm(conn,
                       Layout{QStringLiteral("Creature or GO"),
                              QStringLiteral("edID"),
                              QStringLiteral("ID"),
                              QStringLiteral("edName"),
                              QStringLiteral("Name"),
                              QStringLiteral("rgCreatureOrGO"),
                              QStringLiteral("Creature or GO?"),
                              {questerKindText(EntityKind::Creature), questerKindText(EntityKind::GameObject)},
                              QStringLiteral("lvCreatureOrGO"),
                              {QStringLiteral("ID"), QStringLiteral("Name")},
                              true,
                              QStringLiteral("btBrowseCreatureOrGOPopup"),
                              QStringLiteral("btEditCreatureOrGO"),
                              QString()},
                       parent)
{
    setObjectName(QStringLiteral("CreatureOrGOForm"));
    finishCreation();
}

void TCreatureOrGOForm::preset(const QString& editorText)
{
    // creatureOrGOPreset does the parsing. For example, editor text "-1234" selects the game
    // object choice and puts "1234" into edID.
    const std::optional<CreatureOrGOPreset> p = creatureOrGOPreset(editorText);
    if (!p)
        return;
    // Index 1 is the game object because the Layout's choice list puts it second.
    // gameObjectChosen() reads the same index.
    setKindIndex(p->gameObject ? 1 : 0);
    idEdit()->setText(p->id);
    search();
}

bool TCreatureOrGOForm::gameObjectChosen() const
{
    // Only index 1 means game object. Index 0, or any other index, counts as a creature.
    return kindIndex() == 1;
}

std::optional<QString> TCreatureOrGOForm::pick(QWidget* parent, db::Connection& conn, const QString& editorText)
{
    TCreatureOrGOForm form(conn, parent);
    form.preset(editorText);
    if (!run(form))
        return std::nullopt;
    // The selected caption is returned unchanged, so a game object comes back with its "-" prefix,
    // as the header describes.
    return form.selectedCaption();
}

SearchTarget TCreatureOrGOForm::target() const
{
    return creatureOrGOTarget(gameObjectChosen());
}

EntityKind TCreatureOrGOForm::linkKind() const
{
    return gameObjectChosen() ? EntityKind::GameObject : EntityKind::Creature;
}

void TCreatureOrGOForm::editSelected()
{
    const std::optional<QString> caption = selectedCaption();
    if (!caption)
        return;
    // Same kind as linkKind(), read before reject() closes the dialog. The parent is also kept
    // before reject() so the editor opens over the window that started the search.
    const EntityKind k = gameObjectChosen() ? EntityKind::GameObject : EntityKind::Creature;
    QWidget* from = parentWidget();
    reject();
    openEntityInEditor(from, k, *caption);
}

// --- TItemPageForm -----------------------------------------------------------------------------

TItemPageForm::TItemPageForm(db::Connection& conn, QWidget* parent)
    : EntitySearchForm(conn,
                       Layout{QStringLiteral("ItemPage"),
                              QStringLiteral("edPageID"),
                              QStringLiteral("Page ID"),
                              QStringLiteral("edText"),
                              QStringLiteral("Text"),
                              QString(),
                              QString(),
                              {},
                              QStringLiteral("lvPageItem"),
                              {QStringLiteral("Page ID"), QStringLiteral("Text"), QStringLiteral("NextPage")},
                              false,
                              QString(),
                              QString(),
                              QString()},
                       parent)
{
    setObjectName(QStringLiteral("ItemPageForm"));
    finishCreation();
}

void TItemPageForm::preset(const QString& editorText)
{
    // Same rule as the item dialog: text isPresetText rejects runs no search, and anything else
    // goes into edPageID unparsed.
    if (!isPresetText(editorText))
        return;
    idEdit()->setText(editorText);
    search();
}

std::optional<QString> TItemPageForm::pick(QWidget* parent, db::Connection& conn, const QString& editorText)
{
    TItemPageForm form(conn, parent);
    form.preset(editorText);
    if (!run(form))
        return std::nullopt;
    return form.selectedCaption();
}

SearchTarget TItemPageForm::target() const
{
    return pageTextTarget();
}

EntityKind TItemPageForm::linkKind() const
{
    // Page texts have no web page; the dialog has no browse buttons.
    return EntityKind::Item;
}

} // namespace orv::dialogs
