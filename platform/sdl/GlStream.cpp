/*
 * Allocates fresh storage without data, then copies the vertices into its start.
 */
#include "platform/sdl/GlStream.h"

namespace engine {

void StreamArrayBuffer(GLsizeiptr size, const void* data) {
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, size, data);
}

}  // namespace engine
