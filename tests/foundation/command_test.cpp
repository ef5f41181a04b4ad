/*
 * Runs console text through the command buffer and compares what is printed or stored. The tests
 * cover the whole path: cutting text into lines and words, finding a command, alias or variable by
 * name, and inserting scripts and aliases ahead of the text that waits. Text held back by one Run
 * is still there for the next, so the order of calls matters.
 */
#include "foundation/command.h"
#include "foundation/cvar.h"
#include "foundation/system.h"
#include "support/engine.h"

#include <gmock/gmock.h>

using testing::EndsWith;
using testing::HasSubstr;

namespace {

class Commands : public testing::Test {
protected:
    // The -x ends the arguments of the first echo; stuffcmds later runs both echo commands.
    void SetUp() override { support::BootFoundation({"+echo", "one", "-x", "+echo", "two", "-noinjectaliases"}); }
    static std::string Run(std::string_view text) { return support::Run(text); }
};

TEST_F(Commands, LinesAreCutAndTokenised)
{
    // Prints its arguments untouched, which shows that a cmd line keeps its quotes and its
    // semicolon.
    Cmd_AddCommand("cmd", [] { Sys_Printf("[%s]", Cmd_Args()); });
    const struct {
        const char *text, *output;
    } cases[] = {
        {"echo a; ECHO b", "a \nb \n"},
        {"echo \"a; b\" c // d", "a; b c \n"},
        {"echo host:26000 :x {y}\r", "host:26000 : x { y } \n"},
        {"echo a\xe1z", "a z \n"},
        {"echo \"open\necho next", "open \nnext \n"},
        {"cmd say \"a\"; say b", "[say \"a\"; say b]"},
        {"nothing here", "Unknown command \"nothing\"\n"},
        {"stuffcmds; echo three", "Automatic aliases disabled\none \ntwo \nthree \n"},
    };
    for (const auto& [text, output] : cases)
        EXPECT_EQ(Run(text), output) << text;
}

TEST_F(Commands, OversizedLinesAreCut)
{
    std::string words;
    for (int i = 0; i < 85; i++)
        words += "w ";
    Cmd_TokenizeString(words.c_str());
    EXPECT_EQ(Cmd_Argc(), 80);
    EXPECT_STREQ(Cmd_Argv(80), "");
    EXPECT_STREQ(Cmd_Argv(-1), "");

    // A line keeps 1023 characters, here the 5 of the command with its space and 1018 of the text.
    // The rest is thrown away and the next line still runs.
    EXPECT_EQ(Run("echo " + std::string(3000, 'x') + "\necho next"), std::string(1018, 'x') + " \nnext \n");
}

TEST_F(Commands, WaitLeavesTheRestForTheNextFrame)
{
    EXPECT_EQ(Run("echo a; wait; echo b"), "a \n");
    EXPECT_EQ(Run("echo c"), "b \nc \n");
}

TEST_F(Commands, Aliases)
{
    EXPECT_EQ(Run("alias a \"echo 1; echo 2\"; alias b echo x y; A; echo 3"), "1 \n2 \n3 \n");
    EXPECT_EQ(Run("alias"), "   b: echo x y\n   a: echo 1; echo 2\n2 alias command(s)\n");
    // Neither text begins a name, so the answer is the next name in the alphabet, or the first one
    // when none follows.
    EXPECT_STREQ(Cmd_CompleteCommand("az"), "b");
    EXPECT_STREQ(Cmd_CompleteCommand("zz"), "a");
    EXPECT_EQ(Run("unalias b; b; alias a"), "Unknown command \"b\"\n   a: echo 1; echo 2\n");
    // A command wins over an alias of the same name.
    EXPECT_EQ(Run("alias echo a; echo hidden"), "hidden \n");
    EXPECT_EQ(Run("alias " + std::string(32, 'n') + " x"), "Alias name is too long\n");
}

TEST_F(Commands, WhatDoesNotFitIsDroppedAndTheRestRuns)
{
    support::WriteGameFile("big.cfg", std::string(9000, '\n'));
    support::WriteGameFile("self.cfg", "exec self");
    // The last three call themselves and so add to the buffer until it is full. Only the addition
    // that fails is dropped, so the echo behind it still runs.
    for (const std::string text : {"exec big", "exec self", "alias a a; a", "alias b \"b;b;b\"; b"})
        EXPECT_THAT(Run(text + "; echo after"), EndsWith("Cbuf_AddText: overflow\nafter \n")) << text;
}

TEST_F(Commands, AScriptRunsFirstAndEndsWithItsFile)
{
    // The dot in the directory does not count as an extension, and the last line, which has no
    // line end, must not run into the command that follows the exec.
    support::WriteGameFile("dir.x/name.cfg", "echo in\r\necho last");
    EXPECT_THAT(Run("exec dir.x/name; echo after"), EndsWith("execing dir.x/name.cfg\nin \nlast \nafter \n"));
    EXPECT_THAT(Run("exec none"), EndsWith("couldn't exec none.cfg\n"));
}

TEST_F(Commands, VariablesAreSetToggledCycledAndReset)
{
    static Cvar v{"v", "1"};
    Cvar_RegisterVariable(v);
    Cvar_Set(v, "5"); // during start-up: the new default
    host_initialized = true;

    // Each row starts from the value the last one left. Variable names mind their case, so V
    // changes nothing. Numbers in a cycle are compared by value, so 1 matches 1.0 and moves on to
    // 2.
    const struct {
        const char *text, *value;
    } steps[] = {
        {"v 2.5 ignored", "2.5"}, {"V 7", "2.5"},         {"toggle v", "0"},    {"toggle v", "1"},
        {"cycle v 0 1.0 2", "2"}, {"cycle v 0 1 2", "0"}, {"cycle v a b", "a"}, {"cycle v a b", "b"},
        {"resetcvar v", "5"},     {"v 3; resetall", "5"},
    };
    for (const auto& [text, value] : steps) {
        Run(text);
        EXPECT_STREQ(v.string, value) << text;
    }
    EXPECT_EQ(Run("v"), "\"v\" is \"5\"\n");

    Cvar_SetValue(v, 2.5f);
    // The new value is the variable's own string, so replacing the old text must not destroy it
    // before it is copied.
    Cvar_Set(v, v.string);
    EXPECT_STREQ(v.string, "2.500000");
    EXPECT_EQ(v.value, 2.5f);
}

TEST_F(Commands, OnlyRealChangesAreAnnounced)
{
    static Cvar rule{.name = "rule", .string = "0", .server = 1};
    Cvar_RegisterVariable(rule, [] { Sys_Printf("callback "); });
    cvar_hooks.server_variable_changed = [](const Cvar&) { Sys_Printf("announced "); };

    EXPECT_EQ(Run("rule 1"), "announced callback ");
    // Setting the value it already has triggers neither the hook nor the callback.
    EXPECT_EQ(Run("rule 1"), "");
}

TEST_F(Commands, ANameBelongsToOneThing)
{
    static Cvar echo{"echo", "1"};
    Cvar_RegisterVariable(echo);
    Cmd_AddCommand("cmdline", [] {});
    Cmd_AddCommand("wait", [] {});
    EXPECT_EQ(support::TakeOutput(), "Cvar_RegisterVariable: echo is a command\n"
                                     "Cmd_AddCommand: cmdline already defined as a var\n"
                                     "Cmd_AddCommand: wait already defined\n");
    // The refused registrations have added nothing, so echo is still listed once, as a command.
    EXPECT_THAT(Run("cmdlist e"), HasSubstr("\necho\nexec\n\n2 command(s) beginning with \"e\""));
}

} // namespace
