// The web page that lists servers: turned into the list file, which is then read back.

#include "client/server_list.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "harness/target.h"
#include "support/engine.h"
#include "sys/services.h"

namespace fuzz {
namespace {

void Start()
{
    support::BootFoundation();
    COM_CopyString(sys_exedir, com_gamedir);
}

void Run(Input input)
{
    ServerUpdate_WriteList({reinterpret_cast<const char*>(input.data()), input.size()}, SList_FilePath());
    SList_Load();

    // The menu puts a host between quotes on a command line.
    for (int index = 0; index < SList_Count(); index++) {
        if (std::string_view(slist_table[index].host).find_first_of("\";\n") != std::string_view::npos)
            Sys_Error("the host %s would run as commands", slist_table[index].host);
    }
}

std::string Entry(const char* address, int players, const char* region)
{
    return COM_FormatTemp("<!-- server_start--><!-- mod:dm--><!-- serveraddr: %s--><td><!-- servername:A name-->"
                          "<!-- players:%d--><!-- maxplayers:16--><!-- map:start--><!-- geo:%s--><!-- server_end-->",
                          address, players, region);
}

Seeds Pages()
{
    return {{gamedata::ToBytes("<html>" + Entry("one.example:26001", 3, "eu") + Entry("10.0.0.1", 3, "us"))}};
}

} // namespace

const Target TARGET = {Start, Pages, Run, SList_Clear, Errors::FAIL};

} // namespace fuzz
