// The command buffer, registered commands and aliases: everything typed, bound or scripted runs through here.
#pragma once

#include <span>
#include <string_view>

enum CommandSource {
    src_client,  // sent to the server by `host_client`
    src_command, // typed locally, or taken from the buffer
};
extern CommandSource cmd_source;

using CommandHandler = void (*)();

void Cbuf_Init();
// Text that does not fit is dropped with a message, and the result is false.
bool Cbuf_AddText(std::string_view text);
bool Cbuf_InsertText(std::string_view text); // in front of what is pending
int Cbuf_FreeSpace();
// Runs the pending lines, up to a `wait`.
void Cbuf_Execute();

void Cmd_Init();
// Queues the built-in aliases and the volume keys.
void Cmd_AddExtendedAliases();
// The name is not copied. Only during start-up.
void Cmd_AddCommand(const char* name, CommandHandler function);
bool Cmd_Exists(const char* name);
// The first command or alias name that sorts at or after the text, wrapping round; it need not begin with the text.
const char* Cmd_CompleteCommand(const char* text);
void Cmd_ExecuteString(const char* text, CommandSource source);

// The arguments of the line being run, valid until the next line is tokenised.
void Cmd_TokenizeString(const char* text);
int Cmd_Argc();
const char* Cmd_Argv(int index); // "" beyond the last
const char* Cmd_Args();          // the raw line from the second argument on, or null

// Cuts a line into words as the tokenizer does, without touching the arguments of the command that runs: a frame may
// be drawn while a command still needs them. Stores as many words as there are buffers, and returns the count of all.
int Cmd_SplitLine(const char* text, std::span<const std::span<char>> words);
