#pragma once

#include <epoxy/gl.h>

namespace engine {

// Fills the bound GL_ARRAY_BUFFER with vertices written afresh each draw. The old storage is let go
// first: giving new data to storage an earlier draw still reads makes a software rasteriser finish
// everything queued so far before it returns, which stalls the frame at every UI batch.
void StreamArrayBuffer(GLsizeiptr size, const void* data);

}  // namespace engine
