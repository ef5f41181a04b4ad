// Requests from outside to end the program.
#pragma once

namespace os {

// From here on SIGINT and SIGTERM only raise the flag, and a broken pipe or a file-size limit is a failed write.
void CatchSignals();
bool QuitRequested();

} // namespace os
