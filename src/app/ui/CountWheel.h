#pragma once
// Mouse-wheel stepping of "Count" fields: over a plain edit whose name contains "Count"
// (letter case counts: "maxcount" is not one), wheel down subtracts one and wheel up adds
// one when the text is a 32-bit integer; the wheel never scrolls the page under such an edit.
#include <QObject>

class QLineEdit;
class QWidget;

namespace orv::app {

class CountWheel : public QObject {
    Q_OBJECT
public:
    // The filter shared by every Count edit, a child of the application.
    static CountWheel& instance();

    // Walks `root` and its children in creation order and installs the filter on every plain
    // line edit (not an edit with a side button, not the edit inside a combo or spin box)
    // whose objectName contains "Count". Editors that create controls later call it on their
    // own page. Installing twice is harmless. Returns the number of edits found.
    static int installOn(QWidget* root);
    static bool isCountEdit(const QLineEdit* edit);

    // The step of one wheel turn applied to a text: the new text, or the text unchanged when
    // it is not a valid 32-bit decimal integer.
    static QString step(const QString& text, int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace orv::app
