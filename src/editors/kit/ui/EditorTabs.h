#pragma once
// The tabs of one editor as its declaration (EditorPages.h) gives them: a top page holding the
// editor's page control and its empty pages, added to the window's top page control. The
// main window builds every editor's tabs this way, and so does a test host of one editor.
#include "editors/kit/EditorPages.h"

class QTabWidget;
class QWidget;

namespace orv::editors {

// Captions keep their full text in every language; a bar wider than the window scrolls
// instead of widening the window.
void fitTabBar(QTabWidget* tabs);

// Adds the editor's top page (objectName `decl.top`) to `top`, with the not-built line when
// the declaration has one, its page control and its pages (hidden ones keep their place).
QWidget* addEditorTabs(QTabWidget* top, const EditorPagesDecl& decl);

} // namespace orv::editors
