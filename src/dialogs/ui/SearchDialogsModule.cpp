#include "dialogs/ui/SearchDialogsModule.h"
#include "app/ui/MainForm.h"
#include "dialogs/ui/SearchDialogs.h"
#include "lookup/ui/PickerService.h"
#include <QPointer>

namespace orv::dialogs {

namespace {

using Pick = std::optional<QString> (*)(QWidget*, db::Connection&, const QString&);

lookup::PickerService::RecordSearch recordSearch(app::TMainForm& main, Pick pick)
{
    QPointer<app::TMainForm> window(&main);
    return [window, pick](QWidget* parent, const QString& initialId, std::function<void(const QString&)> done) {
        if (!window)
            return;
        if (const std::optional<QString> value = pick(parent, window->connection(), initialId))
            done(*value);
    };
}

} // namespace

void installRecordSearches(app::TMainForm& main)
{
    lookup::PickerService& service = lookup::PickerService::instance();
    service.setRecordSearch(lookup::PickerKind::Item, recordSearch(main, &TItemForm::pick));
    service.setRecordSearch(lookup::PickerKind::CreatureOrGO, recordSearch(main, &TCreatureOrGOForm::pick));
    service.setRecordSearch(lookup::PickerKind::Page, recordSearch(main, &TItemPageForm::pick));
    // The mask picker learns the column of its field from the connected database.
    QPointer<app::TMainForm> window(&main);
    service.setColumnResolver([window](const QString& editorName) -> std::optional<binding::ColumnType> {
        if (!window || !window->connection().isOpen())
            return std::nullopt;
        try {
            return binding::columnOfEditor(window->connection(), editorName, window->charactersDatabase());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

} // namespace orv::dialogs
