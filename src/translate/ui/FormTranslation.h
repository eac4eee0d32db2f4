#pragma once
// Applies the language file to a window by control name (objectName):
//  - the window title under "Caption";
//  - labels, buttons, group boxes (also radio groups), check boxes, radio buttons: their text
//    under their name; tab pages: their tab's text under the page's name;
//  - line edits: the text of their label (the QLabel whose buddy is the edit) under the edit's
//    name; line edits and memos (QPlainTextEdit, QTextEdit): their tooltip under "^" + name,
//    with every "$B$B" replaced by a line break;
//  - menus and menu items (QMenu, QAction): their text under their name.
// Every lookup's default is the current text, so untranslated controls keep theirs. Tree and
// list column captions are never touched. Controls inside an embedded frame (a widget whose
// class name begins with "T" and ends with "Frame", or that has the property
// "orvTranslateSkip" set) are not translated with the window.
#include "translate/Translate.h"

class QWidget;

namespace orv::translate {

// The section is chosen by the window's class name (TMainForm, TSettingsForm, ... without a
// namespace); nothing happens for a class that reads no section.
void translateForm(QWidget* form, const TTranslate& tr = translator());
// Applies the given section.
void translateForm(QWidget* form, int section, const TTranslate& tr = translator());

} // namespace orv::translate
