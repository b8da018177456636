// The least a program needs for a picture on this machine: SDL, a 540x960 window with an OpenGL ES 3.0
// context asked for as the game asks for it, one cleared frame presented. The benchmarks start it beside
// the game in the same run, so the game's first frame and its memory are judged against what the
// machine itself costs rather than against fixed figures.
//
// Prints "first-frame" once the first frame is presented, then draws a second of frames and prints
// "peak_rss_kib N".

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int kFrames = 60;

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void Draw(SDL_Window* window, int frame) {
    glClearColor(0.1f, 0.2f, 0.4f + 0.005f * float(frame % 60), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

}  // namespace

int main() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "GlesReference: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("GlesReference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "GlesReference: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    Draw(window, 0);
    glFinish();
    std::printf("first-frame\n");
    std::fflush(stdout);
    for (int frame = 1; frame < kFrames; ++frame)
        Draw(window, frame);
    glFinish();
    std::printf("peak_rss_kib %ld\n", PeakResidentKiB());
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
