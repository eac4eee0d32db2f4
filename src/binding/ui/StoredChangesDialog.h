#pragma once
// The question before a record's script overwrites what someone else stored since the record
// was loaded: per row and column the value loaded, theirs (stored now) and yours (what the
// script leaves), with "Overwrite anyway" (`btOverwrite`, accepts) and Cancel
// (`btCancelOverwrite`, rejects; the default).
#include "binding/RecordSnapshot.h"
#include <QDialog>
#include <vector>

class QTreeWidget;

namespace orv::binding {

class StoredChangesDialog : public QDialog {
    Q_OBJECT
public:
    explicit StoredChangesDialog(const std::vector<StoredDifference>& differences, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }

private:
    QTreeWidget* m_list = nullptr;
};

} // namespace orv::binding
