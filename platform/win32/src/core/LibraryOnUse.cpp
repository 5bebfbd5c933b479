// Libraries loaded on first use, through the dynamic loader.
#include "win32/LibraryOnUse.h"

#include <dlfcn.h>
#include <errno.h>

#include <cstdio>

namespace win32 {

LibraryOnUse::LibraryOnUse(std::string fileName, std::string without)
    : fileName_(std::move(fileName)), without_(std::move(without)) {}

void* LibraryOnUse::Entry(const char* name) {
    void* handle = handle_.load();
    if (!handle) {
        std::lock_guard lock(mutex_);
        handle = handle_.load();
        if (!handle && !failed_) {
            // Local: the entries are reached only through the tables bound here.
            handle = dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle) handle_.store(handle);
            failed_ = !handle;
            if (failed_) {
                const char* error = dlerror();
                SayMissing(error ? error : fileName_ + " cannot be loaded");
            }
        }
        if (!handle) return nullptr;
    }
    dlerror();
    void* entry = dlsym(handle, name);
    if (!entry) {
        std::lock_guard lock(mutex_);
        SayMissing(fileName_ + " has no " + name);
    }
    return entry;
}

// Must be called with mutex_ held.
void LibraryOnUse::SayMissing(const std::string& what) {
    if (said_) return;
    said_ = true;
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, without_.c_str(), what.c_str());
}

}  // namespace win32
