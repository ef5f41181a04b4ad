// Fetching one web address, a step at a time, so that the caller can go on working meanwhile.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace os {

struct HttpRequest {
    std::string url; // http or https, and so must be the at most two redirections
    std::string user_agent;
    long total_seconds;
    long connect_seconds;
};

// Destroying a transfer aborts it.
class HttpTransfer {
public:
    enum class Status { Running, Done, Failed };

    explicit HttpTransfer(const HttpRequest& request);
    ~HttpTransfer();

    // Waits a few milliseconds at most, and appends what has arrived to `body`. An error page is a failure.
    Status Advance(std::string& body);

    // 0..1; 0 while the size is unknown.
    double Progress() const;

    // Why the transfer failed.
    const char* Error() const;
    bool OutOfMemory() const; // the reason was that

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Percent-encodes everything but letters, digits, "-._~" and the slashes.
std::string EscapeUrlPath(std::string_view path);

} // namespace os
