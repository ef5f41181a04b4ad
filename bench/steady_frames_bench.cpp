// Frames that must allocate nothing: a demo played forward, rewound and timed, and the open server browser.
// Each demo is played for the first time and is longer than any played before it, so that room kept from an earlier
// playback cannot hide growth.

#include "allocations.h"
#include "client/client.h"
#include "client/server_list.h"
#include "foundation/memory.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "recording.h"
#include "support/engine.h"
#include "sys/clock.h"
#include "sys/services.h"
#include "ui/key_numbers.h"
#include "ui/keys.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <utility>

using namespace support;

namespace {

constexpr int LIST_SERVERS = 200;

// Half a turn, then a run across the hall and back on the next lap, firing.
constexpr Leg LAP[] = {{"+left", 30}, {"-left; +forward; +attack", 45}, {"-forward; -attack", 15}};

int64_t EngineAllocations()
{
    return OwnHeapAllocations() + Hunk_LowMark() + Z_UsedBytes();
}

struct Steady {
    int frames = 0;
    int frames_that_allocate = 0;
    double seconds = 0;

    // One frame, and whether it allocated by the measure given.
    template <typename Measure>
    void Run(void (*frame)(), Measure measure)
    {
        const auto before = measure();
        const double start = Sys_Seconds();
        frame();
        seconds += Sys_Seconds() - start;
        frames++;
        frames_that_allocate += measure() != before;
    }

    void Report(benchmark::State& state) const
    {
        state.SetIterationTime(seconds);
        state.counters["frames"] = frames;
        state.counters["fps"] = frames / seconds;
        state.counters["frames_that_allocate"] = frames_that_allocate;
    }
};

void RunFrame()
{
    RunFrames(1, FRAME_TIME);
}

void Boot()
{
    if (host_initialized)
        return;
    BootClient();
    sys_hooks.print = [](const char*) {};
    Run("cl_yawspeed 360; cl_forwardspeed 400");
}

void RecordLaps(const char* name, int laps)
{
    RecordDemo(name, LAP, laps);
    Run("stop; disconnect");
}

void SignOn(const char* command)
{
    Run(command);
    for (int frame = 0; frame < 100 && cls.demoplayback && cls.signon != SIGNONS; frame++)
        RunFrame();
}

// Each demo has three times the records of the one before it, and the rewind stack would grow at most twofold.
void PrepareDemos()
{
    static bool prepared = false;
    if (std::exchange(prepared, true))
        return;
    RecordLaps("warmup", 1);
    RecordLaps("rewound", 3);
    RecordLaps("timed", 9);
    SignOn("playdemo warmup"); // the driver compiles its shaders on first use
    while (cls.demoplayback)
        RunFrame();
}

void DemoPlayback(benchmark::State& state)
{
    Boot();
    PrepareDemos();

    Steady steady;
    double rewound = 0;
    for (auto _ : state) {
        SignOn("playdemo rewound");
        for (int frame = 0; frame < 200 && cls.demoplayback; frame++)
            steady.Run(RunFrame, EngineAllocations);
        Run("cl_demorewind 1");
        const double rewind_start = cl.streamtime;
        for (int frame = 0; frame < 100 && cls.demoplayback; frame++)
            steady.Run(RunFrame, EngineAllocations);
        rewound = rewind_start - cl.streamtime;
        Run("cl_demorewind 0; cl_demospeed 3");
        while (cls.demoplayback)
            steady.Run(RunFrame, EngineAllocations);
        Run("cl_demospeed 1");
    }
    steady.Report(state);
    state.counters["seconds_rewound"] = rewound;
}

void Timedemo(benchmark::State& state)
{
    Boot();
    PrepareDemos();

    Steady steady;
    for (auto _ : state) {
        SignOn("timedemo timed");
        while (cls.timedemo)
            steady.Run(RunFrame, EngineAllocations);
    }
    steady.Report(state);
}

void WriteServerList()
{
    std::ofstream file(sys_exedir + std::string("/liveservers.txt"));
    for (int server = 0; server < LIST_SERVERS; server++)
        file << COM_FormatTemp("server-%d.example:26000\tus %-19s %02i/%02i %-6s %-2s\n", server,
                               COM_FormatTemp("Server %d", server), server % 17, 16, "start", "dm");
}

// An entry that was read again into new texts has churned the zone, even where the sizes match.
std::array<std::pair<char*, char*>, MAX_SERVERLIST> ListRecords()
{
    std::array<std::pair<char*, char*>, MAX_SERVERLIST> records;
    std::ranges::transform(slist_table, records.begin(),
                           [](const SListEntry& entry) { return std::pair(entry.host, entry.description); });
    return records;
}

void DrawBrowser()
{
    static int frame;
    const int key = frame++ % 20 < 10 ? KEY_DOWNARROW : KEY_UPARROW;
    Key_Event(key, 0, true);
    Key_Event(key, 0, false);
    RunFrame();
}

void ServerBrowser(benchmark::State& state)
{
    Boot();
    Run("disconnect");
    WriteServerList();
    slist_fetch.completion_time = Sys_Seconds(); // as if fetched just now
    Run("menu_multiplayer");
    RunFrames(10, FRAME_TIME);

    const auto allocations = [] { return std::pair(EngineAllocations(), ListRecords()); };
    // The reload alone, counted by every allocation of this thread, the C library's own included.
    const auto reload_allocations = [] { return std::pair(HeapAllocations(), ListRecords()); };
    Steady frames, reloads;
    for (auto _ : state) {
        for (int frame = 0; frame < 600; frame++)
            frames.Run(DrawBrowser, allocations);
        for (int reload = 0; reload < 600; reload++)
            reloads.Run(SList_Load, reload_allocations);
    }
    frames.Report(state);
    state.counters["servers"] = SList_Count();
    state.counters["reloads_that_allocate"] = reloads.frames_that_allocate;
    state.counters["reloads_per_second"] = reloads.frames / reloads.seconds;
}

void Once(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(DemoPlayback)->Apply(Once);
BENCHMARK(Timedemo)->Apply(Once);
BENCHMARK(ServerBrowser)->Apply(Once);

} // namespace
