/*
 * Keeps GPU copies of meshes and textures, made when first asked for and again when the source's
 * revision moves on. Both caches are keyed by raw address with a weak reference beside each entry,
 * so the cache keeps no source alive. MeshFor and TextureFor upload if needed and hand back what a
 * draw needs, Current tells whether they would have work to do, and Sweep frees the entries of
 * dead sources. Whatever creates, fills or deletes GL names, the constructor and destructor
 * included, needs the GL context current.
 */
#include "platform/sdl/GlResources.h"

#include <algorithm>
#include <vector>

#include "platform/sdl/MipChain.h"

namespace engine {

GlResources::GlResources() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    for (auto& [key, gpu] : meshes_)
        Release(gpu);
    for (auto& [key, gpu] : textures_)
        glDeleteTextures(1, &gpu.id);
    glDeleteTextures(1, &white_);
}

// GL ignores the name 0 in deletes, so an entry that never became drawable can be released too.
void GlResources::Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
    gpu = GpuMesh{};
}

// Returns null for a missing or undrawable mesh. The pointer leads into the cache, so it must not
// be held across a Sweep that may erase the entry.
const GlResources::GpuMesh* GlResources::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    GpuMesh& gpu = meshes_[mesh.get()];
    // A new mesh can land at a dead one's address with the same revision number; the expired weak
    // reference tells them apart. A fresh entry has an empty reference and so counts as stale as
    // well.
    bool stale = gpu.source.expired() || gpu.source.lock().get() != mesh.get();
    // A mesh is checked when it is first seen and again only when it changes: the check reads every
    // index, and most meshes never change after they are built.
    if (stale || gpu.revision != mesh->revision()) {
        // Recorded before the validity check, so a broken mesh is remembered as undrawable and not
        // checked again until its revision changes.
        gpu.revision = mesh->revision();
        gpu.source = mesh;
        gpu.drawable = mesh->IsValid() && !mesh->indices.empty();
        if (gpu.drawable) {
            if (gpu.vao == 0) {
                glGenVertexArrays(1, &gpu.vao);
                glGenBuffers(1, &gpu.vertices);
                glGenBuffers(1, &gpu.indices);
            }
            Upload(gpu, *mesh);
            Bound(gpu, *mesh);
            ++uploads_;
        }
    }
    return gpu.drawable ? &gpu : nullptr;
}

// Levels may have different numbers of ranges, so a submesh that exists at level 0 can be absent
// from a coarser one; that yields a default SubMesh instead of reading past the end.
Mesh::SubMesh GlResources::GpuMesh::Range(size_t subMesh, size_t level) const {
    if (level >= levels.size() || subMesh >= levels[level].size()) return {};
    return levels[level][subMesh];
}

// The radius reaches the farthest vertex, not the box corner: with vertices one unit out along
// each axis it is 1, where the corner would give about 1.73.
void GlResources::Bound(GpuMesh& gpu, const Mesh& mesh) {
    gpu.centre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    gpu.radius = 0.0f;
    for (const glm::vec3& p : mesh.positions)
        gpu.radius = std::max(gpu.radius, glm::length(p - gpu.centre));
}

// Reads normals and uvs by position index, so both must be at least as long as the positions.
void GlResources::Upload(GpuMesh& gpu, const Mesh& mesh) {
    std::vector<float> data;
    data.reserve(mesh.vertexCount() * kFloatsPerVertex);
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3& n = mesh.normals[i];
        const glm::vec2& uv = mesh.uvs[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // Every level's indices in one buffer, over the same vertices; the coarser ones are worked out
    // for this upload only and kept nowhere else.
    std::vector<uint32_t> indices = mesh.indices;
    // Drops the ranges of an earlier upload, which would otherwise stay in front of the new ones.
    gpu.levels.assign(1, {});
    for (size_t s = 0; s < mesh.subMeshCount(); ++s)
        gpu.levels[0].push_back(mesh.subMesh(s));
    for (Mesh::Detail& detail : mesh.Details()) {
        // Ranges count from the start of the shared buffer. After 300 base indices, a 90-index
        // detail without submeshes becomes {300, 90}, and the next detail starts at 390.
        const uint32_t offset = uint32_t(indices.size());
        std::vector<Mesh::SubMesh>& ranges = gpu.levels.emplace_back();
        if (detail.subMeshes.empty()) detail.subMeshes.push_back({0, uint32_t(detail.indices.size())});
        for (const Mesh::SubMesh& range : detail.subMeshes)
            ranges.push_back({range.indexStart + offset, range.indexCount});
        indices.insert(indices.end(), detail.indices.begin(), detail.indices.end());
    }
    // The vertex array records this binding, so it must be made while gpu.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    DescribeVertices();
    glBindVertexArray(0);
}

// Needs the vertex array and its vertex buffer bound, since each pointer call captures both.
// Offsets of 0, 12 and 24 bytes must follow the order in which Upload packs position, normal and
// uv.
void GlResources::DescribeVertices() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
}

// The name changes whenever the texture is uploaded again, so ask for it at each use.
GLuint GlResources::TextureFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return white_;
    GpuTexture& gpu = textures_[texture.get()];
    bool stale = gpu.source.expired() || gpu.source.lock().get() != texture.get();
    if (gpu.id == 0 || stale || gpu.revision != texture->revision()) {
        // New pixels go to a new name: overwriting a texture that queued draws still read would make
        // a software rasteriser finish them first. GL frees the old one once nothing reads it.
        if (gpu.id != 0) glDeleteTextures(1, &gpu.id);
        glGenTextures(1, &gpu.id);
        Upload(gpu, *texture);
        gpu.revision = texture->revision();
        gpu.source = texture;
        ++uploads_;
    }
    return gpu.id;
}

// True means MeshFor would upload nothing, which includes null and meshes already found
// undrawable. Looking up with find leaves no empty entry behind.
bool GlResources::Current(const std::shared_ptr<Mesh>& mesh) const {
    if (!mesh) return true;
    const auto it = meshes_.find(mesh.get());
    return it != meshes_.end() && it->second.source.lock() == mesh && it->second.revision == mesh->revision();
}

bool GlResources::Current(const std::shared_ptr<const Texture>& texture) const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return true;
    const auto it = textures_.find(texture.get());
    return it != textures_.end() && it->second.id != 0 && it->second.source.lock() == texture &&
           it->second.revision == texture->revision();
}

void GlResources::Upload(GpuTexture& gpu, const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    // Wrap and filter are read only here, so changing them on the texture shows at its next
    // upload.
    GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (texture.pointFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        // Must run before ForgetPixels, as the chain is built from the full-size pixels.
        UploadMipmaps(texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    // The GPU has the picture now; one that can be painted again need not be kept twice.
    texture.ForgetPixels();
}

// Mipmapped filtering needs every level down to 1x1: an 8x2 texture takes 4x1, 2x1 and 1x1 as
// levels 1 to 3, and a 1x1 texture takes none.
void GlResources::UploadMipmaps(const Texture& texture) {
    MipChain::Level level{texture.width(), texture.height(), {}};
    const uint8_t* pixels = texture.pixels().data();
    for (GLint index = 1; level.width > 1 || level.height > 1; ++index) {
        // From the second pass on, pixels points into level's own buffer. Halve finishes reading
        // it before the assignment replaces it, after which pixels must be pointed at the new one.
        level = MipChain::Halve(pixels, level.width, level.height);
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.rgba.data());
        pixels = level.rgba.data();
    }
}

// Frees only entries whose source has died; a living source keeps its GPU copy however long it
// goes undrawn.
void GlResources::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
