// Writes the sample game's pack: the same bytes every time.
#include "samplegame/contents.h"
#include "samplegame/interface/interface.h"
#include "samplegame/palette.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: samplegame <path of pak0.pak>\n", stderr);
        // A wrong command line returns 2 and a failed build returns 1, so a calling script can
        // tell them apart.
        return 2;
    }
    try {
        gamedata::Pack pack;
        pack.Add("gfx/palette.lmp", WritePalette());
        AddInterfaceArt(pack);
        AddScripts(pack);
        AddSounds(pack);
        AddModels(pack);
        AddStartMap(pack);
        AddFoundryMap(pack);
        AddGameLogic(pack);
        // Writing comes last, so an exception from any step above ends the run before the output
        // path is touched.
        gamedata::WriteFile(argv[1], pack.Build());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "samplegame: %s\n", error.what());
        return 1;
    }
    return 0;
}
