// A program that ends while one of its threads is still inside the library (one it
// gave up waiting for, as Velquin's Close does) keeps the library loaded: the
// thread's calls go on working while the program's statics are destroyed, as a
// library's state stays whole on Windows until the process is gone.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "ConnectedController.h"
#include "win32/Modules.h"

namespace fenlo_test {
namespace {

using ProgramEnd = ConnectedController;

TEST_F(ProgramEnd, AThreadStillCallingTheLibraryOutlivesTheStaticsThatGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // The program's own reference, never freed, as a thread may still use it.
            ASSERT_NE(LoadLibrary("Fenlo_DLL.dll"), nullptr);
            using GetPowerAmplifier = int (*)(VXID, int*);
            const auto call = reinterpret_cast<GetPowerAmplifier>(lib.Symbol("VXX_GetPowerAmplifier"));
            std::atomic<int> calls{0};
            std::thread([call, id = handle, &calls] {
                for (;;) {
                    int on = 0;
                    if (call(id, &on) != 0) std::_Exit(3);
                    ++calls;
                }
            }).detach();
            while (calls.load() < 100) std::this_thread::yield();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace fenlo_test
