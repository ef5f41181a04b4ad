/*
 * Gives the tests a small game: a program and a map are built, written as game files and loaded by
 * spawning a server. Additions to either must come before Start. Call stores its arguments in the
 * globals and runs the wrapper for their number, so that builtins, too, are called from within a
 * program.
 */
#include "level.h"

#include "host/clients.h"

#include <algorithm>

void Value::StoreAt(ProgsWord* words) const
{
    std::ranges::copy(words_, words);
    if (text_)
        words[0].bits = PR_StringValue(text_);
}

Level::Level()
{
    support::BootDedicatedServer(PLAYERS);
    Host_ShutdownServer(false);
    Cvar_Set(sv_progs, "test.dat");
    Cvar_Set("deathmatch", "0");

    Define("worldspawn", [&] { progs.Call("precache_model", {progs.String("progs/player.mdl")}); });

    const Operand callee = progs.AddGlobal("callee", Type::Function, false);
    // Word 1 holds a function's result, so returning it passes on what the callee gave.
    const Operand result{.word = 1};
    for (int count = 0; count <= PROGS_MAX_ARGUMENTS; ++count) {
        Define("call" + std::to_string(count), [&] {
            progs.Emit(Op(int(Op::CALL0) + count), callee);
            progs.Return(result);
        });
    }
}

void Level::Start()
{
    Start(progs.Build());
}

void Level::Start(const gamedata::Bytes& file)
{
    support::WriteGameFile("test.dat", file);
    support::WriteGameFile("maps/test.bsp", map.Build());
    TakeOutput();
    SV_SpawnServer("test");
    ASSERT_TRUE(sv.active);
}

Value Level::Call(const char* function, std::initializer_list<Value> arguments)
{
    int count = 0;
    for (const Value& argument : arguments)
        argument.StoreAt(pr_globals->arguments[count++]);
    // The wrappers call through this global, so one set serves different functions.
    pr_global_words[ED_FindGlobal("callee")->ofs].bits = ED_FindFunction(function);

    TakeOutput();
    Execute(("call" + std::to_string(count)).c_str());
    return Value::At(pr_globals->return_value);
}
