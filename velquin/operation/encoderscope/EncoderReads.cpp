// The worker's encoder reads for the encoder signal page: the full first read
// (offsets, cosine gains, one sample, the encoder configuration), the cyclic read
// of the live values, and the noise measurement at standstill. Values go to the
// page as UM_ENC_ messages (wParam the channel); a failed exchange ends the read
// quietly and the page keeps what it shows.
#include "velquin/operation/encoderscope/EncoderReads.h"

#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/encoderscope/EncoderScopePage.h"
#include "velquin/operation/encoderscope/EncoderScopePageIds.h"
#include "velquin/settings/ReadAxisCount.h"
#include "velquin/settings/TransferExchange.h"
#include "win32/Clock.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// Limit for most exchanges here; the configuration query takes 250 ms and the analog queries 200
// ms instead.
constexpr int kCyclicTimeoutMs = 150;
// Compared with a strict >, so firmware 1.394 itself still gets ?encrefstatus; the three limits
// below include their own value.
constexpr double kRefStatusLFirmware = 1.394;
constexpr double kBareSampleFirmware = 1.5699;
constexpr double kSignalsFirmware = 1.452;
constexpr double kVoltageQueryFirmware = 1.459;

// The noise measurement.
constexpr int kBurstQueries = 20;
// Rounds are counted in blocks of 25. If kMinSamplingMs is not over by then, the count starts
// again at 0 while the extremes found so far are kept.
constexpr int kMinRounds = 25;
// Matters when kMaxSamplingMs ends the sampling: with fewer than 10 rounds counted by then, no
// result is posted.
constexpr int kMinCountedRounds = 10;
constexpr std::int64_t kMinSamplingMs = 1000;
constexpr std::int64_t kMaxSamplingMs = 6000;
constexpr int kBurstTimeoutMs = 50;
constexpr int kBurstReplyLength = 63;
constexpr int kNoiseValues = 8;
constexpr double kLineBitsPerSecond = 57600.0;

// Null before the page's window exists and after it is gone, so the callers test the result before
// they use it.
HWND EncoderWindow() {
    const HWND page = EncoderScopePage.m_hWnd;
    return page && ::IsWindow(page) ? page : nullptr;
}

// Posted, not sent: the worker does not wait for the UI thread, and the page gets the values in
// the order they were read. Without a window the value is dropped.
void PostToEncoderPage(UINT message, int channel, LPARAM value) {
    if (const HWND page = EncoderWindow()) ::PostMessage(page, message, static_cast<WPARAM>(channel), value);
}

// A check box of the encoder page, read with a sent message (the page belongs to
// the UI thread).
bool PageBoxChecked(int id) {
    const HWND page = EncoderWindow();
    return page && ::IsDlgButtonChecked(page, id) == BST_CHECKED;
}

bool AnyNoiseBoxChecked() {
    return std::any_of(std::begin(kEncoderChannelIds), std::end(kEncoderChannelIds),
                       [](const EncoderChannelIds& ids) { return PageBoxChecked(ids.noiseBox); });
}

// Up to count integers of a reply ("%d %d ..."); how many were read.
int ScanIntegers(const std::string& reply, int count, int* values) {
    int read = 0;
    const char* text = reply.c_str();
    // %n gives the length just read, so the next scan starts behind it. The reply "12 -7 x" gives
    // 2 values; later entries keep what the caller put there.
    while (read < count) {
        int consumed = 0;
        if (std::sscanf(text, "%d%n", &values[read], &consumed) != 1) break;
        text += consumed;
        ++read;
    }
    return read;
}

// The sample query: bare from firmware 1.5699 on.
const char* SampleQuery() { return ControllerState.FirmwareVersion >= kBareSampleFirmware ? "mrt1\r" : "?mrt1\r"; }

// Asked again between exchanges, because exit, abort, the page's window and the link can all
// change while a reply is awaited.
bool EncoderMayGoOn(const CFenloThread& worker) {
    return !worker.ExitRequest && !worker.AbortRequest && EncoderWindow() && Link.load();
}

