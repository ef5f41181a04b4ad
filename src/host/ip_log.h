// Remembers which player names have been seen at which addresses.
#pragma once

#include <cstdint>
#include <optional>

// An address is known by its first three numbers: a.b.c.d has the key a * 65536 + b * 256 + c.
// Nothing when the text, after any blanks, does not begin with three such numbers.
std::optional<std::int32_t> IPLog_KeyOfAddress(const char* address);

// "a.b.c", as a temporary text.
const char* IPLog_KeyToString(std::int32_t key);

// The log is off with "-noiplog"; "-iplog" gives its size in KiB.
void IPLog_Init();
bool IPLog_IsOn();

// Merges in what other running copies have saved meanwhile, and saves the log.
void IPLog_WriteFile();

void IPLog_Add(std::int32_t key, const char* name);
void IPLog_ListNames(std::int32_t key);

// Whether the log is on; tells the user how to switch it on when it is not.
bool IPLog_CheckAvailable();

void IPLog_Ipdump_f();
void IPLog_Ipmerge_f();
