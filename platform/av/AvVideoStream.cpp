/*
 * Decodes a video held in memory on a thread of its own and hands out RGBA pictures by playback
 * time. Run calls Decode, which opens a Decoding, converts each frame and passes it to Queue;
 * Queue blocks once kFramesAhead pictures are waiting. FrameAt removes the pictures that are due
 * and wakes the decoder through room_. The libav objects stay on the decoding thread, while the
 * picture queue and the end flags are shared under mutex_.
 */
#include "platform/av/AvVideoStream.h"

#include <algorithm>
#include <cstring>

#include "platform/av/AvLibrary.h"

namespace engine {

namespace {

constexpr int kIoBufferBytes = 32 * 1024;
// Past this a picture is refused before it is decoded: a small file can claim a huge size, and the
// decoder would allocate for it before anything scales it down.
constexpr int kMaxSourceSide = 4096;
// Names as libavformat's demuxers carry them; a file that only another demuxer recognises fails to
// open.
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";

int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

// The file as libavformat reads it: from memory, with seeking, and nothing else within reach.
struct MemoryFile {
    // Borrowed: the stream's shared file_ keeps the bytes alive while its thread decodes.
    const std::string* bytes;
    int64_t at = 0;

    // A 100000-byte file read in order through a 32768-byte buffer gives three full reads, then
    // 1696 bytes, then AVERROR_EOF, which is how libavformat expects the end to be told.
    static int Read(void* opaque, uint8_t* buffer, int size) {
        auto& file = *static_cast<MemoryFile*>(opaque);
        const int64_t left = static_cast<int64_t>(file.bytes->size()) - file.at;
        if (left <= 0) return AVERROR_EOF;
        const int n = static_cast<int>(std::min<int64_t>(left, size));
        std::memcpy(buffer, file.bytes->data() + file.at, static_cast<std::size_t>(n));
        file.at += n;
        return n;
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto& file = *static_cast<MemoryFile*>(opaque);
        const auto size = static_cast<int64_t>(file.bytes->size());
        // AVSEEK_SIZE asks for the length and must not move the position. AVSEEK_FORCE is a flag
        // that may be added to `whence`, so it is masked off below.
        if (whence == AVSEEK_SIZE) return size;
        const int64_t base = (whence & ~AVSEEK_FORCE) == SEEK_CUR   ? file.at
                             : (whence & ~AVSEEK_FORCE) == SEEK_END ? size
                                                                    : 0;
        const int64_t target = base + offset;
        // Landing exactly on the end is allowed, and the next Read reports the end of file. A
        // refused seek leaves the position as it was.
        if (target < 0 || target > size) return -1;
        file.at = target;
        return target;
    }
};

// Each deleter frees through the library that made the object.
struct IoDeleter {
    const AvLibrary* av;
    void operator()(AVIOContext* io) const {
        if (!io) return;
        // avio_context_free does not free the buffer, and libavformat may have replaced the one
        // first given, so the current pointer is read from the context.
        av->av_freep(&io->buffer);
        av->avio_context_free(&io);
    }
};
struct FormatDeleter {
    const AvLibrary* av;
    void operator()(AVFormatContext* format) const { av->avformat_close_input(&format); }
};
struct CodecDeleter {
    const AvLibrary* av;
    void operator()(AVCodecContext* codec) const { av->avcodec_free_context(&codec); }
};
struct FrameDeleter {
    const AvLibrary* av;
    void operator()(AVFrame* frame) const { av->av_frame_free(&frame); }
};
struct PacketDeleter {
    const AvLibrary* av;
    void operator()(AVPacket* packet) const { av->av_packet_free(&packet); }
};
struct ScaleDeleter {
    const AvLibrary* av;
    void operator()(SwsContext* scale) const { av->sws_freeContext(scale); }
};

// The largest size within the limits with the picture's own shape, in whole even pixels.
std::pair<int, int> Fit(int width, int height, const VideoDecoder::Limits& limits) {
    // The 1.0 keeps small pictures from being enlarged. 1920x1080 within 960x960 scales by 0.5 to
    // 960x540; clearing the low bit turns a width of 853 into 852, and the floor of 2 keeps a very
    // thin picture from vanishing.
    const double scale = std::min(
        {1.0, static_cast<double>(limits.maxWidth) / width, static_cast<double>(limits.maxHeight) / height});
    return {std::max(2, static_cast<int>(width * scale) & ~1),
            std::max(2, static_cast<int>(height * scale) & ~1)};
}

}  // namespace

// Everything libav holds for one file, opened in order and freed in reverse.
class AvVideoStream::Decoding {
  public:
    Decoding(const AvLibrary& av, const std::string& bytes)
        : av_(av),
          file_{&bytes},
          io_(nullptr, {&av}),
          format_(nullptr, {&av}),
          codec_(nullptr, {&av}),
          scale_(nullptr, {&av}) {}

