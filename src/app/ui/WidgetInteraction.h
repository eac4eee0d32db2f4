/*
 * Declares the UserInteraction implementation of the windowed program, which answers through Qt
 * dialogs, the system clipboard and the desktop.
 */
#pragma once
// The user interaction of the running program: real message boxes, file dialogs, the system
// clipboard and the desktop's browser.
#include "base/UserInteraction.h"

class QWidget;

namespace orv::app {

// Questions return an Answer; the file and folder choosers return a path, empty when cancelled.
class WidgetInteraction : public UserInteraction {
public:
    Answer confirm(const QString& text) override;
    Answer confirmWithCaption(const QString& caption, const QString& text) override;
    Answer askYesNo(const QString& text) override;
    Answer confirmWithDetails(const QString& text, const QString& details) override;
    Answer askYesNoDefaultNo(const QString& text) override;
    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    QString openFileName(const QString& caption, const QString& startPath, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& startPath, const QString& filter) override;
    QString directory(const QString& caption, const QString& startPath) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    bool openUrl(const QString& url) override;

private:
    // The widget dialogs are parented to: the active modal widget, else the active window.
    static QWidget* parentWindow();
};

} // namespace orv::app
