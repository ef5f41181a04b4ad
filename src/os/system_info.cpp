#include "os/system_info.h"

#include <cstdlib>
#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace os {
namespace {

// The value of the first "key : value" line of a file under /proc; empty when there is none.
std::string ProcValue(const char* path, std::string_view key)
{
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (const size_t colon = line.find(':'); line.starts_with(key) && colon != line.npos)
            return line.substr(colon + 1);
    }
    return "";
}

} // namespace

MemoryStatus PhysicalMemory()
{
    const int64_t page = sysconf(_SC_PAGESIZE);
    return {sysconf(_SC_AVPHYS_PAGES) * page, sysconf(_SC_PHYS_PAGES) * page};
}

Processor DescribeProcessor()
{
    return {ProcValue("/proc/cpuinfo", "model name"), std::atoi(ProcValue("/proc/cpuinfo", "cpu MHz").c_str())};
}

std::string SystemName()
{
    utsname system{};
    return uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "";
}

} // namespace os
