/*
 * Spawns children and collects their exit statuses without blocking the caller. A child stays a
 * zombie until it is waited for, so whoever starts one must poll it to its end, as OpenOnDesktop
 * does before leaving a slow opener to a background thread.
 */
#include "os/process.h"

#include "os/clock.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace os {

Process StartProcess(std::span<const char* const> arguments, const char* working_folder)
{
    std::vector<char*> vector;
    for (const char* argument : arguments)
        vector.push_back(const_cast<char*>(argument));
    // The argument list must end in a null pointer, and it must not be empty, since its first
    // entry names the program.
    vector.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Actions run in the child in this order; descriptors from 3 up are closed, which leaves 0, 1
    // and 2.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawn_file_actions_addchdir_np(&actions, working_folder);

    pid_t child = 0;
    const int error = posix_spawnp(&child, vector[0], &actions, nullptr, vector.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : 0;
}

ProcessStatus PollProcess(Process process)
{
    int status = 0;
    const pid_t ended = waitpid(process, &status, WNOHANG);
    // Zero means still running; -1 means there is no such child to wait for, as after its end was
    // already collected.
    if (ended <= 0)
        return {ended == 0 ? ProcessStatus::RUNNING : ProcessStatus::UNKNOWN, 0};
    // A child killed by signal 9 reports 137, as a shell would.
    return {ProcessStatus::ENDED, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

bool OpenOnDesktop(const char* target)
{
    const char* const arguments[] = {"xdg-open", target};
    const Process opener = StartProcess(arguments, "/");
    if (!opener)
        return false;

    // It fails at once, but after a success it may stay for as long as the program that it started.
    constexpr int STEP_MS = 10;
    constexpr int PATIENCE_MS = 500;
    for (int waited = 0; waited < PATIENCE_MS; waited += STEP_MS) {
        if (const ProcessStatus status = PollProcess(opener); status.state != ProcessStatus::RUNNING)
            return status.state == ProcessStatus::ENDED && status.exit_code == 0;
        Sleep(STEP_MS);
    }
    // An opener still running after 500 ms counts as a success. This thread only collects its
    // status, so that no zombie remains.
    std::thread([opener] { waitpid(opener, nullptr, 0); }).detach();
    return true;
}

bool SetPriority(Priority priority)
{
    // Indexed by Priority, so the order must match the enum. Lowering niceness usually needs a
    // privilege, and a refusal returns false.
    constexpr int NICENESS[] = {19, 0, -10};
    return setpriority(PRIO_PROCESS, 0, NICENESS[int(priority)]) == 0;
}

} // namespace os
