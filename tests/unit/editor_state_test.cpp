// Edits not executed: the editors and row lists of a record's scope compared with the values
// captured when it was loaded. A change counts until it is undone by hand; editors outside
// the scope (search filters, the Script page's memos) never count.
#include "binding/EditorState.h"
#include "binding/RecordModel.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <functional>

using namespace orv::binding;

namespace {

// The scope lists editor prefixes "edqt" and "edlq", the row list "lvqtGiverTemplate", and the
// excluded name "meqtScript". The tests show that the excluded memo never counts as changed.
struct Record {
    RecordModel editors;
    EditorState::Scope scope{{QStringLiteral("edqt"), QStringLiteral("edlq")},
                             {QStringLiteral("lvqtGiverTemplate")},
                             {QStringLiteral("meqtScript")}};
    Record()
    {
        editors.addText(QStringLiteral("edqtEntry"), QStringLiteral("34"));
        editors.addText(QStringLiteral("edqtTitle"), QStringLiteral("Old title"));
        // The memo starts with a CRLF line break, so removing that break is a change.
        editors.addText(QStringLiteral("edqtDetails"), QStringLiteral("a\r\nb"), EditorKind::Memo);
        editors.addText(QStringLiteral("edlqTitle"), QString());
        editors.addText(QStringLiteral("meqtScript"), QStringLiteral("DELETE ..."), EditorKind::Memo);
        // Its name starts with neither prefix, so it lies outside the scope.
        editors.addText(QStringLiteral("edQuestID"), QStringLiteral("34")); // a search filter
        editors.addCheck(QStringLiteral("edqtRepeatable"), false);
        // A list with three columns and one giver row.
        RowList& givers = editors.addList(QStringLiteral("lvqtGiverTemplate"), 3);
        givers.appendRow({QStringLiteral("creature"), QStringLiteral("100144"), QStringLiteral("Guard")});
    }
};

} // namespace

// Each case edits a fresh Record after it is captured. changedNames returns the lowercased names
// whose values differ from the capture. Edits are compared exactly, with no trimming, so a
// trailing space counts. Setting the old value back counts as no change. Adding a list row,
// changing a cell or clearing the list marks the whole list. An editor that is removed counts as
// changed.
TEST(EditorState, OnlyChangesInsideTheRecordCount)
{
    struct Case {
        const char* what;
        std::function<void(RecordModel&)> edit;
        QStringList changed;
    };
    const Case cases[] = {
        {"nothing", [](RecordModel&) {}, {}},
        {"a text",
         [](RecordModel& e) { e.setText(QStringLiteral("edqtTitle"), QStringLiteral("New")); },
         {"edqttitle"}},
        {"a text edited back",
         [](RecordModel& e) {
             e.setText(QStringLiteral("edqtTitle"), QStringLiteral("New"));
             e.setText(QStringLiteral("edqtTitle"), QStringLiteral("Old title"));
         },
         {}},
        {"a trailing space",
         [](RecordModel& e) { e.setText(QStringLiteral("edqtTitle"), QStringLiteral("Old title ")); },
         {"edqttitle"}},
        {"a memo's line break",
         [](RecordModel& e) { e.setText(QStringLiteral("edqtDetails"), QStringLiteral("ab")); },
         {"edqtdetails"}},
        {"a locale text",
         [](RecordModel& e) { e.setText(QStringLiteral("edlqTitle"), QStringLiteral("Titel")); },
         {"edlqtitle"}},
        {"a check box",
         [](RecordModel& e) { e.setChecked(QStringLiteral("edqtRepeatable"), true); },
         {"edqtrepeatable"}},
        {"a list row added",
         [](RecordModel& e) {
             e.list(QStringLiteral("lvqtGiverTemplate"))
                 ->appendRow({QStringLiteral("gameobject"), QStringLiteral("5")});
         },
         {"lvqtgivertemplate"}},
        {"a list cell",
         [](RecordModel& e) {
             // Two cells are given for a three-column row. This still counts as one change to the
             // list.
             e.list(QStringLiteral("lvqtGiverTemplate"))
                 ->setCells(0, {QStringLiteral("creature"), QStringLiteral("100145")});
         },
         {"lvqtgivertemplate"}},
        {"a list emptied",
         [](RecordModel& e) { e.list(QStringLiteral("lvqtGiverTemplate"))->clear(); },
         {"lvqtgivertemplate"}},
        {"an editor that went away", [](RecordModel& e) { e.remove(QStringLiteral("edlqTitle")); }, {"edlqtitle"}},
        {"the script memo", [](RecordModel& e) { e.setText(QStringLiteral("meqtScript"), QStringLiteral("x")); }, {}},
        {"a search filter", [](RecordModel& e) { e.setText(QStringLiteral("edQuestID"), QStringLiteral("35")); }, {}},
        {"two at once",
         [](RecordModel& e) {
             e.setText(QStringLiteral("edqtEntry"), QStringLiteral("35"));
             e.setChecked(QStringLiteral("edqtRepeatable"), true);
         },
         {"edqtentry", "edqtrepeatable"}},
    };
    for (const Case& c : cases) {
        // A new Record for each case keeps one case's edits out of the next.
        Record r;
        const EditorState loaded = EditorState::capture(r.editors, r.scope);
        c.edit(r.editors);
        EXPECT_EQ(loaded.changedNames(r.editors), c.changed) << c.what;
        // Captured again, the record is clean.
        EXPECT_TRUE(EditorState::capture(r.editors, r.scope).changedNames(r.editors).isEmpty()) << c.what;
    }
}

