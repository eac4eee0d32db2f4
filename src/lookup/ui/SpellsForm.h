#pragma once
// TSpellsForm: the spell picker. One instance is created at start-up and kept until the
// program ends; its list ("Spell") is loaded at the first opening and kept, with the search
// text, sort order and selection, between openings. While it exists it answers the spell
// names of GetDBCName("Spell", ...).
#include "lookup/ui/LookupListDialog.h"

class QLabel;

namespace orv::lookup {

class TSpellsForm : public TLookupListDialog {
    Q_OBJECT
public:
    explicit TSpellsForm(QWidget* parent = nullptr);
    ~TSpellsForm() override;

    // The instance created last (nullptr when none exists).
    static TSpellsForm* instance();

    // Loads the list when it is empty (the first opening, or after a failed load). The note
    // `lbUsedSpellsNote` shows when the client's spell list cannot list anything for want of
    // the used-spells file.
    void ensureLoaded();
    // Forgets the list, so the next opening reads it again (after the used spells changed).
    void reload();
    // The text of the spell with that id; empty for 0, negative ids, unknown ids and while the
    // list has not been loaded.
    QString GetSpellName(qint64 id) const;

private:
    QLabel* m_note = nullptr;
};

} // namespace orv::lookup
