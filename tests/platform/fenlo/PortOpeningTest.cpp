// Which names open a port: as on Windows, COM1 to COM9 by their bare names and
// every port by its device path; a bare "COM10" does not open.

#include "ConnectedController.h"

namespace fenlo_test {
namespace {

class PortOpening : public ConnectedController {
    std::string PortSetting() const override { return "COM1=FENLO-PCIE,1.6,4; COM9=FENLO-PCIE; COM10=FENLO-PCIE"; }
};

TEST_F(PortOpening, BareNamesOpenOnlyBelowTen) {
    struct Case {
        const char* name;
        bool opens;
    };
    const Case cases[] = {
        {"COM9", true}, {"\\\\.\\COM9", true}, {"\\\\.\\COM10", true}, {"COM10", false}, {"COM11", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int result = lib.ConnectSimple(handle, 1, c.name, 57600, 0);
        EXPECT_EQ(c.opens, result == 0) << result;
        EXPECT_EQ(c.opens, Query("?det\r") != "<error 4006>");  // a failed open leaves no link
    }
}

}  // namespace
}  // namespace fenlo_test
