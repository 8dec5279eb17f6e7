#pragma once

#include <functional>

namespace WORKBENCH {

// Runs work to its end and only then returns. Called on the UI thread of a running
// application, the work runs on a thread of its own while this thread turns a local event loop,
// so that windows (a progress dialog above all) keep painting; user input is kept from the
// windows meanwhile, by the modal dialog when one is up and by the loop itself otherwise.
// Anywhere else the work simply runs here. work must not touch widgets.
void RunWhileUiWaits(const std::function<void()>& work);

}  // namespace WORKBENCH
