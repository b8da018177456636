#include "engine/assets/Resources.h"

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
    // The worker goes first, so nothing it was doing can finish into a request being cancelled.
    worker_.reset();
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
    root_ = error ? std::move(root) : std::move(absolute);
    files_.clear();
    aliases_.clear();
    // Later loads of a path must not join a read from the old root.
    pendingByKey_.clear();
    ++generation_;
}

void Resources::SetReader(ResourceReader reader) {
    if (!reader) reader = ReadResourceFile;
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
    registered_.insert_or_assign(std::move(*key), std::move(entry));
}

bool Resources::Unregister(std::string_view path) {
    std::optional<std::string> key = Normalize(path);
    return key && registered_.erase(*key) > 0;
}

void Resources::AddFileLoader(std::initializer_list<std::string_view> extensions,
                              std::shared_ptr<const FileLoader> loader) {
    for (std::string_view extension : extensions) {
        std::string normalized = ExtensionFromName(extension);
        if (normalized.empty()) {
            Log::Warning("File loader extension " + Quoted(extension) + " ignored: it is not an extension");
            continue;
        }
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

const ResourceEntry* Resources::FindInMemory(const std::string& key) {
    if (auto it = registered_.find(key); it != registered_.end()) {
        ResourceEntry& entry = it->second;
        if (entry.make) {
            entry.asset = entry.make();
            entry.make = nullptr;
        }
        return &entry;
    }
    auto alias = aliases_.find(key);
    auto file = files_.find(alias != aliases_.end() ? alias->second : key);
    return file != files_.end() ? &file->second : nullptr;
}

std::vector<FileJob::Candidate> Resources::CandidatesFor(const std::string& key) const {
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
    if (generation != generation_) return std::move(result.entry);
    // A file read twice (asked for under two names, or synchronously while a read was in flight) keeps
    // the asset it got first, so everyone holding it shares one.
    auto file = files_.try_emplace(result.key, std::move(*result.entry)).first;
    if (key != result.key) aliases_.insert_or_assign(key, result.key);
    return file->second;
}

std::shared_ptr<const void> Resources::Typed(const ResourceEntry& entry, const std::string& key,
                                             std::type_index wanted) const {
    if (entry.type == wanted) return entry.asset;
    Log::Warning("Resource " + Quoted(key) + " is a " + ResourceEntry::NameOf(entry.type) + ", not a " +
                 ResourceEntry::NameOf(wanted));
    return nullptr;
}

std::shared_ptr<const void> Resources::LoadErased(std::string_view path, std::type_index type) {
    std::optional<std::string> key = Normalize(path);
    if (!key) return nullptr;
    if (const ResourceEntry* found = FindInMemory(*key)) return Typed(*found, *key, type);
    FileJob job{0, CandidatesFor(*key), reader_};
    FileJob::Result result = job.Run(std::stop_token());
    std::optional<ResourceEntry> entry = Store(*key, result, generation_);
    return entry ? Typed(*entry, *key, type) : nullptr;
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

void Resources::StartAsync(std::string_view path, const std::shared_ptr<ResourceRequestBase>& request) {
    std::optional<std::string> key = Normalize(path);
    if (!key) {
        request->Complete(nullptr);
        return;
    }
    if (const ResourceEntry* found = FindInMemory(*key)) {
        request->Complete(Typed(*found, *key, request->assetType()));
        return;
    }
    if (auto joined = pendingByKey_.find(*key); joined != pendingByKey_.end()) {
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
        if (auto byKey = pendingByKey_.find(load.key);
            byKey != pendingByKey_.end() && byKey->second == result.id)
            pendingByKey_.erase(byKey);
        std::optional<ResourceEntry> entry = Store(load.key, result, load.generation);
        for (const auto& request : load.requests)
            request->Complete(entry ? Typed(*entry, load.key, request->assetType()) : nullptr);
    }
}

ResourceWorker& Resources::Worker() {
    if (!worker_) worker_ = std::make_unique<ResourceWorker>(ResourceWorker::StressFromEnvironment());
    return *worker_;
}

}  // namespace engine
