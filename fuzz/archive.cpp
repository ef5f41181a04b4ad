// A pack or a WAD: opened, and every byte of what it holds read.

#include "foundation/crc.h"
#include "foundation/filesystem.h"
#include "foundation/memory.h"
#include "foundation/wad.h"
#include "gamedata/pack.h"
#include "gamedata/wad.h"
#include "harness/target.h"
#include "support/engine.h"

namespace fuzz {
namespace {

// Where the hunk stood after booting. Reset cuts back to it, so that what one input loads does not
// pile up over the next.
int hunk_mark;

void Start()
{
    support::BootFoundation();
    hunk_mark = Hunk_LowMark();
}

void ReadWad()
{
    W_LoadWadFile("gfx.wad");
    CRC_Block(W_GetLumpData("raw"));
    CRC_Block(W_GetPicture("picture").pixels);
}

// Reads one file whole and the other byte by byte, to cover both ways of loading from a pack, then
// the WAD.
void ReadPack()
{
    COM_AddGameDirectory(support::GamePath("mod").c_str());
    if (const uint8_t* file = COM_LoadTempFile("maps/one"))
        CRC_Block({file, size_t(com_filesize)});

    FileReader stream;
    if (COM_FOpenFile("two", stream) >= 0) {
        while (stream.ReadByte() != -1) {
        }
    }
    ReadWad();
}

void Run(Input input)
{
    // The first byte alone decides; an empty input is tried as a WAD.
    const bool is_pack = !input.empty() && input[0] == 'P';
    // Emptied for a pack, so that a loose WAD from an earlier input is not left to be read.
    support::WriteGameFile("gfx.wad", is_pack ? Input() : input);
    if (!is_pack)
        return ReadWad();
    support::WriteGameFile("mod/pak0.pak", input);
    ReadPack();
}

void Reset()
{
    COM_ReturnToBaseSearchPaths();
    Hunk_FreeToLowMark(hunk_mark);
}

Seeds Archives()
{
    const Bytes wad = gamedata::Wad().AddRaw("raw", {1, 2, 3}).AddPicture("picture", {4, 2, 9}).Build();
    return {{wad, gamedata::Pack().Add("maps/one", "first").Add("two", "second").Add("gfx.wad", wad).Build()}};
}

} // namespace

const Target TARGET = {Start, Archives, Run, Reset};

} // namespace fuzz
