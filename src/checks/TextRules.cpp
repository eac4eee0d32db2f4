// Page texts and game events.
#include "checks/CheckContext.h"
#include <QStringList>
#include <algorithm>
#include <set>

namespace orv::checks {

// ObjectMgr::LoadPageTexts
void checkPageTexts(CheckContext& c)
{
    // Maps a page entry (column 0) to its next_page; a next_page of 0 ends a chain.
    const Table& t = c.w.table(QStringLiteral("page_text"));
    QHash<qint64, qint64> next;
    next.reserve(qsizetype(t.rows()));
    const int cNext = t.col(QStringLiteral("next_page"));
    for (size_t r = 0; r < t.rows(); ++r) {
        c.tick();
        next.insert(t.num(r, 0), t.num(r, cNext));
    }
    // The server walks the pages in key order and breaks a loop where it finds it (the page
    // whose next_page closes it is set to 0), so later pages of the same loop pass.
    for (size_t r = 0; r < t.rows(); ++r) {
        c.tick();
        const qint64 id = t.num(r, 0), n = next.value(id);
        // A link to a missing page is reported and the loop walk for this row is skipped. A
        // next_page of 0 passes here, and its walk ends at once.
        if (n && !next.contains(n)) {
            c.report("pagetext.next_page", t.name(), keyText("entry", id), QStringLiteral("next_page"),
                     msgf("Page text (Id: %1) has not existing next page (Id:%2)", id, n), "pagetext", id);
            continue;
        }
        // Pages seen on this walk. std::set keeps them sorted, so the reported list comes in id
        // order, not walk order.
        std::set<qint64> checked;
        // Follows next_page until 0, a missing page or a page already seen. For example, 1→2→3→2
        // records 1, 2 and 3, then meets 2 again while at page 3, and reports "1 2 3" with page 3
        // as the one cut.
        for (qint64 page = id; next.contains(page);) {
            c.tick();
            const qint64 following = next.value(page);
            if (!following)
                break;
            checked.insert(page);
            if (checked.count(following)) {
                QStringList pages;
                for (qint64 p : checked)
                    pages << QString::number(p);
                // The message template already puts a space after %1. The trailing space added to
                // the list would make two, and replace() turns them into one.
                c.report("pagetext.loop", t.name(), keyText("entry", page), QStringLiteral("next_page"),
                         msgf("The text page(s) %1 create(s) a circular reference, which can cause the server to "
                              "freeze. Changing Next_Page of page %2 to 0",
                              pages.join(QLatin1Char(' ')) + QLatin1Char(' '), page)
                             .replace(QStringLiteral("  "), QStringLiteral(" ")),
                         "pagetext", page);
                next.insert(page, 0); // as the server does, so the loop is reported once
                break;
            }
            page = following;
        }
    }
}

// GameEventMgr::LoadFromDB
void checkGameEvents(CheckContext& c)
{
    const Table& t = c.w.table(QStringLiteral("game_event"));
    const int cLength = t.col(QStringLiteral("length")), cHoliday = t.col(QStringLiteral("holiday"));
    // Largest event id seen, counting rows rejected below as well. It sets the range of event ids
    // allowed in the spawn link tables.
    qint64 maxEvent = 0;
    for (size_t r = 0; r < t.rows(); ++r) {
        c.tick();
        const qint64 id = t.num(r, 0);
        maxEvent = std::max(maxEvent, id);
        const QString key = keyText("entry", id);
        // Id 0 ends the row with this one finding; the length and holiday checks are not reached.
        if (id == 0) {
            c.report("gameevent.id", t.name(), key, QStringLiteral("entry"),
                     msgf("`game_event` game event id (%1) is reserved and can't be used.", id), "gameevent", id);
            continue;
        }
        if (t.num(r, cLength) == 0) {
            c.report("gameevent.length", t.name(), key, QStringLiteral("length"),
                     msgf("`game_event` game event id (%1) have length 0 and can't be used.", id), "gameevent", id);
            continue;
        }
        const qint64 holiday = t.num(r, cHoliday);
        // The holiday is looked up only when it is non-zero and the rule is active.
        if (holiday && c.active("gameevent.holiday") && !c.dbc.contains(QStringLiteral("Holidays"), holiday))
            c.report("gameevent.holiday", t.name(), key, QStringLiteral("holiday"),
                     msgf("`game_event` game event id (%1) have not existed holiday id %2.", id, holiday), "gameevent",
                     id);
    }
    // Both link tables have the same layout: spawn guid in column 0, event id in column 1.
    for (const char* name : {"game_event_creature", "game_event_gameobject"}) {
        const Table& g = c.w.table(QLatin1String(name));
        for (size_t r = 0; r < g.rows(); ++r) {
            c.tick();
            const qint64 guid = g.num(r, 0), event = g.num(r, 1);
            // Negative event ids are allowed down to -maxEvent. For example, with maxEvent 10,
            // every id from -10 to 10 except 0 passes, while 11 and -11 are reported as out of
            // range.
            if (event == 0)
                c.report("gameevent.spawn_event", g.name(), keyText("guid", guid), QStringLiteral("event"),
                         msgf("`%1` game event id (%2) not allowed", g.name(), event));
            else if (event > maxEvent || event < -maxEvent)
                c.report("gameevent.spawn_event", g.name(), keyText("guid", guid), QStringLiteral("event"),
                         msgf("`%1` game event id (%2) is out of range compared to max event id in `game_event`",
                              g.name(), event),
                         std::abs(event) <= maxEvent ? "gameevent" : nullptr, std::abs(event));
        }
    }
}

} // namespace orv::checks
