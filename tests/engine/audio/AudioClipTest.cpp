/*
 * Builds WAV files in memory, byte by byte, and checks what AudioClip and LoadWav make of them.
 * The little-endian helpers feed Chunk and Fmt, whose strings Riff wraps into a whole file. The
 * chunk size, the RIFF size, the block align and the byte rate are derived unless a test overrides
 * them, so a case can falsify one field while the others still agree. Accepted layouts are
 * compared by shape and sample values; refused ones must return nothing and give the expected
 * reason in the error text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"

using namespace engine;

namespace {

// Shifts rather than copies memory, so the low byte comes first on any host: 0x1234 gives 34 12.
// The braces build the string from two chars, so a zero byte counts as content and the length is
// always 2.
std::string Le16(std::uint16_t v) {
    return {char(v & 0xff), char(v >> 8)};
}

// Low half first, then high half: 8000 is 0x1F40 and becomes 40 1F 00 00.
std::string Le32(std::uint32_t v) {
    return Le16(std::uint16_t(v & 0xffff)) + Le16(std::uint16_t(v >> 16));
}

// The size field counts the body without its pad byte: "abc" declares 3 but takes 8 + 3 + 1 = 12
// bytes. Passing a size changes only the declared number, never the bytes that follow, which is
// how the overrun cases are made.
std::string Chunk(const std::string& id, const std::string& body, std::optional<std::uint32_t> size = {}) {
    std::string out = id + Le32(size.value_or(std::uint32_t(body.size()))) + body;
    if (body.size() % 2 == 1) out += '\0';
    return out;
}

// The defaults describe a valid 16-bit mono format. A test changes the fields it cares about, and
// the two optional ones follow along unless they are set.
struct Fmt {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::optional<std::uint16_t> blockAlign;
    std::optional<std::uint32_t> byteRate;

    std::string Body() const {
        // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes a frame.
        const std::uint16_t align = blockAlign.value_or(std::uint16_t(channels * bits / 8));
        // The byte rate is taken from the align actually written, overridden or not. A test that
        // sets a wrong align therefore gets a byte rate that agrees with it, and the align is the
        // one field at odds with channels and bits.
        return Le16(tag) + Le16(channels) + Le32(rate) + Le32(byteRate.value_or(rate * align)) + Le16(align) +
               Le16(bits);
    }
    // Gives a 40-byte body: 16 from Body, then 2 + 2 + 4 + 2 + 14. The 22 written after Body is
    // the count of bytes that follow it. The sub-format tag sits at offset 24 and the fixed tail
    // at 26.
    std::string Extensible(std::uint16_t subTag) const {
        // The length is spelled out because the tail begins with zero bytes; without it the string
        // would end at the first one and be empty.
        const std::string tail{"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14};
        return Body() + Le16(22) + Le16(bits) + Le32(0) + Le16(subTag) + tail;
    }
    std::string Chunked() const { return Chunk("fmt ", Body()); }
};

// The RIFF size leaves out its own eight bytes of id and size but counts "WAVE", hence the 4. For
// kMono the chunks take 24 + 16 = 40 bytes, so the field says 44 and the file is 52 bytes long.
std::string Riff(const std::string& chunks, std::optional<std::uint32_t> size = {}) {
    return "RIFF" + Le32(size.value_or(std::uint32_t(4 + chunks.size()))) + "WAVE" + chunks;
}

// The cast wraps negatives to two's complement, so -32768 becomes 0x8000 and is written as 00 80.
std::string Pcm16(const std::vector<std::int16_t>& samples) {
    std::string out;
    for (std::int16_t s : samples)
        out += Le16(std::uint16_t(s));
    return out;
}

// Copies the bit pattern instead of converting the value, so NaN and infinity reach the file as
// they are.
std::string Float32(const std::vector<float>& samples) {
    std::string out;
    for (float s : samples)
        out += Le32(std::bit_cast<std::uint32_t>(s));
    return out;
}

// Must be defined before kMono, which reads it: globals in one source file are initialised in the
// order they are written.
const std::string kMonoData = Chunk("data", Pcm16({0, 16384, -32768, 32767}));
const std::string kMono = Riff(Fmt{}.Chunked() + kMonoData);

struct BadWav {
    const char* what;
    std::string bytes;
    const char* reason;  // part of the error, to show the check that should refuse it is the one that did
};

}  // namespace

TEST(AudioClip, LengthFollowsFramesAndRateAndBadShapesAreRejected) {
    // Twelve values in two channels make 6 frames, and 6 frames at 4 a second last 1.5 s.
    const AudioClip clip("beep", 4, 2, std::vector<float>(12, 0.25f));
    EXPECT_EQ(clip.frames(), 6u);
    EXPECT_DOUBLE_EQ(clip.length(), 1.5);
    EXPECT_FLOAT_EQ(clip.sample(5, 1), 0.25f);
    EXPECT_EQ(clip.sample(6, 0), 0.0f);  // past the end reads silence
    // Channel 2 does not exist here. It must read silence, not run on into the first value of the
    // next frame, which is 0.25.
    EXPECT_EQ(clip.sample(0, 2), 0.0f);

    // Three values cannot be split into two-channel frames. The cases below pass no samples at
    // all, so the channel count or the rate has to be what is refused.
    EXPECT_THROW(AudioClip("odd", 100, 2, std::vector<float>(3)), std::invalid_argument);
    EXPECT_THROW(AudioClip("mute", 100, 0, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("wide", 100, AudioClip::kMaxChannels + 1, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("still", 0, 1, {}), std::invalid_argument);
}

// The expected step is the value times 32768, rounded and held within -32768 to 32767: 0.5 gives
// 16384, and 0.7 / 32768 gives 1. The range has no step for +1.0, so the top reads back slightly
// below it.
TEST(AudioClip, FloatSamplesAreKeptAsTheNearestSixteenBitStep) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const AudioClip clip("steps", 8000, 1,
                         std::vector<float>{0.5f, 1.5f, -2.0f, 0.7f / 32768.0f, -0.25f, nan});
    ASSERT_EQ(clip.pcm().size(), 6u);
    EXPECT_EQ(clip.pcm()[0], 16384);
    EXPECT_FLOAT_EQ(clip.sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip.sample(1, 0), 32767.0f / 32768.0f);  // past full scale: held at the top
    EXPECT_FLOAT_EQ(clip.sample(2, 0), -1.0f);
    EXPECT_EQ(clip.pcm()[3], 1);  // rounded, not cut towards zero
    EXPECT_FLOAT_EQ(clip.sample(4, 0), -0.25f);
    EXPECT_EQ(clip.sample(5, 0), 0.0f);  // not a number is silence
    // Exact comparison is fine here, because a 16-bit step divided by 32768 has an exact float
    // value. The fourth entry comes back as 1 / 32768, not as the 0.7 / 32768 put in.
    EXPECT_EQ(clip.samples(),
              (std::vector<float>{0.5f, 32767.0f / 32768.0f, -1.0f, 1.0f / 32768.0f, -0.25f, 0.0f}));
}

TEST(Wav, ReadsSixteenBitMonoWithFullScaleValues) {
    std::string error;
    const auto clip = LoadWav(kMono, "ping", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "ping");
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_EQ(clip->channels(), 1);
    ASSERT_EQ(clip->frames(), 4u);
    EXPECT_FLOAT_EQ(clip->sample(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(clip->sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->sample(2, 0), -1.0f);
    EXPECT_FLOAT_EQ(clip->sample(3, 0), 32767.0f / 32768.0f);
    EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 8000.0);
}

TEST(Wav, ReadsStereoFloatExtensibleAndToleratedLayouts) {
    struct Case {
        const char* what;
        std::string bytes;
        int channels;
        std::size_t frames;
        // The second channel of the last frame. Reading it goes wrong if frames and channels are
        // mixed up or the data starts at the wrong offset. -16384 / 32768 is -0.5.
        float lastRight;
    };
    const std::string stereo16 = Chunk("data", Pcm16({1, -1, 2, -2, 3, -16384}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Fmt stereo;
    stereo.channels = 2;
    Fmt floats = stereo;
    floats.tag = 3;
    floats.bits = 32;
    Fmt extensible = stereo;
    extensible.tag = 0xFFFE;
    // Two entries are put together by hand. "junk!" is added outside Riff, so the RIFF size does
    // not count it; the one-byte last chunk avoids Chunk, which would have added the pad byte.
    const Case cases[] = {
        {"16-bit stereo", Riff(stereo.Chunked() + stereo16), 2, 3, -0.5f},
        {"float stereo, non-finite read as silence",
         Riff(floats.Chunked() + Chunk("data", Float32({0.25f, -0.75f, nan, inf}))), 2, 2, 0.0f},
        {"extensible 16-bit", Riff(Chunk("fmt ", extensible.Extensible(1)) + stereo16), 2, 3, -0.5f},
        {"fmt with an empty extension", Riff(Chunk("fmt ", stereo.Body() + Le16(0)) + stereo16), 2, 3, -0.5f},
        {"odd-sized chunk padded before data", Riff(stereo.Chunked() + Chunk("LIST", "abc") + stereo16), 2, 3,
         -0.5f},
        {"data before fmt", Riff(stereo16 + stereo.Chunked()), 2, 3, -0.5f},
        {"bytes after the RIFF chunk", Riff(stereo.Chunked() + stereo16) + "junk!", 2, 3, -0.5f},
        {"no frames at all", Riff(stereo.Chunked() + Chunk("data", "")), 2, 0, 0.0f},
        {"odd last chunk without its pad", Riff(stereo.Chunked() + stereo16 + "junk" + Le32(1) + "x"), 2, 3,
         -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto clip = LoadWav(c.bytes, "clip", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frames(), c.frames);
        // With no frames there is no last one, and the unsigned c.frames - 1 would wrap to a huge
        // index.
        if (c.frames > 0) {
            EXPECT_FLOAT_EQ(clip->sample(c.frames - 1, 1), c.lastRight);
        }
    }
    // Refers to the float entry by position, so that entry has to stay second in the table. This
    // checks that the ordinary samples survive beside the silenced ones, and that a name and an
    // error string can be left out.
    const auto floatClip = LoadWav(cases[1].bytes);
    ASSERT_TRUE(floatClip);
    EXPECT_FLOAT_EQ(floatClip->sample(0, 1), -0.75f);
}

TEST(Wav, RefusesMalformedOrUnsupportedFiles) {
    Fmt stereo;
    stereo.channels = 2;
    Fmt zeroChannels;
    zeroChannels.channels = 0;
    // Zero channels would derive an align of 0. Setting it to 2 leaves the channel count as the
    // fault to be found.
    zeroChannels.blockAlign = 2;
    Fmt nineChannels;
    // A frame is now 18 bytes, so the 8 data bytes are not whole frames either. The expected
    // reason is the channel count, which has to be reported in preference.
    nineChannels.channels = 9;
    Fmt zeroRate;
    zeroRate.rate = 0;
    Fmt fastRate;
    fastRate.rate = 1000000;
    Fmt eightBit;
    eightBit.bits = 8;
    Fmt twentyFour;
    twentyFour.bits = 24;
    Fmt shortFloat;
    // The bits stay at 16, which the float tag is not accepted with.
    shortFloat.tag = 3;
    Fmt alaw;
    alaw.tag = 6;
    alaw.bits = 8;
    Fmt badAlign;
    badAlign.blockAlign = 4;
    Fmt badRate;
    badRate.byteRate = 1234;
    Fmt extensible;
    extensible.tag = 0xFFFE;
    std::string unknownSubFormat = extensible.Extensible(1);
    // Offset 30 is the fifth byte of the fixed tail, which starts at 26. The sub-format tag before
    // it is still the accepted 1, so the tail itself must be compared.
    unknownSubFormat[30] = 'X';

    const std::string fmt = Fmt{}.Chunked();
    const std::string fullFile = kMono;
    // Sizes decide many of these. A RIFF size of 3 cannot hold "WAVE"; "dat" is three bytes where
    // a chunk header needs eight; 0xFFFFFFFF would wrap round if an end offset were added up in 32
    // bits. "abc" is 3 bytes against 2-byte frames, and three stereo samples are 6 bytes against
    // 4-byte frames.
    const BadWav cases[] = {
        {"empty", "", "shorter than a RIFF header"},
        {"eleven bytes", kMono.substr(0, 11), "shorter than a RIFF header"},
        {"big-endian RIFX", "RIFX" + kMono.substr(4), "not a RIFF/WAVE"},
        {"AVI, not WAVE", kMono.substr(0, 8) + "AVI " + kMono.substr(12), "not a RIFF/WAVE"},
        {"truncated inside the fmt chunk", kMono.substr(0, 20), "RIFF size does not fit"},
        {"truncated inside data", kMono.substr(0, kMono.size() - 1), "RIFF size does not fit"},
        {"RIFF size too small for WAVE", Riff("", 3), "RIFF size does not fit"},
        {"RIFF size of 4 GiB", Riff(fmt + kMonoData, 0xFFFFFFFF), "RIFF size does not fit"},
        {"chunk header cut short", Riff(fmt + kMonoData + "dat"), "chunk header cut short"},
        {"data size past the end", Riff(fmt + Chunk("data", Pcm16({1, 2}), 400)), "'data' runs past the end"},
        {"chunk size of 4 GiB", Riff(fmt + Chunk("data", Pcm16({1, 2}), 0xFFFFFFFF)), "runs past the end"},
        {"binary chunk id is printed escaped", Riff(fmt + Chunk(std::string("\x01zz\xff", 4), "", 9)),
         "'\\x01zz\\xff' runs past the end"},
        {"fmt of 14 bytes", Riff(Chunk("fmt ", Fmt{}.Body().substr(0, 14)) + kMonoData), "shorter than 16"},
        {"data not whole frames", Riff(fmt + Chunk("data", "abc")), "not a whole number of frames"},
        {"stereo data of one and a half frames", Riff(stereo.Chunked() + Chunk("data", Pcm16({1, 2, 3}))),
         "not a whole number of frames"},
        {"zero channels", Riff(zeroChannels.Chunked() + kMonoData), "no channels"},
        {"nine channels", Riff(nineChannels.Chunked() + kMonoData), "too many channels"},
        {"zero sample rate", Riff(zeroRate.Chunked() + kMonoData), "sample rate out of range"},
        {"absurd sample rate", Riff(fastRate.Chunked() + kMonoData), "sample rate out of range"},
        {"8-bit PCM", Riff(eightBit.Chunked() + kMonoData), "unsupported sample format"},
        {"24-bit PCM", Riff(twentyFour.Chunked() + kMonoData), "unsupported sample format"},
        {"16-bit float", Riff(shortFloat.Chunked() + kMonoData), "unsupported sample format"},
        {"A-law", Riff(alaw.Chunked() + kMonoData), "unsupported sample format"},
        {"block align disagrees", Riff(badAlign.Chunked() + kMonoData), "block align"},
        {"byte rate disagrees", Riff(badRate.Chunked() + kMonoData), "byte rate"},
        {"extensible cut to 18 bytes", Riff(Chunk("fmt ", extensible.Body() + Le16(22)) + kMonoData),
         "extensible fmt chunk shorter than 40"},
        {"extensible with an unknown GUID", Riff(Chunk("fmt ", unknownSubFormat) + kMonoData),
         "unknown sub-format"},
        {"no fmt", Riff(kMonoData), "no fmt chunk"},
        {"no data", Riff(fmt), "no data chunk"},
        {"two fmt chunks", Riff(fmt + fmt + kMonoData), "two fmt chunks"},
        {"two data chunks", Riff(fmt + kMonoData + kMonoData), "two data chunks"},
    };
    for (const BadWav& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(LoadWav(c.bytes, "bad", &error));
        // A refusal alone is not enough: a file turned down by some other check would pass the
        // line above and fail here.
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error was: " << error;
    }
    EXPECT_TRUE(LoadWav(fullFile));  // the base every bad case was cut from is itself fine
}
