#pragma once
// The program's start-up: the objects created at start, in their order, and their end.
#include "db/ConnectionOptions.h"
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace orv::lookup {
class TSpellsForm;
class TAreaTableForm;
} // namespace orv::lookup
namespace orv::quest {
class TCheckForm;
}

namespace orv::app {

class TdmMain;
class TMainForm;

class Program {
public:
    // Steps 1-4 of the start-up: the application title, TdmMain (start-up settings, catalogue,
    // language), TMainForm and its creation (the connect dialog first), then TSpellsForm,
    // TCheckForm and TAreaTableForm; the main window is shown when the check window is created
    // with an open connection. `programDir` empty: the executable's folder. With `connectTo`
    // the main window connects there instead of showing the connect dialog.
    explicit Program(const QString& programDir = QString(),
                     const std::optional<db::CommandLineConnection>& connectTo = std::nullopt);
    // The windows go first, the data module last (it writes the update and proxy settings).
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // True when the program is ending before its message loop (a cancelled connect dialog).
    bool isEnding() const;
    // Runs the message loop until the main window closes; then, after an uninstall, removes
    // the executable when it lies in a folder of the user. Returns the exit code: 1 when the
    // connection of the command line failed.
    int run();

    TdmMain& dm() const { return *m_dm; }
    TMainForm& mainForm() const { return *m_main; }
    lookup::TSpellsForm* spellsForm() const { return m_spells.get(); }
    quest::TCheckForm* checkForm() const { return m_check.get(); }
    lookup::TAreaTableForm* areaTableForm() const { return m_area.get(); }

private:
    std::unique_ptr<TdmMain> m_dm;
    std::unique_ptr<TMainForm> m_main;
    std::unique_ptr<lookup::TSpellsForm> m_spells;
    std::unique_ptr<quest::TCheckForm> m_check;
    std::unique_ptr<lookup::TAreaTableForm> m_area;
};

} // namespace orv::app
