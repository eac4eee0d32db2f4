#pragma once
// TListForm: the list picker's dialog (caption "List"), created for one use.
#include "lookup/ui/LookupListDialog.h"

namespace orv::lookup {

class TListForm : public TLookupListDialog {
    Q_OBJECT
public:
    explicit TListForm(QWidget* parent = nullptr);
};

} // namespace orv::lookup
