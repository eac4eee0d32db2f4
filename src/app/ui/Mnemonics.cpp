#include "app/ui/Mnemonics.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QSet>
#include <functional>

namespace orv::app {

namespace {

// The access key of a text ("&Open" -> 'o'), or a null character when it has none.
QChar mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i; // "&&" is a plain ampersand
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

bool isData(const QWidget* w)
{
    return w->property("orvTextIsData").toBool();
}

// Where the letter goes: the start of a word first, then anywhere; -1 when every letter of
// the text is taken.
qsizetype pickPosition(const QString& text, const QSet<QChar>& used)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!c.isLetterOrNumber() || used.contains(c.toLower()))
                continue;
            const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
            if (pass == 1 || wordStart)
                return i;
        }
    }
    return -1;
}

} // namespace

int assignMnemonics(QWidget* window)
{
    struct Target {
        QWidget* w;
        QString text;
        std::function<void(const QString&)> set;
    };
    QList<Target> buttons, labels;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (isData(b) || b->text().isEmpty() || b->inherits("QToolButton"))
            continue;
        buttons.append({b, b->text(), [b](const QString& t) { b->setText(t); }});
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (isData(l) || !l->buddy() || l->text().isEmpty() || l->textFormat() == Qt::RichText)
            continue;
        labels.append({l, l->text(), [l](const QString& t) { l->setText(t); }});
    }
    QSet<QChar> used;
    for (const QList<Target>* list : {&buttons, &labels})
        for (const Target& t : *list) {
            const QChar c = mnemonicOf(t.text);
            if (!c.isNull())
                used.insert(c);
        }
    int assigned = 0;
    for (const QList<Target>* list : {&buttons, &labels})
        for (const Target& t : *list) {
            if (t.text.contains(QLatin1Char('&')))
                continue;
            const qsizetype at = pickPosition(t.text, used);
            if (at < 0)
                continue;
            used.insert(t.text[at].toLower());
            QString text = t.text;
            text.insert(at, QLatin1Char('&'));
            t.set(text);
            ++assigned;
        }
    return assigned;
}

DialogMnemonics::DialogMnemonics(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

DialogMnemonics::~DialogMnemonics()
{
    qApp->removeEventFilter(this);
}

bool DialogMnemonics::eventFilter(QObject* watched, QEvent* event)
{
    // ShowToParent comes after the dialog's own showEvent, which may set its texts again (the
    // connect dialog translates itself each time it shows).
    if (event->type() == QEvent::ShowToParent && watched->isWidgetType()) {
        if (auto* dialog = qobject_cast<QDialog*>(watched))
            assignMnemonics(dialog);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orv::app
