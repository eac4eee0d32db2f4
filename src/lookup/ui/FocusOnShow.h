#pragma once
// Whenever `window` is shown, `field` takes the keyboard focus (a line edit with its text
// selected, so typing replaces it): a picker opens ready for typing, also a long-lived one
// shown again after its list had the focus.
class QWidget;

namespace orv::lookup {

void focusOnShow(QWidget* window, QWidget* field);

} // namespace orv::lookup
