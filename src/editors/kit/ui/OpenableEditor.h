#pragma once
// An editor that can open one record by its key without the user's clicks: the headless view
// (`orvane --open KIND:KEY --screenshots DIR [--script STYLE FILE]`) loads a record this way,
// photographs the editor's tabs and writes the script its Script page shows.
#include "settings/AppSettings.h"
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

class QTabWidget;

namespace orv::editors {

// A dialog the editor opens for the loaded record, photographed after the tabs: its name in
// the picture's file name, and a function that shows it over the record, returns its picture
// and closes it again without changing anything.
struct DialogShot {
    QString name;
    std::function<QPixmap()> shoot;
};

class OpenableEditor {
public:
    virtual ~OpenableEditor() = default;
    // The KIND of `--open KIND:KEY` ("quest").
    virtual QString kindName() const = 0;
    // Every KIND the editor opens: an editor of several kinds of record names them all and
    // opens each with openRecordOfKind().
    virtual QStringList kindNames() const { return {kindName()}; }
    virtual void openRecordOfKind(const QString& kind, const QString& key)
    {
        Q_UNUSED(kind);
        openRecord(key);
    }
    // Loads the record of `key` into the editor exactly as the user's Edit does; raises an
    // error with the load's own text when the record does not exist or the load failed.
    virtual void openRecord(const QString& key) = 0;
    // The editor's page control; one picture per tab.
    virtual QTabWidget* pageControl() const = 0;
    // The script the Script page shows for the record in the editors (the one opened last),
    // in `style`, built from the widgets as the user gets it.
    virtual QString recordScript(settings::SqlSyntaxStyle style) = 0;
    // The record's tab and the Script tab (object names; empty when the editor has no such
    // pair): the Script tab shows the script of the tab the user came from, so its picture is
    // taken coming from the record's tab.
    virtual QString recordTabName() const { return {}; }
    virtual QString scriptTabName() const { return {}; }
    // The dialogs worth a picture for the loaded record (none by default).
    virtual QList<DialogShot> dialogShots() { return {}; }
};

} // namespace orv::editors
