// Boxes that block until the user answers. They appear only on a real display, and only once it is open.
#pragma once

namespace os {

void ShowErrorBox(const char* caption, const char* text);

// True for yes, and when there is nobody to ask.
bool AskYesOrNo(const char* caption, const char* text);

// True for retry; false when there is nobody to ask.
bool AskRetryOrCancel(const char* caption, const char* text);

} // namespace os
