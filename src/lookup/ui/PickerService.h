#pragma once
// The value pickers as a shared service. Editors attach a picker to a field (the field gets a
// side button, a trailing action "btPicker", and Enter triggers it except in seven search
// filters); the service opens the right picker and writes the chosen value into the field as
// decimal text. A field declares its picker (editors/kit/ui/PageBuilder.h: picked()), and the
// page builder attaches it:
//     PickerService::instance().attachPicker(edit, PickerKind::Faction);
//
// Dialogs are window-modal and finish asynchronously (QDialog::open): the field is written
// when the dialog is accepted; Cancel leaves it unchanged. Errors (a damaged flag file) are
// shown through orv::interaction() and the picker does not open.
#include "binding/ColumnTypes.h"
#include "lookup/LookupList.h"
#include "lookup/PickerTable.h"
#include "lookup/ui/AreaTableForm.h"
#include "lookup/ui/SpellsForm.h"
#include <QHash>
#include <QIcon>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QWidget;

namespace orv::lookup {

class QuickListHost;

class PickerService : public QObject {
    Q_OBJECT
public:
    explicit PickerService(QObject* parent = nullptr);
    ~PickerService() override;

    // The service in use: the one created last, or a new one owned by the application.
    static PickerService& instance();

    // Gives `edit` a side button opening the picker of `kind` (Enter acts as the button unless
    // the field is one of the seven search filters). Attaching again replaces the picker.
    QAction* attachPicker(QLineEdit* edit, PickerKind kind);
    // The side-button action of an edit (nullptr when it has none).
    static QAction* pickerAction(QLineEdit* edit);

    // What a side button does.
    void openPicker(QLineEdit* edit, PickerKind kind);

    // The operations behind the side buttons.
    void ShowListPicker(QLineEdit* edit, int captionMessage, bool sortByText, const QString& listName);
    void ShowSubClassPicker(QLineEdit* edit, int captionMessage, const QString& classText, const QString& listName);
    void ShowMaskPicker(QLineEdit* edit, const QString& listName);
    void GetSpell(QLineEdit* edit);
    void GetArea(QLineEdit* edit);
    void ShowTaxiMaskEditor(QLineEdit* edit);
    // The text field editor over a QLineEdit or a QPlainTextEdit.
    void ShowTextFieldEditor(QWidget* control);

    // A record search (the search dialogs of the editors, the spawn GUID picker, the character
    // data editor): shown over `parent`, seeded with `initialId` (empty when the field is empty
    // or "0"), calls `done` with the chosen value when the user confirms.
    using RecordSearch =
        std::function<void(QWidget* parent, const QString& initialId, std::function<void(const QString&)> done)>;
    void setRecordSearch(PickerKind kind, RecordSearch search);
    void openRecordSearch(QLineEdit* edit, PickerKind kind);

    // Finds the column an editor is bound to (by its name), so the mask picker writes "all
    // bits" in the column's own form: -1 only in a signed column, the all-bits value of the
    // column's width otherwise. Without one (or for an unknown column) it writes -1, which the
    // value check of the script then refuses in an unsigned column.
    using ColumnResolver = std::function<std::optional<binding::ColumnType>(const QString& editorName)>;
    void setColumnResolver(ColumnResolver resolver) { m_columnResolver = std::move(resolver); }

    // The long-lived pickers: the instances created at start-up, or ones the service creates
    // on first use.
    TSpellsForm* spellsForm();
    TAreaTableForm* areaTableForm();
    QuickListHost& quickList() { return *m_quickList; }

    // The caption of a picker: catalogue message `number`, or `listName` when it is 0.
    static QString caption(int number, const QString& listName);

private:
    QWidget* dialogParent(QLineEdit* edit) const;

    QuickListHost* m_quickList;
    QPointer<TSpellsForm> m_ownSpells;
    QPointer<TAreaTableForm> m_ownArea;
    QPointer<QLineEdit> m_spellTarget;
    QPointer<QLineEdit> m_areaTarget;
    QHash<int, RecordSearch> m_searches;
    ColumnResolver m_columnResolver;
};

// Shorthands over PickerService::instance().
QAction* attachPicker(QLineEdit* edit, PickerKind kind);
// The face of every side button: three dots.
QIcon sideButtonIcon();

} // namespace orv::lookup
