/*
 * Keeps one command text per key and offers the console commands that show, change and list them.
 * Changes pass through Key_SetBinding, which owns the copying and freeing of the texts.
 * Key_InitBindings must run before the commands can be used, and Key_WriteBindings writes the
 * table out as bind commands that set the same bindings when run again.
 */
#include "ui/key_bindings.h"

#include "client/client.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "ui/keys.h"
#include "ui/screen.h"

// A text that is not null is a heap copy owned by this table. Replace it through Key_SetBinding,
// which frees the old one.
char* key_bindings[MAX_KEYS];

namespace {

Cvar cl_bindprotect{.name = "cl_bindprotect", .string = "2", .archive = true};
constexpr int BINDPROTECT_ASK = 2;

// Treats a key that was never bound and one that was emptied alike.
bool IsBound(int key)
{
    return key_bindings[key] && key_bindings[key][0];
}

// The key that the command's first argument names; complains when there is none.
int KeyArgument()
{
    const int key = Key_StringToKeynum(Cmd_Argv(1));
    if (key == KEY_NONE)
        Con_Printf("\"%s\" isn't a valid key\n", Cmd_Argv(1));
    return key;
}

void Key_Bind_f()
{
    // One argument shows the binding and two set it. A command of several words must therefore
    // arrive as a single argument, or the count is too high and only the usage is printed.
    if (Cmd_Argc() != 2 && Cmd_Argc() != 3) {
        Con_Printf("bind <key> [command] : attach a command to a key\n");
        return;
    }
    const int key = KeyArgument();
    if (key == KEY_NONE)
        return;

    if (Cmd_Argc() == 3)
        Key_SetBinding(key, Cmd_Argv(2));
    else if (key_bindings[key])
        Con_Printf("\"%s\" = \"%s\"\n", Cmd_Argv(1), key_bindings[key]);
    else
        Con_Printf("\"%s\" is not bound\n", Cmd_Argv(1));
}

void Key_Unbind_f()
{
    if (Cmd_Argc() != 2) {
        Con_Printf("Usage: %s <key> : remove commands from a key\n", Cmd_Argv(0));
        return;
    }
    // For an unknown key KeyArgument has already complained, and Key_SetBinding ignores the -1 it
    // returns.
    Key_SetBinding(KeyArgument(), "");
}

// While connected, the command may well have come from the server.
bool MayUnbindAll()
{
    // The protection applies only to an unmodified game that is connected, with the menu closed
    // and cl_bindprotect not 0. Then 2 asks the player, and any other value refuses with a
    // message.
    if (cls.state != CLIENT_CONNECTED || com_modified || cl_bindprotect.value == 0 || key_dest == KEYDEST_MENU)
        return true;
    if (cl_bindprotect.value == BINDPROTECT_ASK)
        return SCR_ModalMessage("Unbindall keys entered, allow? y/n\n", 0);

    Con_Printf("unbindall keys command entered and denied by cl_bindprotect.\n");
    return false;
}

void Key_Unbindall_f()
{
    if (!MayUnbindAll())
        return;
    for (int key = 0; key < MAX_KEYS; ++key) {
        // Keys that were never bound stay null, which saves an empty copy for each.
        if (key_bindings[key])
            Key_SetBinding(key, "");
    }
}

void Key_Bindlist_f()
{
    int count = 0;
    for (int key = 0; key < MAX_KEYS; ++key) {
        if (IsBound(key)) {
            Con_PrintfNoUpdate("   %s \"%s\"\n", Key_KeynumToString(key), key_bindings[key]);
            ++count;
        }
    }
    Con_PrintfNoUpdate("%i bindings\n", count);
}

} // namespace

void Key_InitBindings()
{
    Cvar_RegisterVariable(cl_bindprotect);
    Cmd_AddCommand("bindlist", Key_Bindlist_f);
    Cmd_AddCommand("bind", Key_Bind_f);
    Cmd_AddCommand("unbind", Key_Unbind_f);
    Cmd_AddCommand("unbindall", Key_Unbindall_f);
}

void Key_SetBinding(int key, const char* binding)
{
    if (key < 0 || key >= MAX_KEYS)
        return;
    // Copied before the old text is freed, so that a caller may pass the key's present binding.
    char* copy = COM_DuplicateString(binding);
    if (key_bindings[key])
        Z_Free(key_bindings[key]);
    key_bindings[key] = copy;
}

void Key_WriteBindings(FILE* file)
{
    std::fputs("\n// Key bindings\n\n", file);
    for (int key = 0; key < MAX_KEYS; ++key) {
        // A bare double quote would not read back.
        const char* name = key == KEY_QUOTE ? "QUOTE" : Key_KeynumToString(key);
        // Unbound and emptied keys leave no line, so the file by itself does not clear a key that
        // is bound when it is read.
        if (IsBound(key))
            std::fprintf(file, "bind \"%s\" \"%s\"\n", name, key_bindings[key]);
    }
}
