// Macros in chat lines, such as %h for the player's health and %l for the place.
#pragma once

// The line with its macros replaced, cut to the length of a chat line. Valid until the next call.
const char* CL_ExpandChatMacros(const char* text);
