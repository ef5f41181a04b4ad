/*
 * Fetches a game file over HTTP while the parser waits for it, and keeps the program running
 * meanwhile. CL_WebDownload checks the name, then Web_Download writes the data to a ".tmp" file
 * and runs a whole host frame after each step of the transfer. Those nested frames can end the
 * connection, and they report it through two flags: cls.disconnect_requested asks the loop to
 * stop, while a cleared cls.webdownload means that CL_AbortDownload has already discarded the
 * file.
 */
#include "client/download.h"

#include "client/client.h"
#include "client/messages.h"
#include "client/variables.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "host/host.h"
#include "os/files.h"
#include "os/http.h"
#include "sys/clock.h"
#include "sys/version.h"
#include "ui/screen.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace {

constexpr long TOTAL_SECONDS = 600;
constexpr long CONNECT_SECONDS = 30;
constexpr std::string_view DATA_EXTENSIONS[] = {".bsp", ".mdl", ".spr", ".wav", ".loc"};

// While cls.webdownload is set.
std::string partial_path;
os::File partial_file;

bool in_download_frame;

// The server chooses the name. It must stay inside the game folder, and be data rather than a script or a program.
bool IsSafeName(std::string_view name)
{
    // The parameter is unsigned so that bytes above 127 do not count as negative and fall below
    // the space.
    const auto forbidden = [](unsigned char c) { return c < ' ' || c == 127 || c == '\\' || c == ':'; };
    const auto is_extension = [&](std::string_view extension) {
        // The name must be longer than the extension, so a bare ".bsp" is refused.
        return name.size() > extension.size() &&
               COM_EqualNoCase(name.substr(name.size() - extension.size()), extension);
    };
    // Two dots are refused anywhere: "maps/a.bsp" passes, but "maps/a..b.bsp" does not.
    return !name.starts_with('/') && name.find("..") == name.npos && std::ranges::none_of(name, forbidden) &&
           std::ranges::any_of(DATA_EXTENSIONS, is_extension);
}

// Null when the file may be fetched.
const char* Objection(const std::string& name, const std::string& path)
{
    if (!IsSafeName(name))
        return "not an acceptable file name";
    if (os::OpenForReading(path.c_str()))
        return "the file exists";
    return nullptr;
}

void DiscardPartialFile()
{
    // Closed before it is removed, since Windows may refuse to delete an open file.
    partial_file.reset();
    os::RemoveFile(partial_path.c_str());
    Con_Printf("Web download of %s failed\n", partial_path.c_str());
}

// Keeps the connection, the screen and the keys alive.
void CL_WebDownloadProgress(double fraction, double elapsed)
{
    cls.download_percent = fraction;
    CL_KeepaliveMessage();

    const SuspendedMessage greeting;
    // Makes CL_ReadFromServer return at once in the nested frame; otherwise it would parse new
    // messages in the middle of the one that asked for the download.
    in_download_frame = true;
    Host_Frame(elapsed);
    in_download_frame = false;
}

// Fills the partial file and gives it the name `path`. Returns the reason of a failure.
std::optional<std::string> Web_Download(const std::string& url, const std::string& path)
{
    using Status = os::HttpTransfer::Status;

    // A partial file left by an earlier attempt would stand in the way of creating a new one.
    os::RemoveFile(partial_path.c_str());
    partial_file = os::CreateNewFile(partial_path.c_str());
    if (!partial_file)
        return std::strerror(errno);

    os::HttpTransfer transfer({url, Sys_VersionString(), TOTAL_SECONDS, CONNECT_SECONDS});
    std::string chunk;
    double last_frame = Sys_Seconds();
    // The status is tested after the body, so the chunk that arrives with the final step is still
    // written. Clearing the chunk in the loop's step keeps data from being written twice.
    for (Status status = Status::Running; status == Status::Running; chunk.clear()) {
        status = transfer.Advance(chunk);
        if (status == Status::Failed)
            return transfer.Error();
        if (std::fwrite(chunk.data(), 1, chunk.size(), partial_file.get()) != chunk.size())
            return std::strerror(errno);

        const double now = Sys_Seconds();
        // The nested frame is given the time since the previous one, so that the game's clocks
        // keep pace with the transfer.
        CL_WebDownloadProgress(transfer.Progress(), now - last_frame);
        last_frame = now;
        // This must come before the next write: if CL_AbortDownload ran in the nested frame,
        // partial_file is already closed.
        if (cls.disconnect_requested || !cls.webdownload)
            return "Aborted by a disconnect";
    }

    // The file gets its real name only after it has been written out completely, so a broken
    // transfer never leaves a partial file under that name.
    if (!os::FinishWriting(std::move(partial_file)) || !os::RenameToNewFile(partial_path.c_str(), path.c_str()))
        return std::strerror(errno);
    return std::nullopt;
}

void BeginDownload(const std::string& path)
{
    partial_path = path + ".tmp";
    COM_CreatePath(partial_path.c_str());
    cls.webdownload = true;
    cls.disconnect_requested = false;
    cls.download_percent = 0;
    SCR_EndLoadingPlaque();
}

Download EndDownload(const std::string& url, const std::optional<std::string>& failure)
{
    // Cleared before the disconnect below, or CL_Disconnect_f would merely set the request again
    // and CL_AbortDownload would discard the file a second time.
    cls.webdownload = false;
    Con_DevPrintf("Downloading %s from %s\n", partial_path.c_str(), url.c_str());
    if (failure) {
        Con_Printf("Failed to download %s from %s\n", partial_path.c_str(), url.c_str());
        Con_Printf("Error: %s\n", failure->c_str());
        DiscardPartialFile();
    }
    CL_KeepaliveMessage();

    // The request is read and cleared in one step, so it cannot carry over, and it takes
    // precedence over the transfer's own result.
    if (std::exchange(cls.disconnect_requested, false)) {
        CL_Disconnect_f();
        return Download::Disconnected;
    }
    return failure ? Download::Failed : Download::Done;
}

} // namespace

Download CL_WebDownload(const char* name)
{
    if (!cl_web_download.value || !cl_web_download_url.string[0])
        return Download::Failed;

    const std::string path = std::string(com_gamedir) + '/' + name;
    if (const char* objection = Objection(name, path)) {
        Con_Printf("Not downloading %s: %s\n", name, objection);
        return Download::Failed;
    }
    const std::string url = cl_web_download_url.string + os::EscapeUrlPath(name);
    Con_Printf("Web downloading: %s (%s)\n", name, cl_web_download_url.string);

    BeginDownload(path);
    const std::optional<std::string> failure = Web_Download(url, path);

    // After CL_AbortDownload the connection, if there is one, is already another.
    return cls.webdownload ? EndDownload(url, failure) : Download::Disconnected;
}

void CL_AbortDownload()
{
    if (!cls.webdownload)
        return;
    // The cleared flag tells the download still running further up the stack to stop, and
    // CL_WebDownload to skip EndDownload.
    cls.webdownload = cls.disconnect_requested = false;
    DiscardPartialFile();
}

bool CL_InDownloadFrame()
{
    return in_download_frame;
}
