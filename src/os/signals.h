// Requests from outside to end the program.
#pragma once

namespace os {

// From here on SIGINT, SIGTERM and a hang-up only raise the flag, and a broken pipe or a file-size limit is a failed
// write. A hang-up that was ignored when the program started stays ignored.
void CatchSignals();
bool QuitRequested();

} // namespace os
