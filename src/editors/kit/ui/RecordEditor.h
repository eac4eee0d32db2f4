#pragma once
// What every record editor does, written once: an editor declares its kind, its pages, the tab
// a record opens on and its Script page (RecordEditorDecl), builds its own tabs in
// buildControls() and says how its record loads, clears and scripts; this base does the rest:
// the frame of tabs, the Script page that builds the script of the tab the user came from, the
// edit tracking with the question before discarding, New/Edit/Delete/Browse of the search
// page's selection, the links of other editors (the entry loader), labels, and the headless
// view (`orvane --open KIND:KEY`).
//
// The editor's controls are reached through ONE editor set kept for the editor's lifetime
// (record()); a part built later than createControls() takes part after record().refresh().
#include "host/ui/MainFormModule.h"
#include "base/EntityKind.h"
#include "binding/EditorState.h"
#include "binding/RecordScript.h"
#include "binding/RecordSnapshot.h"
#include "binding/ui/ScriptPage.h"
#include "editors/kit/EditorPages.h"
#include "editors/kit/ui/OpenableEditor.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace orv::binding {
class EditTracker;
class RowListView;
class WidgetEditorSet;
} // namespace orv::binding
namespace orv::db {
class Connection;
}

namespace orv::editors {

class SearchPage;

// An editor's declaration of itself, given once to the base.
struct RecordEditorDecl {
    QString kindName;                // the KIND of `--open KIND:KEY` ("creature")
    std::optional<EntityKind> kind;  // other editors' links, the site and New's defaults; none: no entity
    const EditorPagesDecl* pages;    // the top page, the page control and the pages
    QString recordPage;              // the tab a record opens on ("tsEditCreature")
    binding::ScriptPageNames script; // the Script page's controls; `script.page` is built on `scriptTab`
    QString scriptTab;               // the Script tab ("tsCreatureScript")
    QString keyEditor;               // the editor of the record's key ("edctEntry")
};

class RecordEditor : public host::MainFormModule, public OpenableEditor {
public:
    ~RecordEditor() override;

    void createControls() final;
    void setLabels() override;

    // --- The headless view ----------------------------------------------------------------
    QString kindName() const override { return m_decl.kindName; }
    QString recordTabName() const override { return m_decl.recordPage; }
    QString scriptTabName() const override { return m_decl.scriptTab; }
    // An integer key: the record tab shown, then the record loaded as the search's Edit loads it.
    void openRecord(const QString& key) override;
    QTabWidget* pageControl() const override { return m_tabs; }
    // The script of the record in the editors in `style`: the one the Script page shows after
    // the record tab, built directly (no tab shown, no setting changed) and put on the Script
    // page.
    QString recordScript(settings::SqlSyntaxStyle style) override;

    // --- The search page ------------------------------------------------------------------
    void search();
    void clearFilters();
    QString statusText() const;
    binding::RowListView* resultList() const;
    // Edit: the record tab, then the selected result loaded.
    void editSelected();
    // New: the list unselected, the editors emptied and filled with the defaults, the record tab.
    void newRecord();
    // Delete: the Script tab with the delete script of the selected result.
    void deleteSelected();
    // The selected result's web page.
    void browseSite();

    // --- Controls -------------------------------------------------------------------------
    QWidget* root() const { return m_root; }
    QTabWidget* tabs() const { return m_tabs; }
    binding::ScriptPage* scriptPage() const { return m_script; }
    // The record's edits not executed yet (the window marks them and asks before discarding).
    binding::EditTracker* edits() const { return m_edits; }
    // The editor set over the editor's controls, kept for its lifetime.
    binding::WidgetEditorSet& record() const;

protected:
    RecordEditor(host::EditorHost& host, RecordEditorDecl decl);

    // --- What each editor says ------------------------------------------------------------
    // Builds the editor's own tabs (the Script page and the tracking come after).
    virtual void buildControls() = 0;
    // The script the Script page builds when it is shown coming from `cameFrom`; by default
    // the record's script when the user came from the record tab.
    virtual void scriptOf(QWidget* cameFrom);
    // The script of the record in the editors in `style` (empty, not built: nothing to script).
    virtual binding::BuiltScript recordScriptIn(settings::SqlSyntaxStyle style) = 0;
    // Loads the record of `key`; `typedKey` is the control the key was typed in (no edit of the
    // record shown). The search's Edit, the entry loader and the headless view call it.
    virtual void openKey(qint64 key, const QString& typedKey) = 0;
    // Another editor's link (or a search dialog's Edit) put `entry` into the key editor: by
    // default the record of that key is opened, the key editor being no edit of the shown one.
    virtual void openLinked(const QString& entry);
    // The headless view opens `key` (after the record tab was shown); by default as Edit does.
    virtual void openHeadless(qint64 key) { openKey(key, QString()); }
    // The delete script of a result's caption (empty: the editor deletes nothing).
    virtual QString deleteScript(const QString& caption) const
    {
        Q_UNUSED(caption);
        return {};
    }
    // The record's stored rows, compared before a script runs, and what counts as its edits.
    virtual QList<binding::RecordPart> recordParts();
    virtual binding::EditorState::Scope editScope() const { return {}; }
    // The editors emptied (the tracker's Clear, New); by default ClearEditors of the kind.
    virtual void clearRecord();
    // After New filled the defaults.
    virtual void afterNew() { }
    // Called once the Script page and the tracking are wired: the one place where an editor
    // adds hooks of its own on its Script page (checks, its own trackers).
    virtual void scriptPageWired() { }
    // Whether the Script page offers Check (the server's load checks of the record as edited);
    // an editor whose tables no check covers says no (an editor of no kind has none).
    virtual bool checksRecord() const { return m_decl.kind.has_value(); }
    // How the edits are tracked; an editor of several records replaces it (the Other page).
    virtual void trackEdits();

    // --- What the base gives --------------------------------------------------------------
    const RecordEditorDecl& decl() const { return m_decl; }
    db::Connection& conn() const;
    QLineEdit* lineEdit(const QString& name) const;
    int pageIndex(const QString& page) const { return m_decl.pages->indexOf(page); }
    void showPage(const QString& page);
    void showScriptTab() { showPage(m_decl.scriptTab); }
    // The record's script into the Script page in the window's SQL style.
    void showRecordScript();
    // A full script: the Script tab shown without building the script of the tab the user came
    // from, then the script `build` gives on it.
    void showFullScript(const std::function<QString()>& build);
    // Builds `build` on the Script page and shows what it gives (the log emptied first).
    void showBuiltScript(const std::function<binding::BuiltScript()>& build);
    // False when the record shown has edits the user keeps (`typedKey` is no edit of it).
    bool confirmDiscard(const QString& typedKey = QString());
    // The selected result's key; raises when its caption is no integer.
    qint64 selectedKey() const;
    // The stored rows of the record now in the editors read for the stored-changes check
    // (`stored`: read with the load), or forgotten when `stored` says nothing was loaded.
    void loaded(std::optional<binding::RecordSnapshot> stored = std::nullopt);
    // A failed load: what it left in the editors is no record to compare or to keep.
    void loadFailed();

    QWidget* m_root = nullptr;
    QTabWidget* m_tabs = nullptr;
    SearchPage* m_search = nullptr;
    binding::ScriptPage* m_script = nullptr;
    binding::EditTracker* m_edits = nullptr;

private:
    void buildScriptTab();
    RecordEditorDecl m_decl;
    mutable std::unique_ptr<binding::WidgetEditorSet> m_record;
};

} // namespace orv::editors
