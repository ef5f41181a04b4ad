// The console's input line, and the ring of lines entered before it.
#pragma once

#include <string_view>

constexpr int MAX_KEY_LINES = 64;
constexpr int MAX_KEY_LINE = 256; // with the prompt and the final NUL

// A line that has been used starts with the prompt.
extern char key_lines[MAX_KEY_LINES][MAX_KEY_LINE];
extern int key_editline;
extern int key_linepos; // the cursor, always at the end of the edit line

void Key_Console(int key, int ch);

// Leaves only the prompt in the edit line.
void Key_ClearEditLine();

// Makes the text the newest entry of the history, and starts an empty edit line.
void Key_AddHistory(std::string_view text);

// The line that many steps further round the ring.
int Key_LineAfter(int line, int steps);

// Without the prompt.
const char* Key_LineText(int line);
