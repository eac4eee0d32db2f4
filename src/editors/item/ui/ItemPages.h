#pragma once
// The Item Template tab declared for the page builder: every item_template editor ("edit" +
// column) in its group, each side button with the picker it opens.
#include "editors/kit/ui/PageBuilder.h"

namespace orv::item {

editors::PageDef itemTemplatePage();

} // namespace orv::item