    bool Open() {
        auto* buffer = static_cast<unsigned char*>(av_.av_malloc(kIoBufferBytes));
        if (!buffer) return false;
        io_.reset(av_.avio_alloc_context(buffer, kIoBufferBytes, 0, &file_, &MemoryFile::Read, nullptr,
                                         &MemoryFile::Seek));
        // Until the context exists the buffer has no other owner, so it is freed by hand here;
        // afterwards IoDeleter takes care of it.
        if (!io_) {
            av_.av_free(buffer);
            return false;
        }
        AVFormatContext* format = av_.avformat_alloc_context();
        if (!format) return false;
        // The reader is attached before opening, and the custom flag tells libavformat that
        // closing the input must leave it to io_.
        format->pb = io_.get();
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Only the containers trailers come in, and never a second file: a playlist or a reference
        // inside a downloaded file must not make the demuxer open local files or other addresses.
        format->format_whitelist = av_.av_strdup(kContainers);
        format->io_open = &RefuseNestedOpen;
        if (av_.avformat_open_input(&format, nullptr, nullptr, nullptr) < 0)
            return false;  // frees on failure
        // Ownership passes only now: a failed avformat_open_input has already freed the context,
        // and holding it earlier would free it twice.
        format_.reset(format);
        if (av_.avformat_find_stream_info(format, nullptr) < 0) return false;
        const AVCodec* codec = nullptr;
        stream_ = av_.av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (stream_ < 0 || !codec) return false;
        codec_.reset(av_.avcodec_alloc_context3(codec));
        if (!codec_ ||
            av_.avcodec_parameters_to_context(codec_.get(), format->streams[stream_]->codecpar) < 0)
            return false;
        // Keeps the decoding on the stream's own thread, without codec workers beside it.
        codec_->thread_count = 1;
        return av_.avcodec_open2(codec_.get(), codec, nullptr) == 0 && codec_->width > 0 &&
               codec_->height > 0 && codec_->width <= kMaxSourceSide && codec_->height <= kMaxSourceSide;
    }

    // Calls `take` with each decoded frame until the file ends, `take` says stop, or decoding fails.
    template <class Take>
    bool Each(Take&& take) {
        const std::unique_ptr<AVPacket, PacketDeleter> packet(av_.av_packet_alloc(), {&av_});
        const std::unique_ptr<AVFrame, FrameDeleter> frame(av_.av_frame_alloc(), {&av_});
        if (!packet || !frame) return false;
        bool going = true;
        // A negative result means the end or a read error, and both just end the loop. False comes
        // back only when the packet or frame cannot be allocated; whether any picture came out is
        // for the caller to track.
        while (going && av_.av_read_frame(format_.get(), packet.get()) >= 0) {
            if (packet->stream_index == stream_ && av_.avcodec_send_packet(codec_.get(), packet.get()) >= 0)
                going = Drain(frame.get(), take);
            // The one packet is reused, so its data is released each round, also for packets of
            // other streams.
            av_.av_packet_unref(packet.get());
        }
        // The null packet puts the decoder in draining mode, which yields the frames it still
        // holds back for reordering. It is skipped once `take` has said stop.
        if (going && av_.avcodec_send_packet(codec_.get(), nullptr) >= 0) Drain(frame.get(), take);
        return true;
    }

    std::optional<VideoFrame> Convert(const AVFrame& frame, const VideoDecoder::Limits& limits) {
        // A stream may change size midway; the new size is held to the same bound.
        if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxSourceSide ||
            frame.height > kMaxSourceSide)
            return std::nullopt;
        const auto [width, height] = Fit(frame.width, frame.height, limits);
        // sws_getCachedContext either returns the old context or frees it and makes another, so
        // the pointer gives up ownership first to avoid a double free.
        scale_.reset(av_.sws_getCachedContext(scale_.release(), frame.width, frame.height,
                                              static_cast<AVPixelFormat>(frame.format), width, height,
                                              AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scale_) return std::nullopt;
        VideoFrame out;
        out.width = width;
        out.height = height;
        // Rows are packed without padding: 960x540 takes 3840 bytes a row and 2073600 in all. The
        // cast comes first so that the product is computed in size_t.
        out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
        uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        if (av_.sws_scale(scale_.get(), frame.data, frame.linesize, 0, frame.height, planes, strides) !=
            height)
            return std::nullopt;
        const AVRational base = format_->streams[stream_]->time_base;
        // Timestamps count in units of the stream's time base: 180000 at 1/90000 is 2.0 seconds. A
        // frame without one, or with a negative one, is placed at 0.
        const int64_t pts = frame.best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame.best_effort_timestamp;
        out.time = std::max(0.0, static_cast<double>(pts) * av_q2d(base));
        return out;
    }

