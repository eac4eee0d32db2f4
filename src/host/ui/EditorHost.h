#pragma once
// What an editor needs of the window it lives in, and nothing more: the one connection, the
// window's pages by name, the SQL syntax style, the script log of the Script pages, the site
// links, and the window's modules (an editor's companion services, such as the quest checker).
// The main window implements it; a test builds an editor on a small host of its own.
//
//     class QuestEditor : public host::MainFormModule { ... host().page("tsQuestPart1") ... };
#include "base/EntityKind.h"
#include "binding/ScriptExecution.h"
#include "settings/AppSettings.h"
#include <QString>
#include <memory>
#include <vector>

class QAbstractButton;
class QTabWidget;
class QWidget;

namespace orv::db {
class Connection;
}

namespace orv::binding {
class EditTracker;
}

namespace orv::host {

class MainFormModule;

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // The one database connection (MyMangosConnection) and the characters database's name
    // (its tables are written db::qualifiedName(name, table)).
    virtual db::Connection& connection() = 0;
    virtual QString charactersDatabase() const = 0;
    virtual settings::SqlSyntaxStyle sqlSyntaxStyle() const = 0;

    // The window the editors' pages live in (the owner of the dialogs they open).
    virtual QWidget* hostWindow() = 0;
    // The top page control (PageControl1), one tab per editor.
    virtual QTabWidget* pageControl1() const = 0;
    // A page, page control or any control of the window by objectName (nullptr when none).
    virtual QWidget* page(const QString& objectName) const = 0;
    virtual QTabWidget* pageControl(const QString& objectName) const = 0;

    // The log the Script pages append executed scripts to.
    virtual binding::ScriptLog scriptLog() const = 0;

    // The page of a record on the site the settings choose, or on `site`, in the browser.
    virtual void openSite(EntityKind kind, qint64 id) = 0;
    virtual void openSiteOn(settings::Site site, EntityKind kind, qint64 id) = 0;
    // The site menu at the corner of `invoker`; its properties "siteKind" (an EntityKind) and
    // "siteList" (the result list's objectName) say what a chosen site opens.
    virtual void showBrowseSiteMenu(QAbstractButton* invoker) = 0;

    // A record's edits not executed yet: the window marks the page `pageName` (and its caption)
    // while there are any, and asks before Reconnect and Exit discard them.
    virtual void trackEdits(binding::EditTracker* edits, const QString& pageName) = 0;

    // The window's modules, in creation order; module<T>() finds one by type.
    virtual const std::vector<std::unique_ptr<MainFormModule>>& modules() const = 0;
    template<class T> T* module() const
    {
        for (const auto& m : modules())
            if (auto* t = dynamic_cast<T*>(m.get()))
                return t;
        return nullptr;
    }

    // The host `from` lives in (its window's), else any top-level window that is a host;
    // nullptr when there is none.
    static EditorHost* of(QWidget* from);
};

} // namespace orv::host
