/*
 * Formats the version text into one static buffer, which each call refills, and prints it for the
 * console.
 */
#include "sys/version.h"

#include "foundation/console.h"
#include "foundation/text.h"

const char* Sys_VersionString()
{
    static char text[32];
    COM_FormatString(text, "%s %s %s", "Windows", "GL", ENGINE_VERSION);
    return text;
}

void Sys_Version_f()
{
    Con_Printf("%s version %s\n", ENGINE_NAME, Sys_VersionString());
    Con_Printf("Exe: 13:41:31 Oct 22 2012\n");
}
