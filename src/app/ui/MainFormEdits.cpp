// The main window's part in keeping edits: the asterisks of a record with edits not executed,
// and the question before Reconnect and Exit discard them.
#include "app/ui/MainForm.h"
#include <QHash>
#include "binding/ui/EditTracker.h"
#include "app/ui/RecentRecords.h"
#include <QTabWidget>

namespace orv::app {

namespace {

const QString kMark = QStringLiteral("*");

QString withMark(QString text, bool marked)
{
    while (text.startsWith(kMark))
        text.remove(0, kMark.size());
    return marked ? kMark + text : text;
}

} // namespace

void TMainForm::trackEdits(binding::EditTracker* edits, const QString& pageName)
{
    m_edits.push_back({edits, pageName});
    // Only the marks change: the caption's text is not read again from the server.
    connect(edits, &binding::EditTracker::dirtyChanged, this, [this] { updateEditMarks(); });
    // A record it holds as stored goes first in File > Recent.
    if (m_recent)
        m_recent->track(edits, pageName);
}

bool TMainForm::hasEdits() const
{
    for (const TrackedEdits& e : m_edits)
        if (auto* t = qobject_cast<binding::EditTracker*>(e.tracker.data()); t && t->isDirty())
            return true;
    return false;
}

bool TMainForm::confirmDiscardEdits()
{
    for (const TrackedEdits& e : m_edits)
        if (auto* t = qobject_cast<binding::EditTracker*>(e.tracker.data()); t && !t->confirmDiscard())
            return false;
    return true;
}

void TMainForm::discardEdits()
{
    for (const TrackedEdits& e : m_edits)
        if (auto* t = qobject_cast<binding::EditTracker*>(e.tracker.data()))
            t->discard();
}

void TMainForm::updateEditMarks()
{
    setWindowTitle(withMark(windowTitle(), hasEdits()));
    // A page with several records (the Other page) is marked while any of them has edits.
    QHash<QString, bool> dirtyPages;
    for (const TrackedEdits& e : m_edits)
        if (auto* t = qobject_cast<binding::EditTracker*>(e.tracker.data()))
            dirtyPages[e.page] = dirtyPages.value(e.page) || t->isDirty();
    for (auto it = dirtyPages.cbegin(); it != dirtyPages.cend(); ++it) {
        QWidget* p = page(it.key());
        if (!p || !m_pages)
            continue;
        const int index = m_pages->indexOf(p);
        if (index >= 0)
            m_pages->setTabText(index, withMark(m_pages->tabText(index), it.value()));
    }
}

} // namespace orv::app