  private:
    template <class Take>
    bool Drain(AVFrame* frame, Take& take) {
        // One packet may yield no frame or several. The loop ends when the decoder wants more
        // input, is fully drained or fails; false is returned only when `take` stops.
        while (av_.avcodec_receive_frame(codec_.get(), frame) >= 0) {
            const bool going = take(*frame);
            // The frame's buffers are released right after the call, so `take` must copy what it
            // keeps, as Convert does by scaling into its own pixels.
            av_.av_frame_unref(frame);
            if (!going) return false;
        }
        return true;
    }

    // The order of these members matters. Destruction runs from the bottom up, so the format
    // closes while io_ and file_ still exist. libavformat also holds the address of file_, so this
    // object must stay where it was built.
    const AvLibrary& av_;
    MemoryFile file_;
    std::unique_ptr<AVIOContext, IoDeleter> io_;
    std::unique_ptr<AVFormatContext, FormatDeleter> format_;
    std::unique_ptr<AVCodecContext, CodecDeleter> codec_;
    std::unique_ptr<SwsContext, ScaleDeleter> scale_;
    int stream_ = -1;
};

// The thread starts running at once, and members are initialised in the order of their
// declaration, not of this list. thread_ therefore has to be declared after everything Run
// touches.
AvVideoStream::AvVideoStream(std::shared_ptr<const AvLibrary> library,
                             std::shared_ptr<const std::string> file, VideoDecoder::Limits limits)
    : library_(std::move(library)),
      file_(std::move(file)),
      limits_(limits),
      thread_([this](std::stop_token stop) { Run(stop); }) {}

// The stop request ends the wait in Queue, which then refuses its frame and so ends the decoding;
// the thread is joined when thread_ is destroyed.
AvVideoStream::~AvVideoStream() {
    thread_.request_stop();
    room_.notify_all();
}

std::optional<VideoFrame> AvVideoStream::FrameAt(double seconds) {
    std::optional<VideoFrame> due;
    {
        const std::lock_guard lock(mutex_);
        // Late pictures are dropped in favour of the newest one due: with 0.00, 0.04, 0.08 and
        // 0.12 waiting, a call at 0.1 returns 0.08 and leaves 0.12. An empty result means nothing
        // new is due. The queue is taken to be in time order.
        while (!frames_.empty() && frames_.front().time <= seconds) {
            due = std::move(frames_.front());
            frames_.pop_front();
        }
    }
    // Done after the lock is released, so the woken decoder can take the mutex at once.
    if (due) room_.notify_all();
    return due;
}

VideoStream::State AvVideoStream::state() const {
    const std::lock_guard lock(mutex_);
    if (failed_) return State::Failed;
    // Pictures still queued after the decoder has finished keep the state at Decoding, so the last
    // ones are not cut off.
    return decoderDone_ && frames_.empty() ? State::Ended : State::Decoding;
}

bool AvVideoStream::Queue(VideoFrame frame, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, stop, [this] { return frames_.size() < kFramesAhead; });
    // The wait can also return because of the stop request, and a stop counts even when there is
    // room.
    if (stop.stop_requested()) return false;
    frames_.push_back(std::move(frame));
    return true;
}

void AvVideoStream::Run(std::stop_token stop) {
    bool any = false;
    const bool opened = library_ && Decode(*library_, stop, any);
    // Both flags change under one lock, so state() cannot see a finished decoder before its
    // failure is recorded. A file that breaks after its first picture ends normally; one that
    // gives none has failed.
    const std::lock_guard lock(mutex_);
    decoderDone_ = true;
    failed_ = !opened || !any;
}

bool AvVideoStream::Decode(const AvLibrary& av, std::stop_token stop, bool& any) {
    Decoding decoding(av, *file_);
    return decoding.Open() && decoding.Each([&](const AVFrame& frame) {
        std::optional<VideoFrame> converted = decoding.Convert(frame, limits_);
        // A failed conversion or a picture past maxSeconds ends the video there; one exactly at
        // the limit is kept.
        if (!converted || converted->time > limits_.maxSeconds) return false;
        // Set before queueing, so a stop during the wait does not make a working file count as
        // failed.
        any = true;
        return Queue(std::move(*converted), stop);
    });
}

}  // namespace engine
