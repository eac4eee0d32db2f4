/*
 * Registers closures with the PickerService singleton. The item, creature-or-GO and page record
 * searches call the matching dialog's static pick(), and the two spawn GUID searches call
 * TGUIDForm::pick with their spawn table. Each one calls `done` only when a value was picked, so
 * Cancel leaves the editor untouched. Every closure captures a QPointer to the host window and a
 * pointer to the host, and reads the connection at call time rather than at registration. The
 * column resolver for the mask picker turns a closed connection, a gone window or a failing lookup
 * into nullopt.
 */
#include "dialogs/ui/SearchDialogsModule.h"
#include "db/Connection.h"
#include "dialogs/ui/GUIDForm.h"
#include "dialogs/ui/SearchDialogs.h"
#include "lookup/ui/PickerService.h"
#include <QPointer>

namespace orv::dialogs {

namespace {

using Pick = std::optional<QString> (*)(QWidget*, db::Connection&, const QString&);

// Pick matches the static pick() of TItemForm, TCreatureOrGOForm and TItemPageForm, so one helper
// builds all three searches.
lookup::PickerService::RecordSearch recordSearch(host::EditorHost& host, Pick pick)
{
    // The searches do nothing once their window is gone.
    QPointer<QWidget> window(host.hostWindow());
    host::EditorHost* h = &host;
    return [window, h, pick](QWidget* parent, const QString& initialId, std::function<void(const QString&)> done) {
        // The QPointer is cleared once the window is destroyed, so the search returns without
        // opening a dialog or calling done.
        if (!window)
            return;
        // h->connection() is read at each call, so the dialog always searches the connection the
        // host holds now.
        if (const std::optional<QString> value = pick(parent, h->connection(), initialId))
            done(*value);
    };
}

} // namespace

void installRecordSearches(host::EditorHost& host)
{
    lookup::PickerService& service = lookup::PickerService::instance();
    service.setRecordSearch(lookup::PickerKind::Item, recordSearch(host, &TItemForm::pick));
    service.setRecordSearch(lookup::PickerKind::CreatureOrGO, recordSearch(host, &TCreatureOrGOForm::pick));
    service.setRecordSearch(lookup::PickerKind::Page, recordSearch(host, &TItemPageForm::pick));
    // The spawn GUID pickers of the creature and game object guid editors.
    for (auto [kind, table] : {std::pair{lookup::PickerKind::CreatureGuid, SpawnTable::Creature},
                               std::pair{lookup::PickerKind::GameObjectGuid, SpawnTable::GameObject}}) {
        // The GUID pickers take a spawn table as an extra argument, so they need their own closure
        // rather than recordSearch().
        QPointer<QWidget> window(host.hostWindow());
        host::EditorHost* h = &host;
        service.setRecordSearch(
            kind,
            [window, h, table](QWidget* parent, const QString& initialGuid, std::function<void(const QString&)> done) {
                if (!window)
                    return;
                if (const std::optional<QString> guid = TGUIDForm::pick(parent, h->connection(), table, initialGuid))
                    done(*guid);
            });
    }
    // The mask picker learns the column of its field from the connected database.
    QPointer<QWidget> window(host.hostWindow());
    host::EditorHost* h = &host;
    service.setColumnResolver([window, h](const QString& editorName) -> std::optional<binding::ColumnType> {
        // With no window or no open connection there is no column to find, and the mask picker
        // gets nullopt.
        if (!window || !h->connection().isOpen())
            return std::nullopt;
        try {
            // Any std::exception from the lookup becomes nullopt, so a failed query never
            // propagates out of the picker.
            return binding::columnOfEditor(h->connection(), editorName, h->charactersDatabase());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

} // namespace orv::dialogs
