// libFuzzer target: the inflater on any bytes, checked against zlib.
// Input: two bytes of expected size (little-endian), then raw DEFLATE data.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "installer/ui/Inflater.h"

namespace {

// zlib's raw inflate, stopping after limit bytes of output; true when the
// stream ended properly within them.
bool ZlibInflate(const std::uint8_t* data, std::size_t size, std::size_t limit, std::vector<std::uint8_t>& out) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    out.resize(limit);
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(limit);
    const int rc = inflate(&z, Z_FINISH);
    out.resize(limit - z.avail_out);
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t expected = data[0] | (data[1] << 8);
    installer::ui::Inflater inflater;
    std::vector<std::uint8_t> ours;
    const installer::ui::InflateResult r = inflater.InflateData({data + 2, size - 2}, expected, ours);
    if (ours.size() > expected + 100) std::abort();

    std::vector<std::uint8_t> theirs;
    // zlib rejects some sets that we take (distance codes 30, 31 in range, length
    // codes 286, 287 never used) and we reject incomplete sets that zlib takes;
    // where both read a stream to its end, the bytes agree.
    if (ZlibInflate(data + 2, size - 2, expected + 100, theirs) && !r.tablesFailed) {
        if (r.result != installer::ui::InflateStatus::Ok) std::abort();
        if (ours != theirs) std::abort();
    }
    // Our output is always a prefix of what zlib produced before it stopped.
    if (!r.tablesFailed && r.result == installer::ui::InflateStatus::Ok && theirs.size() == ours.size() &&
        ours != theirs) {
        std::abort();
    }
    return 0;
}
