#include "platform/av/AvLibrary.h"

#include <dlfcn.h>

extern "C" {
#include <libavutil/avutil.h>
}

namespace engine {

namespace {

// The libraries of the major versions these headers describe, so a call never meets a changed layout.
const std::string kAvUtil = "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
const std::string kAvCodec = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
const std::string kAvFormat = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
const std::string kSwScale = "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);

template <class Function>
bool Bind(void* library, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    if (!out && error.empty()) error = std::string("libav has no ") + name;
    return out != nullptr;
}

}  // namespace

std::shared_ptr<const AvLibrary> AvLibrary::Open(std::string& error) {
    std::shared_ptr<AvLibrary> library(new AvLibrary());
    if (!library->Load(error)) return nullptr;
    return library;
}

AvLibrary::~AvLibrary() {
    for (void* handle : handles_)
        dlclose(handle);
}

void* AvLibrary::Library(const char* name, std::string& error) {
    // Never unmapped: codec libraries register exit handlers and threads of their own.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        if (error.empty()) error = dlerror();
        return nullptr;
    }
    handles_.push_back(handle);
    return handle;
}

bool AvLibrary::Load(std::string& error) {
    void* util = Library(kAvUtil.c_str(), error);
    void* codec = Library(kAvCodec.c_str(), error);
    void* format = Library(kAvFormat.c_str(), error);
    void* scale = Library(kSwScale.c_str(), error);
    if (!util || !codec || !format || !scale) return false;
    bool ok = Bind(util, "av_malloc", av_malloc, error) && Bind(util, "av_free", av_free, error) &&
              Bind(util, "av_freep", av_freep, error) && Bind(util, "av_strdup", av_strdup, error) &&
              Bind(util, "av_frame_alloc", av_frame_alloc, error) &&
              Bind(util, "av_frame_free", av_frame_free, error) &&
              Bind(util, "av_frame_unref", av_frame_unref, error);
    ok = ok && Bind(format, "avio_alloc_context", avio_alloc_context, error) &&
         Bind(format, "avio_context_free", avio_context_free, error) &&
         Bind(format, "avformat_alloc_context", avformat_alloc_context, error) &&
         Bind(format, "avformat_open_input", avformat_open_input, error) &&
         Bind(format, "avformat_find_stream_info", avformat_find_stream_info, error) &&
         Bind(format, "avformat_close_input", avformat_close_input, error) &&
         Bind(format, "av_find_best_stream", av_find_best_stream, error) &&
         Bind(format, "av_read_frame", av_read_frame, error);
    ok = ok && Bind(codec, "avcodec_alloc_context3", avcodec_alloc_context3, error) &&
         Bind(codec, "avcodec_free_context", avcodec_free_context, error) &&
         Bind(codec, "avcodec_parameters_to_context", avcodec_parameters_to_context, error) &&
         Bind(codec, "avcodec_open2", avcodec_open2, error) &&
         Bind(codec, "avcodec_send_packet", avcodec_send_packet, error) &&
         Bind(codec, "avcodec_receive_frame", avcodec_receive_frame, error) &&
         Bind(codec, "av_packet_alloc", av_packet_alloc, error) &&
         Bind(codec, "av_packet_free", av_packet_free, error) &&
         Bind(codec, "av_packet_unref", av_packet_unref, error);
    return ok && Bind(scale, "sws_getCachedContext", sws_getCachedContext, error) &&
           Bind(scale, "sws_scale", sws_scale, error) &&
           Bind(scale, "sws_freeContext", sws_freeContext, error);
}

}  // namespace engine
