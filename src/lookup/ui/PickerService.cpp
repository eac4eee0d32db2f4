/*
 * Routes each side-button press to the matching picker and writes the chosen value back into the
 * field. attachPicker puts a trailing action on an edit and wires Enter to it. The action calls
 * openPicker, which reads the kind's PickerDef and dispatches by its type to the quick list, a
 * list form, or the mask, spell, area, taxi, text or record-search dialog. Most dialogs are
 * created for one use, delete themselves on close and write the field only on accept, through a
 * guarded pointer. The spell and area forms are long-lived and write to the edit stored by the
 * last GetSpell or GetArea call.
 */
#include "lookup/ui/PickerService.h"
#include "base/UserInteraction.h"
#include "lookup/DBCLists.h"
#include "lookup/ui/AreaTableForm.h"
#include "lookup/ui/ListForm.h"
#include "lookup/ui/QuickList.h"
#include "lookup/ui/SpellsForm.h"
#include "lookup/ui/TaxiMaskForm.h"
#include "lookup/ui/TextFieldEditorForm.h"
#include "lookup/ui/UnitFlagsForm.h"
#include "translate/Messages.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <memory>

namespace orv::lookup {

namespace {

// Points at the service created last. Being a guarded pointer, it turns null when that service is
// destroyed, which makes instance() create a new one.
QPointer<PickerService> g_current;
const char* const kActionName = "btPicker";
// Set both on the side-button action and on the edit. On the edit its mere presence records that
// the Enter handler is already connected.
const char* const kKindProperty = "orvPickerKind";

bool isChecked(QWidget* window, const QString& name)
{
    // A missing window or an empty name counts as unchecked, so the choice-based pickers then take
    // their second branch.
    auto* button = window && !name.isEmpty() ? window->findChild<QAbstractButton*>(name) : nullptr;
    return button && button->isChecked();
}

} // namespace

// Each new service replaces the previous one as the instance. The quick-list host is its child and
// goes with it.
PickerService::PickerService(QObject* parent) : QObject(parent), m_quickList(new QuickListHost(this))
{
    g_current = this;
}

PickerService::~PickerService()
{
    // Deletes only the forms this service created itself. The guarded pointers are null when none
    // were created or they are already gone, so start-up instances are left alone.
    delete m_ownSpells;
    delete m_ownArea;
}

PickerService& PickerService::instance()
{
    // Parented to the application. The constructor stores it in g_current, which is what is
    // returned.
    if (!g_current)
        new PickerService(QCoreApplication::instance());
    return *g_current;
}

QString PickerService::caption(int number, const QString& listName)
{
    // For example, number 0 with list "Faction" gives "Faction"; any other number gives that
    // catalogue message.
    return number != 0 ? msg(number) : listName;
}

QWidget* PickerService::dialogParent(QLineEdit* edit) const
{
    return edit ? edit->window() : nullptr;
}

QAction* PickerService::pickerAction(QLineEdit* edit)
{
    return edit ? edit->findChild<QAction*>(QLatin1String(kActionName), Qt::FindDirectChildrenOnly) : nullptr;
}

QAction* PickerService::attachPicker(QLineEdit* edit, PickerKind kind)
{
    if (!edit)
        return nullptr;
    // An earlier side button is removed and deleted, so the edit keeps a single action named
    // btPicker and re-attaching only changes the kind.
    if (QAction* old = pickerAction(edit)) {
        edit->removeAction(old);
        delete old;
    }
    auto* action = new QAction(sideButtonIcon(), QString(), edit);
    action->setObjectName(QLatin1String(kActionName));
    action->setToolTip(QString::fromLatin1(pickerDef(kind).handler));
    action->setProperty(kKindProperty, int(kind));
    edit->addAction(action, QLineEdit::TrailingPosition);
    // The lambda holds a guarded pointer, so a trigger after the edit is gone does nothing.
    QPointer<QLineEdit> target(edit);
    connect(action, &QAction::triggered, this, [this, target, kind] {
        if (target)
            guardAction([&] { openPicker(target, kind); });
    });
    // The property is set at the end of this method, so only the first attach to an edit reaches
    // this block.
    if (!edit->property(kKindProperty).isValid()) {
        // Enter acts as the side button (once per edit, whatever picker is attached later).
        connect(edit, &QLineEdit::returnPressed, edit, [edit] {
            // The action is looked up at press time rather than captured, because a later attach
            // replaces it. enterOpensPicker decides by the edit's object name.
            if (QAction* a = pickerAction(edit); a && enterOpensPicker(edit->objectName()))
                a->trigger();
        });
    }
    edit->setProperty(kKindProperty, int(kind));
    return action;
}

void PickerService::openPicker(QLineEdit* edit, PickerKind kind)
{
    const PickerDef& def = pickerDef(kind);
    const QString list = QString::fromLatin1(def.listName);
    QWidget* window = edit->window();
    switch (def.type) {
    case PickerType::List: ShowListPicker(edit, def.captionMessage, def.sortByText, list); break;
    case PickerType::SubClass: {
        // The sub-class list depends on the class typed in a sibling edit of the same window,
        // found by a name derived from this edit's name. Without such an edit the class text is
        // empty.
        auto* classEdit = window->findChild<QLineEdit*>(itemClassFieldFor(edit->objectName()));
        ShowSubClassPicker(edit, def.captionMessage, classEdit ? classEdit->text() : QString(), list);
        break;
    }
    case PickerType::Mask: ShowMaskPicker(edit, list); break;
    case PickerType::Spell: GetSpell(edit); break;
    case PickerType::Area: GetArea(edit); break;
    case PickerType::SkillOrClass:
        // The branch depends on a check button in the window named after the picker type. When it
        // is unchecked or absent, the skill picker opens by recursing with PickerKind::Skill.
        if (isChecked(window, pickerChoiceOf(def.type)))
            ShowListPicker(edit, def.captionMessage, def.sortByText, list);
        else
            openPicker(edit, PickerKind::Skill);
        break;
    case PickerType::QuestZoneOrSort:
        if (isChecked(window, pickerChoiceOf(def.type)))
            ShowListPicker(edit, def.captionMessage, def.sortByText, list);
        else
            GetArea(edit);
        break;
    case PickerType::SearchZoneOrSort:
        // Here a checked button selects the area picker, the reverse of the quest case above.
        if (isChecked(window, pickerChoiceOf(def.type)))
            GetArea(edit);
        else
            ShowListPicker(edit, def.captionMessage, def.sortByText, list);
        break;
    case PickerType::TaxiMask: ShowTaxiMaskEditor(edit); break;
    case PickerType::TextField: ShowTextFieldEditor(edit); break;
    case PickerType::RecordSearch: openRecordSearch(edit, kind); break;
    }
}

void PickerService::ShowListPicker(QLineEdit* edit, int captionMessage, bool sortByText, const QString& listName)
{
    // A quick list open for an edit with another object name is closed at once. One for an edit of
    // the same name is left open, so the press below can close it.
    if (m_quickList->isOpen() && m_quickList->edit() && m_quickList->edit()->objectName() != edit->objectName())
        m_quickList->closeNow();

    LookupRows rows;
    LoadLookupList(rows, listName, sortByText);

    // With 8 rows, a first press opens the quick list and a second press closes it. Zero rows, or
    // 16 and more, go to the list form instead.
    if (rows.size() >= 1 && rows.size() <= 15) {
        if (m_quickList->isOpen()) {
            m_quickList->requestClose(); // the side button toggles the quick list
            return;
        }
        m_quickList->open(edit, rows);
        return;
    }

    auto* form = new TListForm(dialogParent(edit));
    // The form deletes itself after closing, so no pointer to it is kept beyond the accepted
    // handler.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowTitle(caption(captionMessage, listName));
    form->setRows(std::move(rows));
    form->SelectValue(edit->text());
    QPointer<QLineEdit> target(edit);
    connect(form, &QDialog::accepted, this, [form, target] {
        if (target)
            target->setText(form->selectedId());
    });
    form->open();
}

void PickerService::ShowSubClassPicker(QLineEdit* edit, int captionMessage, const QString& classText,
                                       const QString& listName)
{
    auto* form = new TListForm(dialogParent(edit));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowTitle(caption(captionMessage, listName));
    LookupRows rows;
    if (listName == QLatin1String("ItemSubClass"))
        LoadItemSubClassList(rows, classText, false);
    else
        LoadDBCSubList(rows, listName, classText, false);
    form->setRows(std::move(rows));
    // An empty field leaves the list without a preselected row.
    if (!edit->text().isEmpty())
        form->SelectValue(edit->text());
    QPointer<QLineEdit> target(edit);
    connect(form, &QDialog::accepted, this, [form, target] {
        if (target)
            target->setText(form->selectedId());
    });
    form->open();
}

void PickerService::ShowMaskPicker(QLineEdit* edit, const QString& listName)
{
    // Held in a unique_ptr until LoadFlags and SetMask have run, so a throw deletes the form
    // instead of leaking it. Only then is it released to delete itself on close.
    auto form = std::make_unique<TUnitFlagsForm>(dialogParent(edit));
    form->LoadFlags(listName); // a damaged flag file throws: the picker does not open
    const QString text = edit->text();
    // Empty and "0" both mean no bits, so the form keeps its initial state for them.
    if (!text.isEmpty() && text != QLatin1String("0"))
        form->SetMask(text);
    TUnitFlagsForm* f = form.release();
    f->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QLineEdit> target(edit);
    connect(f, &QDialog::accepted, this, [this, f, target] {
        if (!target)
            return;
        const qint64 mask = f->Mask();
        QString value = QString::number(mask);
        // A mask of -1 (all bits) is rewritten in the column's own form when the resolver knows
        // the editor's column. Otherwise the decimal -1 is written as is.
        if (mask == -1 && m_columnResolver) {
            if (const auto column = m_columnResolver(target->objectName()))
                value = binding::allBitsValue(*column);
        }
        target->setText(value);
    });
    f->open();
}

TSpellsForm* PickerService::spellsForm()
{
    TSpellsForm* form = TSpellsForm::instance();
    if (!form) {
        // No start-up instance exists, so the service makes one without a parent and deletes it in
        // its destructor.
        m_ownSpells = new TSpellsForm(nullptr);
        form = m_ownSpells;
    }
    // The property marks the form as connected, so repeated calls add only one accepted handler.
    // That handler writes to whichever edit m_spellTarget holds at accept time.
    if (!form->property("orvPickerService").isValid()) {
        form->setProperty("orvPickerService", true);
        connect(form, &QDialog::accepted, this, [this, form] {
            if (m_spellTarget)
                m_spellTarget->setText(form->selectedId());
        });
    }
    return form;
}

TAreaTableForm* PickerService::areaTableForm()
{
    TAreaTableForm* form = TAreaTableForm::instance();
    if (!form) {
        m_ownArea = new TAreaTableForm(nullptr);
        form = m_ownArea;
    }
    // The same one-time connection as in spellsForm, writing to m_areaTarget.
    if (!form->property("orvPickerService").isValid()) {
        form->setProperty("orvPickerService", true);
        connect(form, &QDialog::accepted, this, [this, form] {
            if (m_areaTarget)
                m_areaTarget->setText(form->selectedId());
        });
    }
    return form;
}

void PickerService::GetSpell(QLineEdit* edit)
{
    TSpellsForm* form = spellsForm();
    // Loads only on first use. The preselection follows the field's current text.
    form->ensureLoaded();
    form->SelectValue(edit->text());
    // Set before opening so the shared accepted handler writes into this edit. A later call for
    // another edit redirects it.
    m_spellTarget = edit;
    form->open();
}

void PickerService::GetArea(QLineEdit* edit)
{
    TAreaTableForm* form = areaTableForm();
    form->ensureLoaded();
    form->SelectValue(edit->text());
    m_areaTarget = edit;
    form->open();
}

void PickerService::ShowTaxiMaskEditor(QLineEdit* edit)
{
    // A blank field opens nothing.
    if (edit->text().trimmed().isEmpty())
        return;
    auto* form = new TTaxiMaskForm(dialogParent(edit));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->SetData(edit->text());
    QPointer<QLineEdit> target(edit);
    connect(form, &QDialog::accepted, this, [form, target] {
        if (target)
            target->setText(form->GetData());
    });
    form->open();
}

void PickerService::ShowTextFieldEditor(QWidget* control)
{
    // Handles either control type; any other widget returns without a dialog. The accepted handler
    // tests the type again because the guarded pointer may be null by then.
    auto* lineEdit = qobject_cast<QLineEdit*>(control);
    auto* memo = qobject_cast<QPlainTextEdit*>(control);
    if (!lineEdit && !memo)
        return;
    auto* form = new TTextFieldEditorForm(control->window());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setStoredText(lineEdit ? lineEdit->text() : memo->toPlainText());
    QPointer<QWidget> target(control);
    connect(form, &QDialog::accepted, this, [form, target] {
        if (auto* e = qobject_cast<QLineEdit*>(target.data()))
            e->setText(form->storedText());
        else if (auto* m = qobject_cast<QPlainTextEdit*>(target.data()))
            m->setPlainText(form->storedText());
    });
    form->open();
}

void PickerService::setRecordSearch(PickerKind kind, RecordSearch search)
{
    // Inserting for a kind already present replaces its search.
    m_searches.insert(int(kind), std::move(search));
}

void PickerService::openRecordSearch(QLineEdit* edit, PickerKind kind)
{
    // A kind without a registered search leaves the field unchanged.
    const RecordSearch search = m_searches.value(int(kind));
    if (!search)
        return;
    QString initial = edit->text();
    // "0" is passed as empty for every kind except CharacterData, which receives the text
    // unchanged.
    if (kind != PickerKind::CharacterData && (initial.isEmpty() || initial == QLatin1String("0")))
        initial.clear();
    QPointer<QLineEdit> target(edit);
    // The search may call done later. The guarded target keeps the write from reaching a destroyed
    // edit.
    search(dialogParent(edit), initial, [target](const QString& value) {
        if (target)
            target->setText(value);
    });
}

QAction* attachPicker(QLineEdit* edit, PickerKind kind)
{
    return PickerService::instance().attachPicker(edit, kind);
}

QIcon sideButtonIcon()
{
    // Built once, on the first call, with the palette colour of that moment. It draws three dots
    // of radius 1.5, centred at x 3.5, 8 and 12.5 and y 11.5, on a transparent 16×16 pixmap.
    static const QIcon icon = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QApplication::palette().color(QPalette::ButtonText));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(3.5 + 4.5 * i, 11.5), 1.5, 1.5);
        return QIcon(pm);
    }();
    return icon;
}

} // namespace orv::lookup
