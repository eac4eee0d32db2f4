// The main window's Help items (the manual, the list of keyboard shortcuts) and File > Recent.
#include "app/ui/MainForm.h"
#include "base/UserInteraction.h"
#include "app/ui/DataModule.h"
#include "app/ui/ManualForm.h"
#include "app/ui/RecentRecords.h"
#include "app/ui/ShortcutsForm.h"
#include "editors/kit/ui/OpenableEditor.h"
#include "host/ui/MainFormModule.h"
#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace orv::app {

// Manual (Shift+F1) and Keyboard Shortcuts each open a modal dialog built on the stack for that
// one use. The closing separator sits above About, which buildMenus adds after this call.
void TMainForm::buildHelpItems(QMenu* help)
{
    QAction* manual = help->addAction(QStringLiteral("&Manual"));
    manual->setObjectName(QStringLiteral("nManual"));
    manual->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    connect(manual, &QAction::triggered, this, [this] {
        TManualForm form(m_dm.programDir(), this);
        form.exec();
    });
    QAction* keys = help->addAction(QStringLiteral("&Keyboard Shortcuts"));
    keys->setObjectName(QStringLiteral("nShortcuts"));
    connect(keys, &QAction::triggered, this, [this] {
        TShortcutsForm form(this, this);
        form.exec();
    });
    help->addSeparator();
}

// m_recent is set only here, so trackEdits forwards records to File > Recent only after buildMenus
// has run.
void TMainForm::buildRecentMenu(QMenu* file)
{
    QMenu* recent = file->addMenu(QStringLiteral("Rece&nt"));
    m_recent =
        new RecentRecords(this, recent, [this](const QString& kind, const QString& key) { openRecent(kind, key); });
}

// The first OpenableEditor whose kindNames contains the kind is used; with no match nothing opens.
void TMainForm::openRecent(const QString& kind, const QString& key)
{
    guardAction([&] {
        for (const auto& m : m_modules) {
            auto* editor = dynamic_cast<editors::OpenableEditor*>(m.get());
            if (!editor || !editor->kindNames().contains(kind))
                continue;
            // The editor's tab first, so its questions and its record show where they belong.
            if (QTabWidget* tabs = editor->pageControl())
                for (QWidget* w = tabs; w; w = w->parentWidget())
                    if (m_pages->indexOf(w) >= 0) {
                        // The walk goes up from the editor's page control to the ancestor that is
                        // a page of PageControl1, and that top tab is made current.
                        m_pages->setCurrentWidget(w);
                        break;
                    }
            // The key is passed on as the text File > Recent stored.
            editor->openRecordOfKind(kind, key);
            return;
        }
    });
}

} // namespace orv::app