void ReadSignalOffsets(const CFenloThread& worker) {
    std::string reply;
    if (!EncoderMayGoOn(worker) || Query("?mro\r", 127, kCyclicTimeoutMs, reply) != 0) return;
    int values[6] = {};
    const int count = ScanIntegers(reply, 6, values);
    // Sine and cosine alternate within a channel: index 3 is odd, hence a cosine offset, and
    // belongs to channel 3 / 2 = 1.
    for (int i = 0; i < count; ++i)
        PostToEncoderPage(i % 2 == 0 ? UM_ENC_SINE_OFFSET : UM_ENC_COSINE_OFFSET, i / 2, values[i]);
}

void ReadSignalAmplitude(const CFenloThread& worker) {
    std::string reply;
    if (!EncoderMayGoOn(worker) || Query("?mra\r", 127, kCyclicTimeoutMs, reply) != 0) return;
    double values[3] = {};
    const int count = std::max(0, ScanReals(reply, 3, values));
    for (int channel = 0; channel < count; ++channel) {
        // Outside the int range the gain means nothing; it shows as 0.
        const double scaled = values[channel] * 1000;
        // The gain travels in an LPARAM as thousandths, 1.25 as 1250. NaN fails both comparisons
        // and gives 0 too; casting it to int would be undefined.
        const int gain = scaled > -2e9 && scaled < 2e9 ? static_cast<int>(scaled) : 0;
        PostToEncoderPage(UM_ENC_SIGNAL_AMPLITUDE, channel, gain);
    }
}

void ReadSignalSamples(const CFenloThread& worker) {
    std::string reply;
    if (!EncoderMayGoOn(worker) || Query(SampleQuery(), 127, kCyclicTimeoutMs, reply) != 0) return;
    int values[6] = {};
    const int count = ScanIntegers(reply, 6, values);
    // The sine has to go before the cosine of its channel: on the page the cosine closes the pair,
    // draws it and moves on to the next ring slot.
    for (int i = 0; i < count; ++i) PostToEncoderPage(i % 2 == 0 ? UM_ENC_SINE : UM_ENC_COSINE, i / 2, values[i]);
}

void ReadEncoderConfig(const CFenloThread& worker) {
    std::string reply;
    if (!EncoderMayGoOn(worker) || Query("?configencoder\r", 32, 250, reply) != 0) return;
    int config = 0;
    // An unreadable reply leaves the stored configuration as it was, and the read still goes on to
    // the encoder kind.
    if (ScanInts(reply, 1, &config) == 1) ControllerState.EncoderConfig = config != 0 ? 1 : 0;
    if (!EncoderMayGoOn(worker)) return;
    int det = 0;
    ReadAxisCount(&det);
    // Only the low four bits are kept: 0x18 gives kind 8. Bit 3 also decides below whether the
    // types per axis are asked for.
    ControllerState.EncoderKind = det & 0xF;
    if (!(det & 0x8)) {
        ControllerState.EncoderType = 0;
        return;
    }
    ControllerState.EncoderType = 1;
    if (!EncoderMayGoOn(worker) || Query("?enctype 1\r", 31, kCyclicTimeoutMs, reply) != 0) return;
    int types[4] = {};
    const int count = ScanIntegers(reply, 4, types);
    // Only the axes the reply names are written; the page uses these types for the titles when the
    // kind is 8.
    for (int axis = 0; axis < count; ++axis) ControllerState.EncType1[axis] = types[axis];
}

}  // namespace

