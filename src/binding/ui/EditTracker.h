#pragma once
// Edits not executed yet: an EditTracker watches the editors and row lists of one record
// (EditorState::Scope, over the widgets under `root`) and tells whether any of them differs
// from the record as loaded or last executed. The window marks such a record (its editor's
// tab caption and the window caption carry an asterisk) and asks before anything discards
// the edits: loading another record, New, Reconnect, Exit.
//
//     auto* edits = new EditTracker(questPage, scope, questPage);
//     edits->followExecutions(scriptPage);            // an executed script clears the mark
//     if (!edits->confirmDiscard()) return;            // before a load
//     ...load...
//     edits->markClean();
#include "binding/EditorState.h"
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace orv::binding {

class ScriptPage;
class WidgetEditorSet;

class EditTracker : public QObject {
    Q_OBJECT
public:
    EditTracker(QWidget* root, EditorState::Scope scope, QObject* parent = nullptr);
    ~EditTracker() override;

    // Whether an editor or list of the scope differs from the clean state (read now).
    bool isDirty() const;
    // The names of those editors and lists.
    QStringList changedNames() const;
    // The editors' values now are the record as stored (after a load, New, an execution).
    void markClean();
    // Only these editors' values now count as stored: what the program filled in itself (the
    // defaults shown for a record that does not exist yet) is no edit of the user's.
    void markClean(const QStringList& editorNames);
    // When there are edits: asks (Yes discards, No keeps them); true when the caller may go
    // on and discard them. `notCounted`: editors whose change is no edit to keep (the key the
    // user typed to say which record to load).
    bool confirmDiscard(const QStringList& notCounted = {});

    // A part of the record loaded on its own (the selected spawn of a creature): `part` names
    // its editors by prefix and its lists, letter case ignored.
    // The changed names within the part.
    QStringList changedNamesWithin(const EditorState::Scope& part) const;
    // confirmDiscard() for the edits within the part only.
    bool confirmDiscardWithin(const EditorState::Scope& part, const QStringList& notCounted = {});
    // The part as the editors hold it now is stored; the rest of the record keeps its clean
    // state, so edits made there stay edits.
    void markCleanWithin(const EditorState::Scope& part);
    // The record's own way to empty its editors, for discard() (a reconnect leaves no record).
    void setClear(std::function<void()> clear) { m_clear = std::move(clear); }
    // Empties the record (setClear) and marks it clean.
    void discard();
    // A successful execution of the page's script marks the record clean; an undo that put
    // the stored record back (ScriptPage::storedRecordRestored) marks it edited.
    void followExecutions(ScriptPage* page);
    // The stored record was restored by an undo: the editors still show the edit, which is no
    // longer stored, so the record counts as edited until it is loaded or executed again.
    void storedRecordRestored();

Q_SIGNALS:
    // Sent (after the event that caused it) whenever isDirty() changes.
    void dirtyChanged(bool dirty);
    // markClean(): the editors hold a record as stored (loaded, new or executed).
    void cleaned();

private:
    void watchWidgets();
    // The discard question when `changed` has a name `notCounted` does not hold.
    static bool askBeforeDiscarding(QStringList changed, const QStringList& notCounted);
    void scheduleCheck();
    void check();

    WidgetEditorSet& editors() const;

    QPointer<QWidget> m_root;
    mutable std::unique_ptr<WidgetEditorSet> m_editors; // over m_root, kept current by markClean()
    EditorState m_clean;
    std::function<void()> m_clear;
    bool m_dirty = false;
    bool m_checkPending = false;
    quint64 m_cleanGeneration = 0;    // counts markClean() calls
    bool m_restoredElsewhere = false; // storedRecordRestored() since the last markClean()
};

} // namespace orv::binding
