/*
 * Runs ChooseSetupSource through a table of situations and checks both the source it picks and the
 * questions it asks on the way. The registry and marker answers are handed in as callbacks, so the
 * test can count the calls.
 */
#include "installer/settings/SetupSource.h"

#include <gtest/gtest.h>

namespace {

using installer::SetupSource;

// Were a callback called in a NotAsked row, it would answer false and the call count would fail
// the row.
enum Probe { Absent, Present, NotAsked };

struct Case {
    bool file;
    bool resource;
    Probe registry;  // the answer, or NotAsked when the choice must not ask
    bool ps;
    Probe marker;
    SetupSource expected;
};

TEST(ChooseSetupSource, FollowsTheSourceTable) {
    // The registry is asked only if the file exists, the marker only if there is also no resource
    // and the registry said no. With file and resource present and a registry no, ps decides: File
    // when set, otherwise Resource.
    const Case cases[] = {
        {true, true, Present, false, NotAsked, SetupSource::File},
        {true, true, Present, true, NotAsked, SetupSource::File},
        {true, true, Absent, false, NotAsked, SetupSource::Resource},
        {true, true, Absent, true, NotAsked, SetupSource::File},
        {true, false, Present, false, NotAsked, SetupSource::File},
        {true, false, Present, true, NotAsked, SetupSource::File},
        {true, false, Absent, false, Present, SetupSource::File},
        {true, false, Absent, true, Present, SetupSource::File},
        {true, false, Absent, false, Absent, SetupSource::Failure},
        {false, true, NotAsked, false, NotAsked, SetupSource::Resource},
        {false, true, NotAsked, true, NotAsked, SetupSource::None},
        {false, false, NotAsked, false, NotAsked, SetupSource::Failure},
        {false, false, NotAsked, true, NotAsked, SetupSource::Failure},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        int registryAsked = 0;
        int markerAsked = 0;
        const auto source = installer::ChooseSetupSource(
            c.file, c.resource, c.ps,
            [&] {
                ++registryAsked;
                return c.registry == Present;
            },
            [&] {
                ++markerAsked;
                return c.marker == Present;
            });
        EXPECT_EQ(source, c.expected);
        // Asking twice fails the row just as not asking does.
        EXPECT_EQ(registryAsked, c.registry == NotAsked ? 0 : 1);
        EXPECT_EQ(markerAsked, c.marker == NotAsked ? 0 : 1);
    }
}

}  // namespace