// The page sends 99 until a cosine sample has reached it, so a full read that brought no samples
// is asked for again.
void ReadEncoderInfo(CFenloThread& worker, WPARAM, LPARAM mode) {
    // Cyclic reads since the last full one, kept from one command to the next.
    struct CyclicReads {
        int count = 0;
    };
    int& cyclicReads = worker.RoutineState<CyclicReads>().count;
    if (mode == 99) {
        // At 0 the next cyclic read fetches the offsets again and the one after it the gains.
        cyclicReads = 0;
        ReadSignalOffsets(worker);
        ReadSignalAmplitude(worker);
        ReadSignalSamples(worker);
        ReadEncoderConfig(worker);
        return;
    }
    const auto ask = [&](const char* command, std::string& reply) {
        return EncoderMayGoOn(worker) && Query(command, 255, kCyclicTimeoutMs, reply) == 0;
    };
    // Posts message with the first three integers of the reply, one per channel.
    const auto postInts = [&](const char* command, UINT message) {
        std::string reply;
        if (!ask(command, reply)) return;
        int values[3] = {};
        const int count = ScanIntegers(reply, 3, values);
        for (int channel = 0; channel < count; ++channel) PostToEncoderPage(message, channel, values[channel]);
    };
    // Controller type 1 skips amplitude, samples, reference and NAS status here; error letters and
    // hardware counters are still read.
    const bool full = ControllerState.ControllerType != 1;
    if (full) {
        std::string reply;
        // Without the amplitude reply the whole cycle ends, and cyclicReads does not advance.
        if (!ask("?encamp\r", reply)) {
            if (EncoderMayGoOn(worker)) Link.load()->DiscardReplies();
            return;
        }
        int amplitude[3] = {};
        const int count = ScanIntegers(reply, 3, amplitude);
        for (int channel = 0; channel < count; ++channel)
            PostToEncoderPage(UM_ENC_AMPLITUDE, channel, amplitude[channel]);
        ReadSignalSamples(worker);
    }
    // Fast display stops after amplitude and samples, which keeps the cycle short. The page sets
    // all fast boxes alike, so the first speaks for all. The counter stands still meanwhile.
    if (!EncoderMayGoOn(worker) || PageBoxChecked(kEncoderChannelIds[0].fastOscBox)) return;

    std::string reply;
    if (ask("?encerr\r", reply)) {
        char error[3] = {};
        // sscanf returns EOF, a negative number, for an empty reply; max turns it into no letters.
        // The blanks in the format skip any white space between letters.
        const int count = std::max(0, std::sscanf(reply.c_str(), "%c %c %c", &error[0], &error[1], &error[2]));
        for (int channel = 0; channel < count; ++channel)
            PostToEncoderPage(UM_ENC_ERROR, channel, static_cast<unsigned char>(error[channel]));
    }
    postInts("?hwcount\r", UM_ENC_HW_COUNT);
    if (full) {
        postInts(ControllerState.FirmwareVersion > kRefStatusLFirmware ? "?encrefstatusl\r" : "?encrefstatus\r",
                 UM_ENC_REF_STATUS);
        postInts("?encnasstatus\r", UM_ENC_NAS_STATUS);
    }
    // Offsets come at counts 0, 8, 16, the gains at 1, 257, 513, so the two slow queries do not
    // fall into the same cycle.
    if (cyclicReads % 8 == 0) ReadSignalOffsets(worker);
    if ((cyclicReads & 0xFF) == 1) ReadSignalAmplitude(worker);
    ++cyclicReads;
}