// accept re-captures only the part. Edits outside the part stay counted, and edits inside it stop
// counting. The list is named in lowercase here and is still matched, so list names match
// regardless of case. An editor that appears inside the part counts until accept. edlqEntry is
// left out of the part, so accept does not re-capture it; the record's "edlq" prefix still covers
// it, so it counts afterwards.
TEST(EditorState, APartLoadedAgainOnItsOwnLeavesTheOtherEditsCounted)
{
    // The locale editors and the giver list are a part loaded on its own; the locale's own
    // entry, the program's copy of the key, is left out of it.
    const EditorState::Scope part{
        {QStringLiteral("edlq")}, {QStringLiteral("lvqtgivertemplate")}, {QStringLiteral("edlqEntry")}};
    struct Case {
        const char* what;
        std::function<void(RecordModel&)> edit;
        QStringList inPart; // changed names within the part before it is loaded again
        QStringList after;  // changed names once it was
    };
    const Case cases[] = {
        {"nothing", [](RecordModel&) {}, {}, {}},
        {"edits inside and outside",
         [](RecordModel& e) {
             e.setText(QStringLiteral("edqtTitle"), QStringLiteral("New"));
             e.setText(QStringLiteral("edlqTitle"), QStringLiteral("Titel"));
             e.list(QStringLiteral("lvqtGiverTemplate"))->clear();
         },
         {"edlqtitle", "lvqtgivertemplate"},
         {"edqttitle"}},
        {"a part's editor that went away",
         [](RecordModel& e) { e.remove(QStringLiteral("edlqTitle")); },
         {"edlqtitle"},
         {}},
        {"a part's editor that appeared",
         [](RecordModel& e) { e.addText(QStringLiteral("edlqDetails"), QStringLiteral("x")); },
         {"edlqdetails"},
         {}},
        {"the left-out key",
         [](RecordModel& e) { e.setText(QStringLiteral("edlqEntry"), QStringLiteral("35")); },
         {},
         {"edlqentry"}},
        {"an editor outside the record",
         [](RecordModel& e) { e.setText(QStringLiteral("edQuestID"), QStringLiteral("35")); },
         {},
         {}},
    };
    for (const Case& c : cases) {
        Record r;
        // It is added before the capture, so its "34" is part of the baseline.
        r.editors.addText(QStringLiteral("edlqEntry"), QStringLiteral("34"));
        EditorState loaded = EditorState::capture(r.editors, r.scope);
        c.edit(r.editors);
        // Passing the part limits the comparison to the part's names.
        EXPECT_EQ(loaded.changedNames(r.editors, part), c.inPart) << c.what;
        loaded.accept(r.editors, part);
        EXPECT_EQ(loaded.changedNames(r.editors), c.after) << c.what;
    }
}
