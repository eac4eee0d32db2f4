/*
 * A modal text editor: the constructor builds a plain-text memo above right-aligned OK and Cancel
 * buttons that accept or reject the dialog, then applies the form's translation. setStoredText and
 * storedText convert between the stored line-break marking and the memo's own line breaks through
 * the binding helpers, so callers only ever pass and read stored text.
 */
#include "lookup/ui/TextFieldEditorForm.h"
#include "binding/ValueText.h"
#include "translate/ui/FormTranslation.h"
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::lookup {

TTextFieldEditorForm::TTextFieldEditorForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TextFieldEditorForm"));
    setWindowTitle(QStringLiteral("Text"));
    auto* layout = new QVBoxLayout(this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("meText"));
    layout->addWidget(m_memo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 360);
    translate::translateForm(this);
}

void TTextFieldEditorForm::setStoredText(const QString& text)
{
    QString shown = binding::decodeLineBreaks(text);
    // Decoded breaks arrive as CR LF; reducing them to LF gives the memo one break per line.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_memo->setPlainText(shown);
}

QString TTextFieldEditorForm::storedText() const
{
    // The memo separates lines with LF; the stored convention is "$B" for CR LF.
    QString text = m_memo->toPlainText();
    // Collapsing first makes every break, LF or CR LF, become exactly one CR LF below: "a\r\nb"
    // gives "a\nb" and then "a\r\nb", not "a\r\r\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return binding::encodeLineBreaks(text);
}

} // namespace orv::lookup
