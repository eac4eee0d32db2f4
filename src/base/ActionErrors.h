#pragma once
// Every error of a user action passes this filter before it is shown (guardAction, and the
// panes that show an action's errors themselves): the main window learns of a lost connection
// this way. The filter returns true when it has told the user already; guardAction then shows
// nothing more of it. None installed: false.
#include <exception>
#include <functional>

namespace orv {

using ActionErrorFilter = std::function<bool(const std::exception& error)>;
void setActionErrorFilter(ActionErrorFilter filter);
bool filterActionError(const std::exception& error);

} // namespace orv
