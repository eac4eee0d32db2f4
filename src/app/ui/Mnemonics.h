#pragma once
// Access keys (Alt + the underlined letter) in every dialog. A dialog's buttons, check boxes,
// radio buttons and the labels of its fields get a letter each, in this order, unless their
// text has one already (translations may set their own with "&"): the first letter of a word
// that no other control of the dialog uses, else any such letter of the text. Texts that are
// data (the property "orvTextIsData") and texts without a letter keep what they are.
#include <QObject>

class QWidget;

namespace orv::app {

// Assigns the letters in `window` now; returns how many controls got one.
int assignMnemonics(QWidget* window);

// Assigns them to every dialog as it is shown, while it lives (an application event filter).
class DialogMnemonics : public QObject {
public:
    explicit DialogMnemonics(QObject* parent = nullptr);
    ~DialogMnemonics() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orv::app
