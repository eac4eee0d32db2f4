/*
 * Implements the interaction interface with Qt message boxes, file dialogs, the clipboard and
 * QDesktopServices. Each dialog is parented by parentWindow and titled with the application
 * display name unless a caption is given. Question results are mapped to Answer by toAnswer, and
 * filters for the file dialogs are converted by qtFilter.
 */
#include "app/ui/WidgetInteraction.h"
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace orv::app {

namespace {

// Filters are written "Text Document|*.txt|All Documents|*.*"; Qt wants
// "Text Document (*.txt);;All Documents (*.*)". A filter already in Qt's form passes as it is.
QString qtFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken as pairs of description and pattern: "Text|*.txt;*.text|All|*.*" becomes
    // "Text (*.txt *.text);;All (*.*)", since Qt separates patterns by spaces. A trailing
    // description without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i],
                                             QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}

Answer toAnswer(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Every button other than Yes and No, Cancel included, becomes Cancel.
    default: return Answer::Cancel;
    }
}

} // namespace

QWidget* WidgetInteraction::parentWindow()
{
    // An open modal dialog comes first, so the box appears above it rather than behind it. Without
    // any active window the result is nullptr and the box has no parent.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

Answer WidgetInteraction::confirm(const QString& text)
{
    return toAnswer(QMessageBox::question(parentWindow(), QApplication::applicationDisplayName(), text,
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
}

Answer WidgetInteraction::confirmWithCaption(const QString& caption, const QString& text)
{
    return toAnswer(QMessageBox::question(parentWindow(), caption, text,
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
}

Answer WidgetInteraction::confirmWithDetails(const QString& text, const QString& details)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No, parentWindow());
    // Unlike the other questions, this one defaults to No, and any way of closing it other than
    // Yes counts as No.
    box.setDefaultButton(QMessageBox::No);
    box.setDetailedText(details);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer WidgetInteraction::askYesNo(const QString& text)
{
    return toAnswer(QMessageBox::question(parentWindow(), QApplication::applicationDisplayName(), text,
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes));
}

Answer WidgetInteraction::askYesNoDefaultNo(const QString& text)
{
    // Same two buttons as askYesNo, but the default button is No.
    return toAnswer(QMessageBox::question(parentWindow(), QApplication::applicationDisplayName(), text,
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No));
}

void WidgetInteraction::information(const QString& text)
{
    QMessageBox::information(parentWindow(), QApplication::applicationDisplayName(), text);
}

void WidgetInteraction::warning(const QString& text)
{
    QMessageBox::warning(parentWindow(), QApplication::applicationDisplayName(), text);
}

void WidgetInteraction::error(const QString& text)
{
    QMessageBox::critical(parentWindow(), QApplication::applicationDisplayName(), text);
}

QString WidgetInteraction::openFileName(const QString& caption, const QString& startPath, const QString& filter)
{
    // Qt returns an empty string when the user cancels the dialog.
    return QFileDialog::getOpenFileName(parentWindow(), caption, startPath, qtFilter(filter));
}

QString WidgetInteraction::saveFileName(const QString& caption, const QString& startPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), caption, startPath, qtFilter(filter));
}

QString WidgetInteraction::directory(const QString& caption, const QString& startPath)
{
    return QFileDialog::getExistingDirectory(parentWindow(), caption, startPath);
}

void WidgetInteraction::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

QString WidgetInteraction::clipboardText()
{
    return QApplication::clipboard()->text();
}

bool WidgetInteraction::openUrl(const QString& url)
{
    // False when the desktop could not open the URL.
    return QDesktopServices::openUrl(QUrl(url));
}

} // namespace orv::app
