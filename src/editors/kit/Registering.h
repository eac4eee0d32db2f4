#pragma once
// Helpers for what an editor registers when the program starts
// (editors/<kind>/<Kind>Registration.cpp).
#include "binding/EditorNaming.h"
#include "dialogs/EditorPlaces.h"
#include "editors/kit/EditorPages.h"

namespace orv::editors {

// The names the editors of one kind of record share: editors "ed"/"me" + letter + t/l/o (the
// template, the spawn and the other tables of the kind) and row lists "lv" + letter + o/l/t,
// with the extra prefixes an editor has beyond them. `letter`: the kind's letter in its
// editors' names (c, i, g, q, h).
binding::EditorNaming recordNaming(EntityKind kind, QChar letter, const QStringList& extraEditorPrefixes = {},
                                   const QStringList& extraListPrefixes = {});

// Registers where a record of the kind opens: the editor's pages as declared, its record page
// (the second) and the edit that takes the record's id.
void registerPlace(EntityKind kind, const EditorPagesDecl& pages, const char* entryEdit, bool unsignedEntry = false);

} // namespace orv::editors
