#pragma once
// TTextFieldEditorForm: edits a long game text in a memo (meText) with real line breaks; the
// stored text marks them with "$B". Esc in the memo cancels.
#include <QDialog>

class QPlainTextEdit;

namespace orv::lookup {

class TTextFieldEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit TTextFieldEditorForm(QWidget* parent = nullptr);

    // Shows a stored text ("$B" becomes CR LF) / the memo's text as stored (CR LF becomes "$B").
    void setStoredText(const QString& text);
    QString storedText() const;

    QPlainTextEdit* memo() const { return m_memo; }

private:
    QPlainTextEdit* m_memo = nullptr;
};

} // namespace orv::lookup
