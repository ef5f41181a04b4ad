// The "-server_update" mode: turns the web page of live servers into the list file.

#include "client/server_list.h"

#include "foundation/text.h"
#include "net/protocol.h"
#include "os/files.h"
#include "os/http.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view BLOCK_START = "<!-- server_start-->";
constexpr std::string_view BLOCK_END = "<!-- server_end-->";
constexpr size_t MAX_VALUE_LENGTH = 63;
constexpr std::string_view PREFERRED_REGIONS[] = {"us", "eu", "br"};

constexpr long TOTAL_SECONDS = 60;
constexpr long CONNECT_SECONDS = 30;

struct Server {
    std::string address, name, players_text, limit_text, map, region, mod;

    int Players() const { return COM_ParseInt(players_text.c_str()); }
    int Limit() const { return COM_ParseInt(limit_text.c_str()); }
};

constexpr struct {
    std::string_view key;
    std::string Server::*member;
    size_t kept;
} FIELDS[] = {
    {"<!-- serveraddr:", &Server::address, MAX_VALUE_LENGTH},
    {"<!-- servername:", &Server::name, 19},
    {"<!-- players:", &Server::players_text, MAX_VALUE_LENGTH},
    {"<!-- maxplayers:", &Server::limit_text, MAX_VALUE_LENGTH},
    {"<!-- map:", &Server::map, 6},
    {"<!-- geo:", &Server::region, 2},
    {"<!-- mod:", &Server::mod, 2},
};

bool IsControl(unsigned char c)
{
    return c < ' ' || c == 127;
}

// Empty when it is missing.
std::string_view FindValue(std::string_view text, std::string_view key)
{
    const size_t found = text.find(key);
    if (found == text.npos)
        return {};
    text.remove_prefix(found + key.size());
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    const size_t end = text.find("-->");
    return end != text.npos ? text.substr(0, end) : std::string_view();
}

// `text` runs from the block's start to the end of the page.
std::optional<Server> ParseBlock(std::string_view text)
{
    if (text.find(BLOCK_END) == text.npos)
        return std::nullopt;

    Server server;
    for (const auto& [key, member, kept] : FIELDS) {
        const std::string_view value = FindValue(text, key);
        if (value.empty() || value.size() > MAX_VALUE_LENGTH)
            return std::nullopt;
        server.*member = value.substr(0, kept);

        // A line break would forge an entry.
        std::ranges::replace_if(server.*member, IsControl, ' ');
    }
    return server;
}

// The address ends up in a console command.
bool IsPlainAddress(std::string_view address)
{
    return std::ranges::all_of(address,
                               [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == ':'; });
}

std::optional<std::vector<Server>> ParsePage(std::string_view page)
{
    std::vector<Server> servers;
    for (size_t start = page.find(BLOCK_START); start != page.npos && servers.size() < MAX_SERVERLIST;
         start = page.find(BLOCK_START, start + BLOCK_START.size())) {
        const std::optional<Server> server = ParseBlock(page.substr(start));
        if (!server)
            return std::nullopt;
        if (server->Limit() != 0 && IsPlainAddress(server->address))
            servers.push_back(*server);
    }
    return servers;
}

auto SortKey(const Server& server)
{
    const auto is_its_region = [&](std::string_view region) { return COM_EqualNoCase(region, server.region); };
    return std::pair(-server.Players(), std::ranges::find_if(PREFERRED_REGIONS, is_its_region));
}

// Held in a block of the C library's, so that running out of memory is an answer rather than an exception.
struct Page {
    std::unique_ptr<char, decltype(&std::free)> data{nullptr, &std::free};
    size_t size = 0;

    std::string_view Text() const { return {data.get(), size}; }
};

// Grows the page by the chunk and a terminating 0; false when memory runs out, the page then as it was.
bool ServerUpdate_WriteMemory(Page& page, std::string_view chunk)
{
    if (chunk.empty())
        return true;
    char* grown = static_cast<char*>(std::realloc(page.data.get(), page.size + chunk.size() + 1));
    if (!grown)
        return false;
    static_cast<void>(page.data.release()); // realloc has taken the old block over
    page.data.reset(grown);
    std::memcpy(grown + page.size, chunk.data(), chunk.size());
    page.size += chunk.size();
    grown[page.size] = '\0';
    return true;
}

// UPDATE_OK once the page is there; a failure it has reported.
ServerUpdateResult ServerUpdate_FetchPage(const char* url, Page& page)
{
    using Status = os::HttpTransfer::Status;

    os::HttpTransfer transfer({url, "libcurl-agent/1.0", TOTAL_SECONDS, CONNECT_SECONDS});
    std::string chunk;
    Status status = Status::Running;
    bool room = true;
    while (status == Status::Running && room) {
        status = transfer.Advance(chunk);
        room = ServerUpdate_WriteMemory(page, chunk);
        chunk.clear();
    }

    if (!room || transfer.OutOfMemory()) {
        std::printf("not enough memory (realloc returned NULL)\n");
        return UPDATE_OUT_OF_MEMORY;
    }
    if (status == Status::Failed) {
        std::printf("Failed to fetch the server list from %s: %s\n", url, transfer.Error());
        return UPDATE_CANNOT_FETCH;
    }
    return UPDATE_OK;
}

} // namespace

ServerUpdateResult ServerUpdate_WriteList(std::string_view page, const char* path)
{
    os::RemoveFile(path);
    std::optional<std::vector<Server>> servers = ParsePage(page);
    if (!servers)
        return UPDATE_BAD_PAGE;
    std::erase_if(*servers,
                  [](const Server& server) { return server.Players() < 0 || server.Players() > MAX_SCOREBOARD; });
    std::ranges::stable_sort(*servers, {}, SortKey);

    // The browser reads the file at any moment, so it appears whole or not at all.
    os::FileReplacement file(path);
    if (!file)
        return UPDATE_CANNOT_WRITE;
    for (const Server& server : *servers) {
        std::fprintf(file.get(), "%s\t%-2s %-19s %02i/%02i %-6s %-2s\n", server.address.c_str(), server.region.c_str(),
                     server.name.c_str(), server.Players(), server.Limit(), server.map.c_str(), server.mod.c_str());
    }
    return file.Commit() ? UPDATE_OK : UPDATE_CANNOT_WRITE;
}

int ServerUpdate_Run()
{
    const std::string path = SList_FilePath();
    os::RemoveFile(path.c_str());

    const char* chosen_url = std::getenv("HOLVARIN_SERVERLIST_URL");
    Page page;
    const ServerUpdateResult fetched = ServerUpdate_FetchPage(chosen_url ? chosen_url : HOLVARIN_SERVERLIST_URL, page);
    return fetched == UPDATE_OK ? ServerUpdate_WriteList(page.Text(), path.c_str()) : fetched;
}
