/*
 * Downloads one URL with libcurl in small turns, one for each call of Advance. Construction
 * configures an easy handle and adds it to a multi handle; Step then waits briefly, moves the
 * transfer along and hands its outcome to Finish. The write callback runs inside that step and
 * appends to the caller's string. Failures go through Fail, after which Advance just reports the
 * status.
 */
#include "os/http.h"

#include <algorithm>
#include <cstdio>
#include <curl/curl.h>
#include <new>

namespace os {

namespace {

constexpr int WAIT_MILLISECONDS = 5;
constexpr long MAX_REDIRECTIONS = 2;
constexpr long STATUS_OK = 200;

} // namespace

// curl keeps pointers to this object and to its error buffer, so it must not move while the
// handles exist; the unique_ptr in HttpTransfer gives it a fixed address.
struct HttpTransfer::State {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    Status status = Status::Running;
    std::string* body = nullptr; // during Advance
    double progress = 0;
    bool out_of_memory = false;
    // curl writes here too, and expects room for at least CURL_ERROR_SIZE bytes.
    char error[1024] = {};

    void Fail(const char* reason)
    {
        // The first reason is the most exact.
        if (!error[0])
            std::snprintf(error, sizeof error, "%s", reason);
        status = Status::Failed;
    }

    template <typename Value>
    void Set(CURLoption option, Value value, const char* failure)
    {
        // The value travels through varargs, so a number must already be a long, hence 0L and 1L
        // below. A null handle is refused as well, which turns a failed curl_easy_init into an
        // ordinary failure.
        if (curl_easy_setopt(easy, option, value) != CURLE_OK)
            Fail(failure);
    }

    static size_t Web_WriteCallback(char* data, size_t size, size_t count, void* self)
    {
        State& state = *static_cast<State*>(self);
        // No exception may pass through curl's C code. Returning 0 for a block that holds bytes
        // makes curl abort the transfer.
        try {
            state.body->append(data, size * count);
            return size * count;
        } catch (const std::bad_alloc&) {
            state.out_of_memory = true;
            state.Fail("not enough memory (realloc returned NULL)");
            return 0;
        }
    }

    static int Web_ProgressCallback(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
    {
        // The total is 0 while the size is unknown. 50 of 200 bytes give 0.25.
        static_cast<State*>(self)->progress = total > 0 ? std::min(double(now) / double(total), 1.0) : 0;
        return 0;
    }

    void Configure(const HttpRequest& request)
    {
        Set(CURLOPT_ERRORBUFFER, error, "Failed to set error buffer");
        // Progress callbacks are off by default.
        Set(CURLOPT_NOPROGRESS, 0L, "Failed to set NoProgress");
        // Keeps curl from using signals for its timeouts, which would disturb a program with
        // threads.
        Set(CURLOPT_NOSIGNAL, 1L, "Failed to set libcurl nosignal mode");
        Set(CURLOPT_FOLLOWLOCATION, 1L, "Failed to set FollowLocation");
        Set(CURLOPT_MAXREDIRS, MAX_REDIRECTIONS, "Failed to set Max Redirection");
        Set(CURLOPT_PROTOCOLS_STR, "http,https", "Failed to set protocols");
        Set(CURLOPT_WRITEFUNCTION, &Web_WriteCallback, "Failed to set writer callback function");
        Set(CURLOPT_WRITEDATA, this, "Failed to set writer data");
        Set(CURLOPT_XFERINFOFUNCTION, &Web_ProgressCallback, "Failed to set progress callback function");
        Set(CURLOPT_XFERINFODATA, this, "Failed to set progress callback function");
        Set(CURLOPT_USERAGENT, request.user_agent.c_str(), "Failed to set UserAgent");
        // A status from 400 up ends the transfer with an error, instead of delivering the error
        // page as the body.
        Set(CURLOPT_FAILONERROR, 1L, "Failed to set fail on error");
        Set(CURLOPT_URL, request.url.c_str(), "Failed to set url");
        Set(CURLOPT_CONNECTTIMEOUT, request.connect_seconds, "Failed to set libcurl connection timeout");
        Set(CURLOPT_TIMEOUT, request.total_seconds, "Failed to set libcurl global timeout");
    }

    void Web_Init(const HttpRequest& request)
    {
        // Counted by curl, so each transfer pairs it with the cleanup in Web_Cleanup.
        curl_global_init(CURL_GLOBAL_ALL);
        easy = curl_easy_init();
        multi = curl_multi_init();
        Configure(request);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK)
            Fail("Failed to start the transfer");
    }

    void Web_Cleanup()
    {
        // The easy handle leaves the multi handle before either is freed, as curl requires.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    // A 404 arrives as a curl error, through CURLOPT_FAILONERROR; a 204 arrives as CURLE_OK and is
    // refused by the status check.
    void Finish(CURLcode result)
    {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        if (result != CURLE_OK)
            Fail(curl_easy_strerror(result));
        else if (code != STATUS_OK)
            Fail(("The server answered with status " + std::to_string(code)).c_str());
        else
            status = Status::Done;
    }

    void Step()
    {
        int count = 0;
        // Waits up to 5 ms for activity, so that a loop around Advance does not spin.
        CURLMcode result = curl_multi_poll(multi, nullptr, 0, WAIT_MILLISECONDS, nullptr);
        if (result == CURLM_OK)
            result = curl_multi_perform(multi, &count);

        if (result != CURLM_OK)
            Fail(curl_multi_strerror(result));
        else if (const CURLMsg* done = curl_multi_info_read(multi, &count))
            Finish(done->data.result);
    }
};

HttpTransfer::HttpTransfer(const HttpRequest& request) : state_(std::make_unique<State>())
{
    state_->Web_Init(request);
}

HttpTransfer::~HttpTransfer()
{
    state_->Web_Cleanup();
}

// Pass the same string each time, since a call appends just the bytes that arrive during it. Once
// the status is Done or Failed, the string is left alone.
HttpTransfer::Status HttpTransfer::Advance(std::string& body)
{
    if (state_->status == Status::Running) {
        state_->body = &body;
        state_->Step();
    }
    return state_->status;
}

double HttpTransfer::Progress() const
{
    return state_->progress;
}

// Points into the transfer's state and dies with it.
const char* HttpTransfer::Error() const
{
    return state_->error;
}

bool HttpTransfer::OutOfMemory() const
{
    return state_->out_of_memory;
}

// A space becomes %20. Slashes stay, and % itself becomes %25, so a path must not be escaped
// twice. Bytes above 127 may be negative chars; the masks keep the digit index within 0 to 15.
std::string EscapeUrlPath(std::string_view path)
{
    constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
    constexpr std::string_view PLAIN_MARKS = "-._~/";

    std::string escaped;
    for (const char c : path) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alphanumeric || PLAIN_MARKS.find(c) != PLAIN_MARKS.npos)
            escaped += c;
        else
            escaped += {'%', HEX_DIGITS[(c >> 4) & 15], HEX_DIGITS[c & 15]};
    }
    return escaped;
}

} // namespace os
