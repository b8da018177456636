#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/FileJob.h"
#include "engine/assets/FileLoader.h"
#include "engine/assets/ResourceEntry.h"
#include "engine/assets/ResourceReader.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/platform/Log.h"
#include "engine/runtime/FrameHook.h"
#include "engine/runtime/World.h"

namespace engine {

class AssetPreparer;
class ResourceWorker;

// Assets by path, for the game's loaders to build on. Three kinds live here:
//   templates registered from code ("Prefabs/UI/Menu"),
//   other in-memory assets of any type registered from code (sprites, clips, materials…),
//   data files under the root folder, turned into assets by the loader registered for their extension
//   (".json", ".txt" and other text formats become TextAssets out of the box).
// A look-up checks them in that order: what code registered under a path wins over a file there.
//
// Paths follow ResourcePath (relative, '/', no ".."); a refused path logs a warning and yields nothing.
// Files: when the last part of the path ends in an extension that has a loader, that file is the only
// one tried. Otherwise each extension with a loader is appended in the order the extensions were first
// registered (.json, .txt, .csv, .xml, .yaml, .yml, .md, .bytes, then any added later) and the first
// file that exists wins, so "Stages/1-1" finds "Stages/1-1.json" before "Stages/1-1.txt". Probed
// extensions are lower case. Loaded files stay cached by path until the root changes; an absent file is
// not remembered, so one that appears later is found.
//
// Types are exact: asking for a type other than the one stored yields nothing and logs a warning, since
// that is a mistake in the asking code. A path that is simply absent yields nothing silently; the
// caller knows best whether that deserves a warning.
//
// Everything here is main-thread only. Asynchronous loads read and parse on a worker thread (started on
// first use) and are delivered on the main thread at a time LoadTiming decides.
class Resources : public FrameHook {
  public:
    // When asynchronous loads are delivered.
    //   FrameLocked (the default): a frame begins by waiting for every read asked before it, and its
    //     Input phase delivers them all. A run on the virtual clock is then the same on any machine,
    //     however slow its disk or busy its cores, which is what a seed promises.
    //   FreeRunning: whatever the worker has finished arrives in the next Input or Update phase and a
    //     frame never waits for the disk. For the real clock, where a stalled frame is a visible hitch.
    enum class LoadTiming { FrameLocked, FreeRunning };
    // How long a lazy asset stays once made: for good, or while anyone outside holds it (the next
    // look-up after that makes it again).
    enum class Lazy { Kept, WhileUsed };

    template <class T>
    using Loader = std::function<std::shared_ptr<const T>(const std::filesystem::path& path,
                                                          std::span<const std::byte> bytes)>;

    // The root defaults to "assets" under the working directory.
    Resources();
    explicit Resources(std::filesystem::path root);
    ~Resources() override;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Forgets the cached files, which came from the old root. Loads in flight still deliver what they
    // read from it, but it is not cached.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }
    void SetLoadTiming(LoadTiming timing) { timing_ = timing; }
    LoadTiming loadTiming() const { return timing_; }
    // Replaces how file bytes are fetched (an archive, a test's gate); an empty one restores reading
    // from disk. Loads already queued keep the reader they started with.
    void SetReader(ResourceReader reader);

    // Registering replaces what was under the path and never runs a callback.
    void RegisterTemplate(std::string_view path, Template factory);
    template <class T>
    void Register(std::string_view path, std::shared_ptr<const T> asset);
    // As Register, but the asset is made on the first look-up of the path, inside that call, so an
    // asynchronous load of it is done before it returns as for any asset in memory.
    template <class T>
    void RegisterLazy(std::string_view path, std::function<std::shared_ptr<const T>()> make,
                      Lazy hold = Lazy::Kept);
    // The lazy assets the template at `path` looks up when it is built, for Prepare.
    void RegisterNeeds(std::string_view path, std::vector<std::string> needs);
    // Starts making the lazy asset at `path` (and the needs registered for it) on a thread of its own,
    // ahead of its look-up. The look-up stays where it was and takes the asset there, waiting for the
    // thread if need be, so what it returns and the frame it returns on are the same however far the
    // thread got. Replaces the previous call: what that one readied and nobody has looked up is let
    // go. A maker asked for here runs off the main thread and must touch nothing shared; an asset
    // already made and held is left alone.
    void Prepare(std::string_view path);
    // Paths Prepare has readied or is making that no look-up has taken yet.
    bool Preparing(std::string_view path) const;
    // Removes what code registered under the path; a file there becomes visible again.
    bool Unregister(std::string_view path);

    // Makes files with these extensions ("wav" or ".wav", any case) load as T. Replaces an earlier loader
    // of the same extension; new extensions are probed after the ones already known.
    template <class T>
    void RegisterFileLoader(std::initializer_list<std::string_view> extensions, Loader<T> loader);

    // Synchronous: reads and parses on the calling thread when the file is not cached yet.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path);
    std::optional<Template> LoadTemplate(std::string_view path);

