/*
 * Opens four libav libraries at run time and binds the functions the video code calls to member
 * pointers of the same names. Open is all or nothing: Load stops at the first library or function
 * that fails, and the half-filled object is dropped, so a caller that gets an AvLibrary can use
 * every pointer in it.
 */
#include "platform/av/AvLibrary.h"

extern "C" {
#include <libavutil/avutil.h>
}

namespace engine {

namespace {

// The libraries of the major versions these headers describe, so a call never meets a changed layout.
const std::string kAvUtil = "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
// The major version comes from the headers compiled against: a major of 60 asks for
// libavcodec.so.60.
const std::string kAvCodec = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
const std::string kAvFormat = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
const std::string kSwScale = "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);

}  // namespace

std::shared_ptr<const AvLibrary> AvLibrary::Open(std::string& error) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<AvLibrary> library(new AvLibrary());
    if (!library->Load(error)) return nullptr;
    return library;
}

// The returned pointer aims into libraries_ and holds only while that vector does not reallocate;
// Load reserves the room beforehand.
const DynamicLibrary* AvLibrary::Library(const std::string& file, std::string& error) {
    // Never unmapped: codec libraries register exit handlers and threads of their own.
    std::optional<DynamicLibrary> library =
        DynamicLibrary::Open(file, DynamicLibrary::Lifetime::Process, error);
    if (!library) return nullptr;
    return &libraries_.emplace_back(std::move(*library));
}

bool AvLibrary::Load(std::string& error) {
    libraries_.reserve(4);  // so the pointers below stay valid
    const DynamicLibrary* util = Library(kAvUtil, error);
    // Each step runs only if the one before succeeded, so `error` keeps the first cause and
    // testing `scale` alone covers all four. libavutil comes first because the others depend on
    // it.
    const DynamicLibrary* codec = util ? Library(kAvCodec, error) : nullptr;
    const DynamicLibrary* format = codec ? Library(kAvFormat, error) : nullptr;
    const DynamicLibrary* scale = format ? Library(kSwScale, error) : nullptr;
    if (!scale) return false;
    // Inside the class these bare names mean the member pointers, which hide libav's global
    // functions.
    bool ok = util->Bind("av_malloc", av_malloc, error) && util->Bind("av_free", av_free, error) &&
              util->Bind("av_freep", av_freep, error) && util->Bind("av_strdup", av_strdup, error) &&
              util->Bind("av_frame_alloc", av_frame_alloc, error) &&
              util->Bind("av_frame_free", av_frame_free, error) &&
              util->Bind("av_frame_unref", av_frame_unref, error);
    // The prefix does not tell the library: av_find_best_stream and av_read_frame belong to
    // libavformat, and the av_packet functions below to libavcodec.
    ok = ok && format->Bind("avio_alloc_context", avio_alloc_context, error) &&
         format->Bind("avio_context_free", avio_context_free, error) &&
         format->Bind("avformat_alloc_context", avformat_alloc_context, error) &&
         format->Bind("avformat_open_input", avformat_open_input, error) &&
         format->Bind("avformat_find_stream_info", avformat_find_stream_info, error) &&
         format->Bind("avformat_close_input", avformat_close_input, error) &&
         format->Bind("av_find_best_stream", av_find_best_stream, error) &&
         format->Bind("av_read_frame", av_read_frame, error);
    ok = ok && codec->Bind("avcodec_alloc_context3", avcodec_alloc_context3, error) &&
         codec->Bind("avcodec_free_context", avcodec_free_context, error) &&
         codec->Bind("avcodec_parameters_to_context", avcodec_parameters_to_context, error) &&
         codec->Bind("avcodec_open2", avcodec_open2, error) &&
         codec->Bind("avcodec_send_packet", avcodec_send_packet, error) &&
         codec->Bind("avcodec_receive_frame", avcodec_receive_frame, error) &&
         codec->Bind("av_packet_alloc", av_packet_alloc, error) &&
         codec->Bind("av_packet_free", av_packet_free, error) &&
         codec->Bind("av_packet_unref", av_packet_unref, error);
    return ok && scale->Bind("sws_getCachedContext", sws_getCachedContext, error) &&
           scale->Bind("sws_scale", sws_scale, error) &&
           scale->Bind("sws_freeContext", sws_freeContext, error);
}

}  // namespace engine
