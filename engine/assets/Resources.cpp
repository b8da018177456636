/*
 * Answers look-ups by path from registered entries first, then from cached files, and only then
 * from a file job. LoadErased runs that job on the calling thread; StartAsync queues it on the
 * worker, and OnPhase later delivers the result. Both ways go through Store, which caches the
 * file, and Typed, which refuses a mismatched type. SetRoot raises generation_, and a result
 * carrying an older number is handed over without being cached. The maps have no locks, so calls
 * belong on one thread.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetPreparer.h"
#include "engine/assets/ResourcePath.h"
#include "engine/assets/ResourceWorker.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "wav", ".wav" and ".WAV" all name ".wav"; a name with a further dot or a folder in it names nothing,
// since only the part after a file's last dot is ever matched.
std::string ExtensionFromName(std::string_view name) {
    if (name.starts_with('.')) name.remove_prefix(1);
    if (name.empty() || name.find_first_of("./\\") != std::string_view::npos) return "";
    // The "x" in front is needed because a bare ".wav" counts as a name with a leading dot and no
    // extension; "x.WAV" gives ".wav".
    return ResourcePath::Extension("x." + std::string(name));
}
}  // namespace

Resources::Resources() : Resources(std::filesystem::path("assets")) {}

Resources::Resources(std::filesystem::path root)
    : reader_(std::make_shared<const ResourceReader>(ReadResourceFile)) {
    SetRoot(std::move(root));
    RegisterDefaultLoaders();
}

Resources::~Resources() {
    // The workers go first, so nothing they were doing can finish into a request being cancelled.
    preparer_.reset();
    worker_.reset();
    // Cancelling drops the callbacks, but whoever still holds a request sees both isDone() and
    // cancelled() turn true.
    for (auto& [id, load] : pending_)
        for (const auto& request : load.requests)
            request->Cancel();
}

void Resources::RegisterDefaultLoaders() {
    RegisterFileLoader<TextAsset>({".json", ".txt", ".csv", ".xml", ".yaml", ".yml", ".md", ".bytes"},
                                  [](const std::filesystem::path& path, std::span<const std::byte> bytes) {
                                      return std::make_shared<const TextAsset>(path.stem().string(), bytes);
                                  });
}

void Resources::SetRoot(std::filesystem::path root) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(root, error);
    // Made absolute so that a later change of working directory does not move the root. If that
    // fails, the path is kept as given.
    root_ = error ? std::move(root) : std::move(absolute);
    files_.clear();
    aliases_.clear();
    // Later loads of a path must not join a read from the old root.
    pendingByKey_.clear();
    // pending_ is left alone so that loads in flight still finish; the new number is what keeps
    // their results out of files_.
    ++generation_;
}

void Resources::SetReader(ResourceReader reader) {
    if (!reader) reader = ReadResourceFile;
    // Jobs already queued share ownership of the old reader, so replacing it here does not destroy
    // it while the worker uses it.
    reader_ = std::make_shared<const ResourceReader>(std::move(reader));
}

void Resources::RegisterTemplate(std::string_view path, Template factory) {
    if (!factory) {
        Log::Warning("Template " + Quoted(path) + " not registered: it is empty");
        return;
    }
    Register<Template>(path, std::make_shared<const Template>(std::move(factory)));
}

void Resources::AddEntry(std::string_view path, ResourceEntry entry) {
    std::optional<std::string> key = Normalize(path);
    if (!key) return;
    // What was made ahead came from the maker being replaced.
    if (preparer_) preparer_->Drop(*key);
    registered_.insert_or_assign(std::move(*key), std::move(entry));
}

bool Resources::Unregister(std::string_view path) {
    std::optional<std::string> key = Normalize(path);
    if (key && preparer_) preparer_->Drop(*key);
    // A file cached under the same path was only hidden by the registration, so it answers the
    // next look-up without another read.
    return key && registered_.erase(*key) > 0;
}

void Resources::RegisterNeeds(std::string_view path, std::vector<std::string> needs) {
    std::optional<std::string> key = Normalize(path);
    if (!key) return;
    std::vector<std::string> keys;
    // A need whose path is refused is left out with a warning, and the rest are kept.
    for (const std::string& need : needs)
        if (std::optional<std::string> needKey = Normalize(need)) keys.push_back(std::move(*needKey));
    needs_.insert_or_assign(std::move(*key), std::move(keys));
}

void Resources::Prepare(std::string_view path) {
    std::optional<std::string> key = Normalize(path);
    if (!key) return;
    std::vector<std::string> keys{*key};
    // Only direct needs are added; needs registered for one of those are not followed.
    if (auto needs = needs_.find(*key); needs != needs_.end())
        keys.insert(keys.end(), needs->second.begin(), needs->second.end());
    // The pointers lead into registered_, so nothing may be erased from it until the Start loop
    // below has used them.
    std::vector<std::pair<std::string, const ResourceEntry*>> wanted;
    for (const std::string& wantedKey : keys) {
        auto it = registered_.find(wantedKey);
        // No maker means there is nothing to build ahead: the asset was registered whole, or it is
        // a kept lazy one whose maker FindInMemory cleared. One held only while used keeps its
        // maker, so the next line asks whether somebody still holds it.
        if (it == registered_.end() || !it->second.make) continue;
        if (it->second.whileUsed && !it->second.used.expired()) continue;
        wanted.emplace_back(wantedKey, &it->second);
    }
    // An existing preparer must still reach KeepOnly, even with an empty list, because each call
    // replaces the one before. Only when there is none can this stop early.
    if (!preparer_ && wanted.empty()) return;
    if (!preparer_) preparer_ = std::make_unique<AssetPreparer>(ResourceWorker::StressFromEnvironment());
    std::vector<std::string> kept;
    for (const auto& [wantedKey, entry] : wanted)
        kept.push_back(wantedKey);
    preparer_->KeepOnly(kept);
    for (const auto& [wantedKey, entry] : wanted)
        preparer_->Start(wantedKey, entry->make);
}

bool Resources::Preparing(std::string_view path) const {
    std::optional<std::string> key = Normalize(path);
    return key && preparer_ && preparer_->Holds(*key);
}

void Resources::AddFileLoader(std::initializer_list<std::string_view> extensions,
                              std::shared_ptr<const FileLoader> loader) {
    for (std::string_view extension : extensions) {
        std::string normalized = ExtensionFromName(extension);
        if (normalized.empty()) {
            Log::Warning("File loader extension " + Quoted(extension) + " ignored: it is not an extension");
            continue;
        }
        // Replacing a loader keeps the extension's place in the probe order. The check also keeps
        // duplicates out of extensionOrder_, and each name in it has a loader, which the at() in
        // CandidatesFor relies on.
        if (!loaders_.contains(normalized)) extensionOrder_.push_back(normalized);
        loaders_.insert_or_assign(normalized, loader);
    }
}

std::optional<std::string> Resources::Normalize(std::string_view path) const {
    ResourcePath::Result result = ResourcePath::Normalize(path);
    if (!result) {
        Log::Warning("Resource path " + Quoted(path) + " refused: " + result.problem);
        return std::nullopt;
    }
    return std::move(result.key);
}

std::shared_ptr<const void> Resources::Make(const std::string& key, const ResourceEntry& entry) {
    // Take answers with an optional around the pointer, so a prepared null is still an answer and
    // the maker is not run again for it.
    if (preparer_)
        if (std::optional<std::shared_ptr<const void>> prepared = preparer_->Take(key)) return *prepared;
    return entry.make();
}

std::optional<Resources::Found> Resources::FindInMemory(const std::string& key) {
    if (auto it = registered_.find(key); it != registered_.end()) {
        // This reference is used again after the maker has run, so a maker must not unregister or
        // replace its own path.
        ResourceEntry& entry = it->second;
        if (entry.whileUsed) {
            std::shared_ptr<const void> asset = entry.used.lock();
            if (!asset) {
                asset = Make(key, entry);
                // Only a weak pointer is stored. The returned Found carries the owning one, so the
                // asset lives on only if the caller keeps it.
                entry.used = asset;
            }
            return Found{entry.type, std::move(asset)};
        }
        if (entry.make) {
            // The maker is cleared only after Make returns, so one that throws can be tried again
            // at the next look-up. A null result is kept like any other and not retried.
            entry.asset = Make(key, entry);
            entry.make = nullptr;
        }
        return Found{entry.type, entry.asset};
    }
    auto alias = aliases_.find(key);
    // An alias leads from "Stages/1-1" to "Stages/1-1.json" once that file has been found; without
    // one, the key may itself be a file's full path.
    auto file = files_.find(alias != aliases_.end() ? alias->second : key);
    if (file == files_.end()) return std::nullopt;
    return Found{file->second.type, file->second.asset};
}

std::vector<FileJob::Candidate> Resources::CandidatesFor(const std::string& key) const {
    // A dot with no loader behind it is just part of the name: with the default loaders "map.v2"
    // is tried as "map.v2.json", then "map.v2.txt" and so on.
    if (auto it = loaders_.find(ResourcePath::Extension(key)); it != loaders_.end())
        return {{root_ / key, key, it->second}};
    std::vector<FileJob::Candidate> candidates;
    for (const std::string& extension : extensionOrder_) {
        std::string file = key + extension;
        candidates.push_back({root_ / file, file, loaders_.at(extension)});
    }
    return candidates;
}

std::optional<ResourceEntry> Resources::Store(const std::string& key, FileJob::Result& result,
                                              uint64_t generation) {
    if (!result.problem.empty()) Log::Warning("Resource " + Quoted(key) + " not loaded: " + result.problem);
    if (!result.entry) return std::nullopt;
    // The root changed after this load was asked for, so the caller gets the asset but neither
    // files_ nor aliases_ learns of it.
    if (generation != generation_) return std::move(result.entry);
    // A file read twice (asked for under two names, or synchronously while a read was in flight) keeps
    // the asset it got first, so everyone holding it shares one.
    auto file = files_.try_emplace(result.key, std::move(*result.entry)).first;
    if (key != result.key) aliases_.insert_or_assign(key, result.key);
    // A copy of the cached entry, which may be the earlier one rather than what `result` brought.
    return file->second;
}

std::shared_ptr<const void> Resources::Typed(std::type_index type, std::shared_ptr<const void> asset,
                                             const std::string& key, std::type_index wanted) const {
    // Load and OnComplete cast the void pointer back with static_pointer_cast, which checks
    // nothing, so an asset must pass this test before it reaches them.
    if (type == wanted) return asset;
    Log::Warning("Resource " + Quoted(key) + " is a " + ResourceEntry::NameOf(type) + ", not a " +
                 ResourceEntry::NameOf(wanted));
    return nullptr;
}

std::shared_ptr<const void> Resources::LoadErased(std::string_view path, std::type_index type) {
    std::optional<std::string> key = Normalize(path);
    if (!key) return nullptr;
    if (std::optional<Found> found = FindInMemory(*key)) return Typed(found->type, found->asset, *key, type);
    // Id 0 is not used by queued loads, which count from 1, and an empty stop token never asks the
    // read to stop. A read of the same path in flight is not joined; Store settles which asset is
    // kept.
    FileJob job{0, CandidatesFor(*key), reader_};
    FileJob::Result result = job.Run(std::stop_token());
    std::optional<ResourceEntry> entry = Store(*key, result, generation_);
    return entry ? Typed(entry->type, entry->asset, *key, type) : nullptr;
}

std::optional<Template> Resources::LoadTemplate(std::string_view path) {
    std::shared_ptr<const Template> found = Load<Template>(path);
    if (!found) return std::nullopt;
    return *found;
}

std::shared_ptr<ResourceRequest<Template>> Resources::LoadTemplateAsync(
    std::string_view path, ResourceRequest<Template>::Callback onDone) {
    return LoadAsync<Template>(path, std::move(onDone));
}

// LoadAsync registers its callback before calling this, so wherever the request is completed here
// the callback has run by the time LoadAsync returns.
void Resources::StartAsync(std::string_view path, const std::shared_ptr<ResourceRequestBase>& request) {
    std::optional<std::string> key = Normalize(path);
    if (!key) {
        request->Complete(nullptr);
        return;
    }
    if (std::optional<Found> found = FindInMemory(*key)) {
        request->Complete(Typed(found->type, found->asset, *key, request->assetType()));
        return;
    }
    if (auto joined = pendingByKey_.find(*key); joined != pendingByKey_.end()) {
        // An id in pendingByKey_ also has its load in pending_, so at() finds it. The joining
        // request may want another type, since each is checked separately on delivery.
        pending_.at(joined->second).requests.push_back(request);
        return;
    }
    std::vector<FileJob::Candidate> candidates = CandidatesFor(*key);
    if (candidates.empty()) {
        request->Complete(nullptr);
        return;
    }
    uint64_t id = nextJobId_++;
    pending_.emplace(id, PendingLoad{*key, generation_, {request}});
    pendingByKey_.emplace(*key, id);
    Worker().Submit(FileJob{id, std::move(candidates), reader_});
}

// Counts requests, not reads: three requests sharing one read count as three.
std::size_t Resources::pendingCount() const {
    std::size_t count = 0;
    for (const auto& [id, load] : pending_)
        count += load.requests.size();
    return count;
}

void Resources::WaitForReads() {
    if (worker_) worker_->WaitIdle();
}

void Resources::OnPhase(FramePhase phase) {
    if (timing_ == LoadTiming::FreeRunning) {
        if (phase == FramePhase::Input || phase == FramePhase::Update) DeliverFinished();
        return;
    }
    // Loads that delivered callbacks start now are read while this frame runs and wait for the next one.
    if (phase != FramePhase::Input || pending_.empty()) return;
    // Once the worker is idle, each load pending now has its result queued, so the next line
    // delivers them all in this frame.
    WaitForReads();
    DeliverFinished();
}

void Resources::DeliverFinished() {
    if (!worker_ || pending_.empty()) return;
    // Callbacks may start more loads; everything they touch is taken out of the maps first.
    for (FileJob::Result& result : worker_->TakeFinished()) {
        auto it = pending_.find(result.id);
        if (it == pending_.end()) continue;
        PendingLoad load = std::move(it->second);
        pending_.erase(it);
        // After SetRoot the key may already belong to a newer job. If job 3 read "a" from the old
        // root and job 5 is reading it from the new one, finishing 3 must leave the entry that
        // points to 5.
        if (auto byKey = pendingByKey_.find(load.key);
            byKey != pendingByKey_.end() && byKey->second == result.id)
            pendingByKey_.erase(byKey);
        std::optional<ResourceEntry> entry = Store(load.key, result, load.generation);
        // One read can serve requests for different types: those that match get the asset, and the
        // others get null and a warning.
        for (const auto& request : load.requests)
            request->Complete(entry ? Typed(entry->type, entry->asset, load.key, request->assetType())
                                    : nullptr);
    }
}

ResourceWorker& Resources::Worker() {
    // The thread starts with the first queued load, and the environment is read for it only then.
    if (!worker_) worker_ = std::make_unique<ResourceWorker>(ResourceWorker::StressFromEnvironment());
    return *worker_;
}

}  // namespace engine
