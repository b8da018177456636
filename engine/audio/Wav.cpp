/*
 * Decodes the bytes of a RIFF/WAVE file to 16-bit samples and builds an AudioClip from them.
 * LoadWav walks the chunks, hands the format chunk to ParseFormat and only notes where the data
 * lies, because the two may come in either order. Decode runs after the walk, once the format is
 * known and the data divides into whole frames. Errors leave through a shared Failure object,
 * which stores the reason and yields the empty result.
 */
#include "engine/audio/Wav.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// With this tag the real one sits in the sub-format GUID, and ParseFormat puts that one in its
// place.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 384000;
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kPlainFormatSize = 16;
constexpr std::size_t kExtensibleFormatSize = 40;
// The tail every extensible sub-format GUID shares; its first two bytes carry the plain format tag.
constexpr std::string_view kSubFormatTail{"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14};

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    // Bytes in one frame, 4 for 16-bit stereo. ParseFormat rejects zero channels, so LoadWav can
    // divide by it.
    std::size_t blockAlign = 0;
};

// Little-endian: the bytes 34 12 read as 0x1234. The casts to uint8_t keep a byte of 0x80 or more
// from being sign-extended where char is signed. The index is not checked, so the caller must make
// sure that at + 1 lies inside the view.
std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return std::uint32_t(U16(bytes, at)) | std::uint32_t(U16(bytes, at + 2)) << 16;
}

// A chunk id from a hostile file may hold anything; keep the message readable.
std::string Printable(std::string_view id) {
    std::string out;
    for (const char c : id) {
        const auto byte = std::uint8_t(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            // An escape is four characters and a terminator, so it fits.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out;
}

// Returning nullopt_t lets `return fail(...)` serve functions with different optional types. The
// error pointer may be null, and then the reason is dropped; on success the string is left as it
// was.
class Failure {
  public:
    explicit Failure(std::string* error) : error_(error) {}
    std::nullopt_t operator()(const std::string& why) const {
        if (error_) *error_ = why;
        return std::nullopt;
    }

  private:
    std::string* error_;
};

std::optional<Format> ParseFormat(std::string_view chunk, const Failure& fail) {
    if (chunk.size() < kPlainFormatSize) return fail("fmt chunk shorter than 16 bytes");
    Format format;
    format.tag = U16(chunk, 0);
    const std::uint16_t channels = U16(chunk, 2);
    const std::uint32_t sampleRate = U32(chunk, 4);
    const std::uint32_t byteRate = U32(chunk, 8);
    const std::uint16_t blockAlign = U16(chunk, 12);
    const std::uint16_t bits = U16(chunk, 14);

    if (format.tag == kFormatExtensible) {
        if (chunk.size() < kExtensibleFormatSize) return fail("extensible fmt chunk shorter than 40 bytes");
        // The extension must hold at least 40 - 16 - 2 = 22 bytes, the 2 being its own size field.
        if (U16(chunk, 16) < kExtensibleFormatSize - kPlainFormatSize - 2)
            return fail("extensible fmt chunk with a short extension");
        const std::uint16_t validBits = U16(chunk, 18);
        if (validBits != 0 && validBits != bits) return fail("packed samples are not supported");
        if (chunk.substr(26, kSubFormatTail.size()) != kSubFormatTail) return fail("unknown sub-format");
        // From here on an extensible header passes through the same checks as a plain one.
        format.tag = U16(chunk, 24);
    }

    if (channels == 0) return fail("no channels");
    if (channels > AudioClip::kMaxChannels) return fail("too many channels");
    if (sampleRate == 0 || sampleRate > kMaxSampleRate) return fail("sample rate out of range");
    const bool pcm16 = format.tag == kFormatPcm && bits == 16;
    const bool float32 = format.tag == kFormatFloat && bits == 32;
    if (!pcm16 && !float32) return fail("unsupported sample format (16-bit PCM and 32-bit float only)");
    // For 16-bit stereo this is 2 * 16 / 8 = 4, and at 44100 Hz the byte rate must then be 176400.
    if (blockAlign != std::size_t(channels) * bits / 8) return fail("block align does not match the format");
    if (byteRate != std::uint64_t(sampleRate) * blockAlign)
        return fail("byte rate does not match the format");

    format.channels = channels;
    format.sampleRate = int(sampleRate);
    format.bits = bits;
    format.blockAlign = blockAlign;
    return format;
}

// 16-bit samples keep their bit pattern, so 0xFFFF becomes -1; floats are converted by ToPcm.
std::vector<std::int16_t> Decode(const Format& format, std::string_view data) {
    const std::size_t bytesPerSample = std::size_t(format.bits) / 8;
    std::vector<std::int16_t> samples(data.size() / bytesPerSample);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t at = i * bytesPerSample;
        if (format.tag == kFormatPcm)
            samples[i] = std::int16_t(U16(data, at));
        else
            samples[i] = AudioClip::ToPcm(std::bit_cast<float>(U32(data, at)));
    }
    return samples;
}

}  // namespace

std::optional<AudioClip> LoadWav(std::string_view bytes, std::string name, std::string* error) {
    const Failure fail(error);
    if (bytes.size() < kRiffHeader) return fail("shorter than a RIFF header");
    if (bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return fail("not a RIFF/WAVE file");
    const std::uint32_t riffSize = U32(bytes, 4);
    // The size counts what follows the first 8 bytes, so it includes the 4 of "WAVE". A size of 36
    // puts the end at byte 44. The header length check above keeps the subtraction from wrapping.
    if (riffSize < 4 || riffSize > bytes.size() - kChunkHeader)
        return fail("RIFF size does not fit the file");

    // Anything after the RIFF chunk is not part of the sound and is ignored.
    const std::size_t end = kChunkHeader + riffSize;
    std::optional<Format> format;
    std::optional<std::string_view> data;
    for (std::size_t pos = kRiffHeader; pos < end;) {
        if (end - pos < kChunkHeader) return fail("chunk header cut short");
        const std::string_view id = bytes.substr(pos, 4);
        const std::uint32_t size = U32(bytes, pos + 4);
        pos += kChunkHeader;
        // Compared with the room left, because pos + size could wrap where size_t has 32 bits.
        if (size > end - pos) return fail("chunk '" + Printable(id) + "' runs past the end");
        const std::string_view body = bytes.substr(pos, size);
        if (id == "fmt ") {
            if (format) return fail("two fmt chunks");
            format = ParseFormat(body, fail);
            // ParseFormat has already stored the reason.
            if (!format) return std::nullopt;
        } else if (id == "data") {
            if (data) return fail("two data chunks");
            data = body;
        }
        pos += size;
        // Odd-sized chunks are followed by a pad byte; some writers leave out the one at the very end.
        if (size % 2 == 1 && pos < end) ++pos;
    }

    if (!format) return fail("no fmt chunk");
    if (!data) return fail("no data chunk");
    if (data->size() % format->blockAlign != 0) return fail("data is not a whole number of frames");
    return AudioClip::FromPcm(std::move(name), format->sampleRate, format->channels, Decode(*format, *data));
}

}  // namespace engine
