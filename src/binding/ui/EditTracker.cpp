/*
 * Tracks whether one record's editors differ from a captured EditorState and reports each flip
 * through dirtyChanged. The constructor captures the clean state over a lazily built
 * WidgetEditorSet and connects the change signals of the scope's controls to scheduleCheck.
 * scheduleCheck folds bursts of changes into one deferred check(). check() compares the editors
 * with the clean state and emits only on a transition. The markClean overloads replace all or part
 * of the clean state, and a generation counter drops a deferred check queued before a full
 * markClean.
 */
#include "binding/ui/EditTracker.h"
#include "base/UserInteraction.h"
#include "binding/BindingTexts.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace orv::binding {

EditTracker::EditTracker(QWidget* root, EditorState::Scope scope, QObject* parent) : QObject(parent), m_root(root)
{
    m_clean = EditorState::capture(editors(), scope);
    watchWidgets();
}

EditTracker::~EditTracker() = default;

// Built on first use, also from const methods, which is why the member is mutable; markClean()
// refreshes this same set instead of replacing it.
WidgetEditorSet& EditTracker::editors() const
{
    if (!m_editors)
        m_editors = std::make_unique<WidgetEditorSet>(m_root);
    return *m_editors;
}

void EditTracker::watchWidgets()
{
    if (!m_root)
        return;
    const EditorState::Scope& scope = m_clean.scope();
    // Every change of a watched control leads to one check once the event is handled, so a
    // load that fills a hundred editors checks once.
    for (QLineEdit* e : m_root->findChildren<QLineEdit*>())
        if (scope.includes(e->objectName()))
            connect(e, &QLineEdit::textChanged, this, &EditTracker::scheduleCheck, Qt::UniqueConnection);
    for (QPlainTextEdit* e : m_root->findChildren<QPlainTextEdit*>())
        if (scope.includes(e->objectName()))
            connect(e, &QPlainTextEdit::textChanged, this, &EditTracker::scheduleCheck, Qt::UniqueConnection);
    for (QTextEdit* e : m_root->findChildren<QTextEdit*>())
        if (scope.includes(e->objectName()))
            connect(e, &QTextEdit::textChanged, this, &EditTracker::scheduleCheck, Qt::UniqueConnection);
    for (QAbstractButton* b : m_root->findChildren<QAbstractButton*>())
        if (b->isCheckable() && scope.includes(b->objectName()))
            connect(b, &QAbstractButton::toggled, this, &EditTracker::scheduleCheck, Qt::UniqueConnection);
    // Row lists are matched against the scope's list names, letter case ignored, rather than
    // through scope.includes(); a list without a model yet is picked up by a later watchWidgets()
    // from markClean().
    for (RowListView* v : m_root->findChildren<RowListView*>()) {
        bool listed = false;
        for (const QString& name : scope.lists)
            listed = listed || name.compare(v->objectName(), Qt::CaseInsensitive) == 0;
        if (!listed || !v->model())
            continue;
        QAbstractItemModel* m = v->model();
        connect(m, &QAbstractItemModel::rowsInserted, this, &EditTracker::scheduleCheck, Qt::UniqueConnection);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &EditTracker::scheduleCheck, Qt::UniqueConnection);
        connect(m, &QAbstractItemModel::dataChanged, this, &EditTracker::scheduleCheck, Qt::UniqueConnection);
        connect(m, &QAbstractItemModel::modelReset, this, &EditTracker::scheduleCheck, Qt::UniqueConnection);
        connect(m, &QAbstractItemModel::layoutChanged, this, &EditTracker::scheduleCheck, Qt::UniqueConnection);
    }
}

QStringList EditTracker::changedNames() const
{
    if (!m_root)
        return {};
    QStringList names = m_clean.changedNames(editors());
    // The stored record was put back by an undo: what the editors show is no longer stored.
    if (m_restoredElsewhere && names.isEmpty())
        names << QStringLiteral("(record restored by undo)");
    return names;
}

void EditTracker::storedRecordRestored()
{
    m_restoredElsewhere = true;
    scheduleCheck();
}

bool EditTracker::isDirty() const
{
    return !changedNames().isEmpty();
}

void EditTracker::scheduleCheck()
{
    if (m_checkPending)
        return;
    m_checkPending = true;
    // A check made moot by markClean() in between is skipped.
    QTimer::singleShot(0, this, [this, generation = m_cleanGeneration] {
        if (generation == m_cleanGeneration)
            check();
    });
}

void EditTracker::check()
{
    m_checkPending = false;
    const bool dirty = isDirty();
    // Checks that find the same state emit nothing.
    if (dirty == m_dirty)
        return;
    m_dirty = dirty;
    Q_EMIT dirtyChanged(dirty);
}

void EditTracker::markClean()
{
    if (!m_root)
        return;
    // Controls created since (a list's model, a page built later) count from now on.
    editors().refresh();
    m_clean = EditorState::capture(editors(), m_clean.scope());
    // Controls created since (a list's model, a page built later) are watched from now on.
    watchWidgets();
    // What the editors hold now is the clean state itself: nothing to compare.
    ++m_cleanGeneration;
    // Only a full markClean resets the undo mark; markClean(names) and markCleanWithin keep it.
    m_restoredElsewhere = false;
    m_checkPending = false;
    if (m_dirty) {
        m_dirty = false;
        Q_EMIT dirtyChanged(false);
    }
    Q_EMIT cleaned();
}

void EditTracker::markClean(const QStringList& editorNames)
{
    if (!m_root)
        return;
    // Unlike the full markClean, this keeps the generation and the watched controls and checks at
    // once, so dirtyChanged may be emitted before this returns.
    m_clean.accept(editors(), editorNames);
    check();
}

bool EditTracker::confirmDiscard(const QStringList& notCounted)
{
    return askBeforeDiscarding(changedNames(), notCounted);
}

bool EditTracker::askBeforeDiscarding(QStringList changed, const QStringList& notCounted)
{
    for (const QString& name : notCounted)
        changed.removeAll(name.toLower());
    if (changed.isEmpty())
        return true;
    return interaction().askYesNo(texts::discardEditsQuestion()) == Answer::Yes;
}

QStringList EditTracker::changedNamesWithin(const EditorState::Scope& part) const
{
    if (!m_root)
        return {};
    return m_clean.changedNames(editors(), part);
}

bool EditTracker::confirmDiscardWithin(const EditorState::Scope& part, const QStringList& notCounted)
{
    return askBeforeDiscarding(changedNamesWithin(part), notCounted);
}

void EditTracker::markCleanWithin(const EditorState::Scope& part)
{
    if (!m_root)
        return;
    m_clean.accept(editors(), part);
    check();
}

void EditTracker::discard()
{
    // Without setClear() the editors keep their contents, and discard() only marks them clean.
    if (m_clear)
        m_clear();
    markClean();
}

void EditTracker::followExecutions(ScriptPage* page)
{
    connect(page, &ScriptPage::scriptExecuted, this, [this](bool ok) {
        if (ok)
            markClean();
    });
    connect(page, &ScriptPage::storedRecordRestored, this, [this] { storedRecordRestored(); });
}

} // namespace orv::binding
