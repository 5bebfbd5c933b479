#pragma once
// An X server of the test's own: Xvfb started on a free display number, ready when
// the constructor returns, ended by the destructor. Name() is empty when Xvfb is not
// installed or did not start, and the tests that need it skip.

#include <sys/types.h>

#include <string>

namespace present_test {

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& Name() const { return m_name; }  // ":<n>", or empty

private:
    pid_t m_pid = -1;
    std::string m_name;
};

}  // namespace present_test
