#pragma once

#include <pplx/pplxtasks.h>

#include <functional>

namespace WORKBENCH {

// Runs work to its end and only then returns. Called on the UI thread of a running
// application, the work runs on a thread of its own while this thread turns a local event loop,
// so that windows (a progress dialog above all) keep painting; user input is kept from the
// windows meanwhile, by the modal dialog when one is up and by the loop itself otherwise.
// Anywhere else the work simply runs here. work must not touch widgets.
//
// A quitting application ends every local loop, and one started after the quit at once; the
// wait then cancels abort (so does an aboutToQuit during it) and still returns only when the
// work does. Work that may take long therefore watches abort and gives up when it is
// cancelled; whoever else holds abort (a cancel button) can stop the work the same way.
void RunWhileUiWaits(const std::function<void()>& work,
                     const pplx::cancellation_token_source& abort = pplx::cancellation_token_source());

}  // namespace WORKBENCH