// Sends bursts of sample queries, keeps the smallest and largest of each value over all rounds,
// and posts the spread per channel. Any early return leaves without a result.
void ReadOscillationData(CFenloThread& worker, WPARAM, LPARAM) {
    if (ControllerState.ControllerType == 1) return;
    CControllerLink* link = Link.load();
    int minimum[kNoiseValues];
    int maximum[kNoiseValues];
    // The limits start reversed, so the first sample within +-100000 sets both of them.
    std::fill(std::begin(minimum), std::end(minimum), 100000);
    std::fill(std::begin(maximum), std::end(maximum), -100000);
    int expected = 2 * ControllerState.AxisCount;
    int rounds = 0;
    int lastCount = 0;
    const std::int64_t t0 = win32::NowMillis();

    std::string burst;
    // With "?mrt1\r" the burst has 120 bytes and the replies count as 1260; 1380 bytes at ten bits
    // each take about 239583 us. Thus 25 rounds last about 5.99 s, just inside kMaxSamplingMs.
    for (int i = 0; i < kBurstQueries; ++i) burst += SampleQuery();
    // What the line needs for one round (the burst and twenty replies).
    const std::int64_t roundLineUs = static_cast<std::int64_t>((burst.size() + kBurstQueries * kBurstReplyLength) * 10 /
                                                               kLineBitsPerSecond * 1'000'000);

    while (win32::NowMillis() < t0 + kMaxSamplingMs) {
        if (!EncoderMayGoOn(worker) || !AnyNoiseBoxChecked()) return;
        {
            // The UI thread's timers must not talk to the link while twenty replies are due.
            const BusyScope busy;
            if (!link->Exchange(burst, kNoReply, std::chrono::milliseconds(kBurstTimeoutMs)).Ok()) return;
            for (int i = 0; i < kBurstQueries; ++i) {
                if (!EncoderMayGoOn(worker)) return;
                std::string reply;
                int values[kNoiseValues] = {};
                const bool read = Query("", kBurstReplyLength, kCyclicTimeoutMs, reply) == 0;
                const int count = read ? ScanIntegers(reply, 6, values) : 0;
                if (count < 2) return;
                lastCount = count;
                // A reply of another length is left out of the extremes, sets the new expected
                // length and costs a round. One odd reply amid good ones costs two, as the next
                // good one differs again.
                if (count != expected) {
                    expected = count;
                    --rounds;
                    continue;
                }
                for (int v = 0; v < count; ++v) {
                    minimum[v] = std::min(minimum[v], values[v]);
                    maximum[v] = std::max(maximum[v], values[v]);
                }
            }
        }
        ++rounds;
        // On a test's virtual clock the line takes no time; let the round's transfer
        // time pass, so that the limits in time hold as on the line.
        if (win32::IsVirtualTime()) win32::SleepMicros(roundLineUs);
        if (rounds >= kMinRounds) {
            if (win32::NowMillis() >= t0 + kMinSamplingMs) break;
            rounds = 0;
        }
    }

    const int n = rounds < kMinCountedRounds ? 0 : std::min(lastCount, kNoiseValues);
    for (int channel = 0; channel < n / 2; ++channel) {
        // The wider of the two signals counts: a sine between 100 and 112 and a cosine between -5
        // and 4 give max(12, 9) = 12.
        const int noise =
            std::max(maximum[2 * channel] - minimum[2 * channel], maximum[2 * channel + 1] - minimum[2 * channel + 1]);
        if (!EncoderMayGoOn(worker)) return;
        if (channel < kEncoderChannels && PageBoxChecked(kEncoderChannelIds[channel].noiseBox))
            PostToEncoderPage(UM_ENC_OSCILLATION, channel, noise);
    }
}

void ReadEncoderSignals(CFenloThread& worker, WPARAM, LPARAM) {
    const double firmware = ControllerState.FirmwareVersion;
    // The mask accepts a type with either of two bits set, 0x1000 or 0x10000.
    if (firmware < kSignalsFirmware || !(ControllerState.ControllerType & 0x11000) || !EncoderMayGoOn(worker)) return;
    CControllerLink* link = Link.load();
    const char kind = firmware >= kVoltageQueryFirmware ? 'v' : 'c';
    struct Read {
        int channel;
        UINT message;
        int encoder;
    };
    constexpr Read kOffsets[] = {{36, UM_ENC_COSINE_OFFSET, 0},
                                 {37, UM_ENC_SINE_OFFSET, 0},
                                 {38, UM_ENC_COSINE_OFFSET, 1},
                                 {39, UM_ENC_SINE_OFFSET, 1}};
    constexpr Read kSignals[] = {
        {32, UM_ENC_COSINE, 0}, {33, UM_ENC_SINE, 0}, {34, UM_ENC_COSINE, 1}, {35, UM_ENC_SINE, 1}};
    const auto readAll = [&](const Read(&reads)[4]) {
        for (const Read& r : reads) {
            std::string reply;
            int values[2] = {};
            // Room for two integers lets the scan notice a second one; only a reply with exactly
            // one is accepted.
            if (Query(Format("?anain %c%d\r", kind, r.channel), 63, 200, reply) != 0 || ScanInts(reply, 2, values) != 1)
                return false;
            PostToEncoderPage(r.message, r.encoder, values[0]);
        }
        return true;
    };
    // The offsets go first so that the page has them when the samples arrive; if one offset fails,
    // the signals are not asked for.
    if (readAll(kOffsets) && EncoderMayGoOn(worker)) readAll(kSignals);
    link->DiscardReplies();
}
