// The two ways out of the engine that every module needs: the fatal error and the system console.
#pragma once

#define PRINTF_FORMAT(format_index) __attribute__((format(printf, format_index, (format_index) + 1)))

extern bool sys_dedicated;    // no video, sound or input; the system console is the only output
extern bool host_initialized; // start-up is over: no more commands are registered, and defaults are fixed

struct SystemHooks {
    void (*fatal)(const char* message) = nullptr; // must not return
    void (*print)(const char* text) = nullptr;
};
extern SystemHooks sys_hooks;

// Ends the program with exit code 1.
[[noreturn]] void Sys_Error(const char* format, ...) PRINTF_FORMAT(1);

// Prints on a dedicated server's text console; does nothing in a client.
void Sys_Printf(const char* format, ...) PRINTF_FORMAT(1);
