// The engine's state is global and starts once, so every test gets a process of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool PassesAlone(const std::string& name)
{
    const std::string filter = "--gtest_filter=" + name;
    const pid_t child = fork();
    if (child == 0) {
        execl("/proc/self/exe", "test", filter.c_str(), "--gtest_brief=1", nullptr);
        _exit(127);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && status == 0;
}

// CTest asks for one test at a time; a person may ask for several.
class OneProcessEach : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest& all) override
    {
        if (all.test_to_run_count() <= 1)
            return;

        int failed = 0;
        for (int s = 0; s < all.total_test_suite_count(); s++) {
            const testing::TestSuite& suite = *all.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); t++) {
                const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
                if (suite.GetTestInfo(t)->should_run() && !PassesAlone(name)) {
                    std::fprintf(stderr, "FAILED: %s\n", name.c_str());
                    failed++;
                }
            }
        }
        std::printf("%d passed, %d failed\n", all.test_to_run_count() - failed, failed);
        std::exit(failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
    }
};

} // namespace

// The engine keeps its memory to the end, and so do the GL drivers.
extern "C" const char* __asan_default_options() // NOLINT(bugprone-reserved-identifier)
{
    return "detect_leaks=0";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessEach);
    return RUN_ALL_TESTS();
}
