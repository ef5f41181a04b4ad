// Printing and line input on a dedicated server's text console.
#pragma once

// Sets `sys_dedicated`, opens the console and starts the bridge when a front end asks for it.
void Sys_OpenDedicatedConsole();

// Writes the text, and adds it to the reply of a running remote-console command.
void Sys_ConsoleOutput(const char* text);

// A completed line, or null. Never waits.
const char* Sys_ConsoleInput();

// Shows a fatal error, and gives a person at a terminal a minute to read it.
void Sys_ShowConsoleError(const char* message);
