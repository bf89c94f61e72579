#pragma once

#include <exception>

namespace noruka::web {

// Shows the error in the page's error box (stop icon, one OK, the title as
// caption), modal for the whole page, and returns once it is dismissed: the
// rest of the key's work waits for it. The text is the one every front-end
// shows for an error (common/ErrorText.h): its message with the full stop.
void ReportError(const std::exception& error);

}  // namespace noruka::web
