/*
 * Keeps a list of recently opened records for each kind in the settings store and mirrors the
 * lists in a menu. track() hooks an editor's EditTracker. On each cleaned signal it reads the key
 * and name line edits by object name from the window, and for a numeric key it calls add(), which
 * rewrites the stored list newest first. rebuildMenu() reads every kind's list again whenever the
 * menu is about to show or the language changes. Each action passes its kind and key to the open
 * callback.
 */
#include "app/ui/RecentRecords.h"
#include "base/UserInteraction.h"
#include "binding/ui/EditTracker.h"
#include "settings/SettingsStore.h"
#include "translate/LanguageChange.h"
#include "translate/Translate.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace orv::app {

namespace {

// The settings section that holds one value per kind.
const QString kSection = QStringLiteral("Recent");

// The editors whose records are listed: their top page, kind (as `--open` names it), the
// field holding the key and the one holding the name, and the caption of their section.
struct EditorRecord {
    const char* page;
    const char* kind;
    const char* keyField;
    const char* nameField;
    const char* caption;
};
// The order of this table sets the order of the menu's sections and of kinds().
constexpr EditorRecord kEditors[] = {
    {"tsQuest", "quest", "edqtEntry", "edqtTitle", "Quest"},
    {"tsCreature", "creature", "edctEntry", "edctname", "Creature"},
    {"tsGameObject", "gameobject", "edgtentry", "edgtname", "Game Object"},
    {"tsItem", "item", "editentry", "editname", "Item"},
};

const EditorRecord* editorOfPage(const QString& page)
{
    for (const EditorRecord& e : kEditors)
        if (page == QLatin1String(e.page))
            return &e;
    return nullptr;
}

QString fieldText(QWidget* window, const char* name)
{
    // A field that is not found yields an empty text, which the numeric-key check then rejects.
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    return edit ? edit->text().trimmed() : QString();
}

} // namespace

RecentRecords::RecentRecords(QWidget* window, QMenu* menu, Open open)
    : QObject(menu), m_window(window), m_menu(menu), m_open(std::move(open))
{
    m_menu->setObjectName(QStringLiteral("nRecent"));
    connect(m_menu, &QMenu::aboutToShow, this, &RecentRecords::rebuildMenu);
    connect(&translate::languageNotifier(), &translate::LanguageNotifier::changed, this, &RecentRecords::rebuildMenu);
    rebuildMenu();
}

QStringList RecentRecords::kinds()
{
    QStringList out;
    for (const EditorRecord& e : kEditors)
        out << QString::fromLatin1(e.kind);
    return out;
}

void RecentRecords::track(binding::EditTracker* edits, const QString& page)
{
    const EditorRecord* editor = editorOfPage(page);
    if (!edits || !editor)
        return;
    // The lambda keeps a pointer into the namespace-scope kEditors table, which has static storage
    // and outlives every connection.
    connect(edits, &binding::EditTracker::cleaned, this, [this, editor] {
        const QString key = fieldText(m_window, editor->keyField);
        bool number = false;
        // Only keys that parse as a whole number are recorded: "123" is added, while an empty key
        // or "abc" is not.
        key.toLongLong(&number);
        if (number)
            add(QString::fromLatin1(editor->kind), key, fieldText(m_window, editor->nameField));
    });
}

QList<RecentRecords::Entry> RecentRecords::entries(const QString& kind) const
{
    QList<Entry> out;
    const QString stored = settings::store().readString(kSection, kind).value_or(QString());
    // Each line is "key<TAB>name". A line without a tab is a key with no name, blank lines are
    // skipped, and reading stops at kMaxPerEditor entries even if more are stored.
    for (const QString& line : stored.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        out.append({tab < 0 ? line : line.left(tab), tab < 0 ? QString() : line.mid(tab + 1)});
        if (out.size() == kMaxPerEditor)
            break;
    }
    return out;
}

void RecentRecords::add(const QString& kind, const QString& key, const QString& name)
{
    QList<Entry> list = entries(kind);
    // Re-adding the record already on top, with the same name, writes nothing.
    if (!list.isEmpty() && list.first().key == key && list.first().name == name)
        return;
    // An older entry with the same key is dropped, so a renamed record moves to the top under its
    // new name instead of appearing twice. For example, list 5, 3, 9 plus record 3 gives 3, 5, 9.
    list.removeIf([&key](const Entry& e) { return e.key == key; });
    list.prepend({key, name});
    while (list.size() > kMaxPerEditor)
        list.removeLast();
    QStringList lines;
    for (const Entry& e : list)
        lines << e.key + QLatin1Char('\t') + QString(e.name).replace(QLatin1Char('\n'), QLatin1Char(' '));
    settings::store().writeString(kSection, kind, lines.join(QLatin1Char('\n')));
}

void RecentRecords::rebuildMenu()
{
    // The menu is rebuilt from the store each time, so records added since the last show appear.
    m_menu->clear();
    m_menu->setTitle(
        translate::sectionText(translate::SectionMain, QStringLiteral("nRecent"), QStringLiteral("Rece&nt")));
    bool any = false;
    for (const EditorRecord& e : kEditors) {
        const QString kind = QString::fromLatin1(e.kind);
        const QList<Entry> list = entries(kind);
        if (list.isEmpty())
            continue;
        m_menu->addSection(translate::sectionText(translate::SectionMain, QStringLiteral("Recent.") + kind,
                                                  QString::fromLatin1(e.caption)));
        for (const Entry& r : list) {
            QString caption = r.name.isEmpty() ? r.key : r.key + QStringLiteral(" \u2014 ") + r.name;
            // Ampersands are doubled so a name such as "Salt & Pepper" shows as written instead of
            // making an access key.
            caption.replace(QLatin1Char('&'), QLatin1String("&&"));
            QAction* a = m_menu->addAction(caption);
            a->setObjectName(QStringLiteral("nRecent_%1_%2").arg(kind, r.key));
            // Flags the caption as record data rather than program text.
            a->setProperty("orvTextIsData", true);
            const QString key = r.key;
            // Kind and key are captured by value, so each action opens its own record even after
            // the list is rebuilt.
            connect(a, &QAction::triggered, this, [this, kind, key] { m_open(kind, key); });
        }
        any = true;
    }
    // When no kind has any entry, a single disabled placeholder item is shown instead.
    if (!any) {
        QAction* none = m_menu->addAction(translate::sectionText(translate::SectionMain, QStringLiteral("RecentNone"),
                                                                 QStringLiteral("No records opened yet")));
        none->setObjectName(QStringLiteral("nRecentNone"));
        none->setProperty("orvTextIsData", true);
        none->setEnabled(false);
    }
}

} // namespace orv::app
