#pragma once
// Applies the language file to a window by control name (objectName):
//  - the window title under "Caption";
//  - labels, buttons, group boxes (also radio groups), check boxes, radio buttons: their text
//    under their name; tab pages: their tab's text under the page's name;
//  - line edits: the text of their label (the QLabel whose buddy is the edit) under the edit's
//    name; a label without a name of its own whose buddy is another control (a combo box, a
//    memo) under that control's name; line edits and memos (QPlainTextEdit, QTextEdit): their
//    tooltip under "^" + name, with every "$B$B" replaced by a line break;
//  - menus and menu items (QMenu, QAction): their text under their name;
//  - column captions of lists under the list's name, "." and the column's index
//    ("lvList.0"), except for lists whose captions name result fields (the property
//    "orvTextIsData" set on the list): those are never touched.
// A window whose title is data (the property "orvTitleIsData") keeps its title, an edit whose
// hint is data ("orvHintIsData") its hint.
// A label with the property "orvMessage" shows that catalogue message again (in the language
// the messages are in now).
// Every lookup's default is the current text, so untranslated controls keep theirs. Texts
// without a letter ("...", ">>") and controls with the property "orvTextIsData" (their text is
// data: values, field names) are left alone. Controls inside an embedded frame (a widget whose
// class name begins with "T" and ends with "Frame", or that has the property "orvTranslateSkip"
// set) are not translated with the window.
#include "translate/Translate.h"
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

namespace orv::translate {

// One text of a window that the language file replaces.
struct TranslatableText {
    enum Kind { Caption, Label, Button, GroupBox, Tab, Menu, MenuItem, Column, Hint };
    Kind kind = Caption;
    QPointer<QObject> control; // the control showing the text (the window for its caption)
    // Keys looked up in this order, each with the text so far as its default; empty when the
    // control has no name to be found by.
    QStringList keys;
    QString text; // the text shown now
    std::function<void(const QString&)> set;
};

// Every text of `form` the language file can replace, in the order they are translated.
QList<TranslatableText> translatableTexts(QWidget* form);
// A short description of a text for messages: "QLabel lbServer 'Server'".
QString describe(const TranslatableText& t);

// The section read by a window: by its class name (TMainForm, TSettingsForm, ... without a
// namespace), else by its objectName; -1 for a window that reads no section.
int sectionOf(const QWidget* form);

// The section is chosen by sectionOf(); nothing happens for a window that reads no section.
void translateForm(QWidget* form, const TTranslate& tr = translator());
// Applies the given section.
void translateForm(QWidget* form, int section, const TTranslate& tr = translator());

} // namespace orv::translate
