#pragma once
// The four entity search dialogs. Editors call the static pick() of a dialog: it creates the
// dialog over `parent`, applies the preset, shows it modally and returns the picked value
// when the dialog closed with OK (nullopt on Cancel). Tests build a dialog with its
// constructor and drive it by control name.
//
//   TWhoQuestForm::pick(this, conn, edQuestGiverSearch->text())   -> kind + id of a giver
//   TItemForm::pick(this, conn, edqtSrcItemId->text())             -> item entry
//   TCreatureOrGOForm::pick(this, conn, edqtReqCreatureOrGOId1->text()) -> entry, negative
//                                                                       for a game object
//   TItemPageForm::pick(this, conn, editPageText->text())          -> page_text entry
#include "dialogs/EntitySearch.h"
#include "dialogs/ui/EntitySearchForm.h"
#include <optional>

namespace orv::dialogs {

// A quest giver or taker picked in the quester dialog.
struct QuesterPick {
    EntityKind kind = EntityKind::Creature;
    QString id;
    // "creature,1234": the text of the quest search's giver and taker filters.
    QString reference() const { return joinQuesterReference(kind, id); }
};

// "Quester ": creature, game object or item by `rgTypeOfWho`.
class TWhoQuestForm : public EntitySearchForm {
    Q_OBJECT
public:
    TWhoQuestForm(db::Connection& conn, QWidget* parent = nullptr);
    // The quester reference "kind,id": a known kind selects its choice, the id goes into
    // edWhoID, then the dialog searches. An empty reference does nothing.
    void preset(const QString& reference);
    EntityKind kind() const;
    // The selected row with the current kind; nullopt without a selected row.
    std::optional<QuesterPick> picked() const;

    static std::optional<QuesterPick> pick(QWidget* parent, db::Connection& conn, const QString& reference);

protected:
    SearchTarget target() const override;
    EntityKind linkKind() const override;
    void editSelected() override;
};

// "Item": item_template, with View Loot.
class TItemForm : public EntitySearchForm {
    Q_OBJECT
public:
    TItemForm(db::Connection& conn, QWidget* parent = nullptr);
    // The editor's text: neither empty nor "0" goes into edItemID and is searched.
    void preset(const QString& editorText);
    static std::optional<QString> pick(QWidget* parent, db::Connection& conn, const QString& editorText);

protected:
    SearchTarget target() const override;
    EntityKind linkKind() const override;
    void viewLootSelected() override;
};

// "Creature or GO": the caption of a game object is its entry with "-" before it.
class TCreatureOrGOForm : public EntitySearchForm {
    Q_OBJECT
public:
    TCreatureOrGOForm(db::Connection& conn, QWidget* parent = nullptr);
    // The editor's text as an integer: > 0 a creature, < 0 a game object (its absolute value
    // goes into edID), then the dialog searches; 0 or no number does nothing.
    void preset(const QString& editorText);
    bool gameObjectChosen() const;
    static std::optional<QString> pick(QWidget* parent, db::Connection& conn, const QString& editorText);

protected:
    SearchTarget target() const override;
    EntityKind linkKind() const override;
    void editSelected() override;
};

// "ItemPage": page_text by entry and text.
class TItemPageForm : public EntitySearchForm {
    Q_OBJECT
public:
    TItemPageForm(db::Connection& conn, QWidget* parent = nullptr);
    void preset(const QString& editorText);
    static std::optional<QString> pick(QWidget* parent, db::Connection& conn, const QString& editorText);

protected:
    SearchTarget target() const override;
    EntityKind linkKind() const override;
};

} // namespace orv::dialogs
