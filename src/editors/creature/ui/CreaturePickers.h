#pragma once
// The pickers of the creature editor's fields, by the fields' object names. Fields built by the
// page builder from a declaration carry their picker there; these are the creature's edits that
// row-list pages and hand-built tabs create, attached once the pages exist.
#include <QWidget>

namespace orv::creature {

// Attaches its picker to every field of the table below that lives under `root`; returns how many.
int attachCreaturePickers(QWidget* root);

} // namespace orv::creature
