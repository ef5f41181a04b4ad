/*
 * Formats messages into local buffers and passes them to sys_hooks. Without a print hook the text
 * is dropped; without a fatal hook the error goes to stderr.
 */
#include "foundation/system.h"

#include "foundation/text.h"

#include <cstdio>
#include <cstdlib>

bool sys_dedicated;
bool host_initialized;
SystemHooks sys_hooks;

void Sys_Error(const char* format, ...)
{
    char message[1024];
    FORMAT_ARGUMENTS(message, format);
    if (sys_hooks.fatal)
        sys_hooks.fatal(message);

    std::fprintf(stderr, "ERROR: %s\n", message);
    std::exit(1);
}

void Sys_Printf(const char* format, ...)
{
    char text[2048];
    FORMAT_ARGUMENTS(text, format);
    if (sys_hooks.print)
        sys_hooks.print(text);
}
