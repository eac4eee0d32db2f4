#pragma once
// TAreaTableForm: the area picker. One instance is created at start-up and kept until the
// program ends; its list ("AreaTable") is loaded at the first opening and kept, with the
// search text, sort order and selection, between openings.
#include "lookup/ui/LookupListDialog.h"

namespace orv::lookup {

class TAreaTableForm : public TLookupListDialog {
    Q_OBJECT
public:
    explicit TAreaTableForm(QWidget* parent = nullptr);
    ~TAreaTableForm() override;

    // The instance created last (nullptr when none exists).
    static TAreaTableForm* instance();

    // Loads the list when it is empty (the first opening, or after a failed load).
    void ensureLoaded();
};

} // namespace orv::lookup