    // Asynchronous. A request for an asset already in memory (registered, or a file already cached), for
    // a refused path, or for a path with no file to try is done before this returns, and `onDone` has run
    // inside the call. Otherwise it is pending until delivered, and loads of the same path in flight
    // share one read.
    template <class T>
    std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path,
                                                  typename ResourceRequest<T>::Callback onDone = {});
    std::shared_ptr<ResourceRequest<Template>> LoadTemplateAsync(
        std::string_view path, ResourceRequest<Template>::Callback onDone = {});

    // Requests not yet delivered.
    std::size_t pendingCount() const;
    // Blocks until the worker has finished every read asked of it. The results are still delivered in
    // the next frame phase, as always; this only takes the worker's timing out of the picture (a boot
    // screen that must have everything). Frame-locked timing does this at the start of every frame.
    void WaitForReads();

    void OnPhase(FramePhase phase) override;

  private:
    struct PendingLoad {
        std::string key;
        uint64_t generation = 0;
        std::vector<std::shared_ptr<ResourceRequestBase>> requests;
    };

    void RegisterDefaultLoaders();
    void AddEntry(std::string_view path, ResourceEntry entry);
    void AddFileLoader(std::initializer_list<std::string_view> extensions,
                       std::shared_ptr<const FileLoader> loader);
    std::optional<std::string> Normalize(std::string_view path) const;
    struct Found {
        std::type_index type;
        std::shared_ptr<const void> asset;
    };
    std::optional<Found> FindInMemory(const std::string& key);
    std::shared_ptr<const void> Make(const std::string& key, const ResourceEntry& entry);
    std::vector<FileJob::Candidate> CandidatesFor(const std::string& key) const;
    std::optional<ResourceEntry> Store(const std::string& key, FileJob::Result& result, uint64_t generation);
    std::shared_ptr<const void> Typed(std::type_index type, std::shared_ptr<const void> asset,
                                      const std::string& key, std::type_index wanted) const;
    std::shared_ptr<const void> LoadErased(std::string_view path, std::type_index type);
    void StartAsync(std::string_view path, const std::shared_ptr<ResourceRequestBase>& request);
    void DeliverFinished();
    ResourceWorker& Worker();

    std::filesystem::path root_;
    uint64_t generation_ = 0;  // bumped by SetRoot
    std::shared_ptr<const ResourceReader> reader_;
    std::unordered_map<std::string, ResourceEntry> registered_;
    std::unordered_map<std::string, ResourceEntry> files_;  // by the file's path, extension included
    std::unordered_map<std::string, std::string> aliases_;  // path as asked → the file it found
    std::unordered_map<std::string, std::shared_ptr<const FileLoader>> loaders_;  // by extension
    std::vector<std::string> extensionOrder_;
    std::unordered_map<uint64_t, PendingLoad> pending_;  // by job
    std::unordered_map<std::string, uint64_t> pendingByKey_;
    uint64_t nextJobId_ = 1;
    LoadTiming timing_ = LoadTiming::FrameLocked;
    std::unordered_map<std::string, std::vector<std::string>> needs_;  // by template path
    std::unique_ptr<ResourceWorker> worker_;
    std::unique_ptr<AssetPreparer> preparer_;  // from the first Prepare
};

template <class T>
void Resources::Register(std::string_view path, std::shared_ptr<const T> asset) {
    if (!asset) {
        Log::Warning("Resource \"" + std::string(path) + "\" not registered: the asset is null");
        return;
    }
    AddEntry(path, ResourceEntry::Of<T>(std::move(asset)));
}

template <class T>
void Resources::RegisterLazy(std::string_view path, std::function<std::shared_ptr<const T>()> make,
                             Lazy hold) {
    if (!make) {
        Log::Warning("Resource \"" + std::string(path) + "\" not registered: nothing makes it");
        return;
    }
    AddEntry(path, ResourceEntry{typeid(T),
                                 nullptr,
                                 [make = std::move(make)] { return std::shared_ptr<const void>(make()); },
                                 hold == Lazy::WhileUsed,
                                 {}});
}

template <class T>
void Resources::RegisterFileLoader(std::initializer_list<std::string_view> extensions, Loader<T> loader) {
    if (!loader) return;
    auto erased = [loader = std::move(loader)](
                      const std::filesystem::path& path,
                      std::span<const std::byte> bytes) -> std::shared_ptr<const void> {
        return loader(path, bytes);
    };
    AddFileLoader(extensions, std::make_shared<const FileLoader>(FileLoader{typeid(T), std::move(erased)}));
}

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
    return std::static_pointer_cast<const T>(LoadErased(path, typeid(T)));
}

template <class T>
std::shared_ptr<ResourceRequest<T>> Resources::LoadAsync(std::string_view path,
                                                         typename ResourceRequest<T>::Callback onDone) {
    auto request = std::make_shared<ResourceRequest<T>>(ResourceRequestBase::Key(), std::string(path));
    request->OnDone(std::move(onDone));
    StartAsync(path, request);
    return request;
}

}  // namespace engine
