#pragma once
// The pages an editor declares: its top tab in the main window, its own page control and its
// pages in order (object name, caption). The frame builds the tabs from the declarations of
// the editors registered with it; an editor finds its pages by name and its tab indexes from
// its declaration.
//
//     const EditorPagesDecl& questPages() {
//         static const EditorPagesDecl d{"tsQuest", "Quest", "PageControl2",
//                                        {{"tsSearch", "Search"}, {"tsQuestPart1", "Quest Part 1"}, ...},
//                                        "edQuestID"};
//         return d;
//     }
#include <QList>
#include <QString>

namespace orv::editors {

struct PageDecl {
    QString name;        // objectName of the page (ts...)
    QString caption;     // tab text
    bool hidden = false; // keeps its place but shows no tab until the editor shows it
};

struct EditorPagesDecl {
    QString top;           // objectName of the top page (tsQuest)
    QString caption;       // its tab text
    QString pageControl;   // objectName of the editor's page control (PageControl2)
    QList<PageDecl> pages; // in order
    QString focus;         // control that takes the focus when the window is activated on the first page
    // An editor that is not built yet says so in one line above its pages: the label's
    // objectName (lb...NotBuilt) and its text. Empty for a built editor.
    QString notBuiltLabel{};
    QString notBuiltText{};

    // Index of a page in the page control; -1 when the editor has no such page.
    int indexOf(const QString& page) const;
};

} // namespace orv::editors
