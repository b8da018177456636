/*
 * Keeps typed preferences in memory and in a JSON file, beside a ".bak" copy of the last good one.
 * Construction loads the main file or, failing that, the backup, and moves damaged files aside.
 * Setters and deletions touch only values_ and mark dirty_; Save writes when dirty_ is set and no
 * hold is out. A save first copies the current main file to the backup, then replaces the main
 * file through a temporary. knownGoodText_ remembers the main file's text as last loaded or saved,
 * which spares the backup step a parse.
 */
#include "engine/platform/PrefStore.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Bounds the search in KeepAside, which gives up once the names up to ".damaged-1000" are taken.
constexpr int kMaxDamagedCopies = 1000;
// Our own files nest three deep; anything much deeper was not written by us.
constexpr JsonLimits kLimits{PrefStore::kMaxFileBytes, 8};

// Appends to the name itself, where the path operator / would start a new component: "a.json"
// becomes "a.json.bak" in the same folder.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path out = path;
    out += std::string(suffix);
    return out;
}

std::string Describe(std::string_view what, const std::filesystem::path& path, const std::error_code& error) {
    return std::string(what) + " " + path.filename().string() + " failed: " + error.message();
}

}  // namespace

// mainPath_ must be built before fileName is moved from. Members initialise in the order the class
// declares them, so that order matters here.
PrefStore::PrefStore(FileSystem& fs, std::filesystem::path dir, std::string fileName)
    : fs_(fs), dir_(std::move(dir)), mainPath_(dir_ / fileName), fileName_(std::move(fileName)) {
    try {
        Load();
    } catch (const std::exception& e) {
        // Only memory exhaustion gets here; starting empty beats not starting.
        values_.clear();
        Log::Error(std::string("Preferences could not be loaded: ") + e.what());
    }
}

std::filesystem::path PrefStore::lastGoodPath() const {
    return WithSuffix(mainPath_, ".bak");
}

// Storing an equal value leaves dirty_ alone, so it causes no write. The comparison includes the
// type: replacing int 1 with float 1 is a change.
void PrefStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

void PrefStore::SetFloat(std::string_view key, float value) {
    // JSON has no spelling for these; writing one would make the whole file unreadable.
    if (!std::isfinite(value)) {
        Log::Warning("Preference " + std::string(key) + " not set: the value is not a finite number");
        return;
    }
    Set(key, value);
}

// The stored type must match exactly. A key that holds a float gives the fallback here, just as a
// missing key does; nothing is converted.
int PrefStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

bool PrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// ---- Loading ----

void PrefStore::Load() {
    // When the main file loads, the backup is not even read. knownGoodText_ is set on this path
    // alone, because it describes the bytes of the main file, not those of the backup.
    Attempt main = TryLoad(mainPath_);
    if (main.outcome == Outcome::Loaded) {
        values_ = std::move(main.values);
        knownGoodText_ = std::move(main.text);
        return;
    }
    std::optional<std::string> keptAs;
    // Moving the damaged file away now keeps the next save from replacing it, so its contents can
    // still be examined.
    if (main.outcome == Outcome::Damaged) keptAs = KeepAside(mainPath_);

    Attempt backup = TryLoad(lastGoodPath());
    std::string recovery = "starting from defaults";
    if (backup.outcome == Outcome::Loaded) {
        values_ = std::move(backup.values);
        // The live file is gone or bad; the next Save must write one even if nothing changes.
        dirty_ = true;
        recovery = "restored the last good copy";
    } else if (backup.outcome == Outcome::Damaged) {
        const std::optional<std::string> backupKeptAs = KeepAside(lastGoodPath());
        Log::Error("Last good preferences copy damaged too" +
                   (backupKeptAs ? ", kept aside as " + *backupKeptAs : std::string()) + " (" +
                   backup.problem + ")");
    }

    // When neither file exists, as on a first run, nothing is logged. A missing main file with a
    // damaged backup has already been reported above.
    if (main.outcome == Outcome::Damaged) {
        const std::string where = keptAs ? "kept aside as " + *keptAs : "could not be kept aside";
        Log::Error("Preferences damaged, " + where + "; " + recovery + " (" + main.problem + ")");
    } else if (backup.outcome == Outcome::Loaded) {
        Log::Warning("Preferences file missing; " + recovery);
    }
}

// Reads the backup afresh and leaves values_, dirty_ and the files as they are.
std::optional<PrefStore::Values> PrefStore::LastGoodValues() {
    Attempt backup = TryLoad(lastGoodPath());
    if (backup.outcome != Outcome::Loaded) return std::nullopt;
    return std::move(backup.values);
}

PrefStore::Attempt PrefStore::TryLoad(const std::filesystem::path& path) {
    Attempt attempt;
    std::error_code error;
    std::optional<std::string> text = fs_.ReadFile(path, kMaxFileBytes, error);
    if (!text) {
        // Only a file that is not there escapes being called damaged. Any other read error,
        // including one for a file over the size limit, makes Load move the file aside.
        if (error == std::errc::no_such_file_or_directory) return attempt;
        attempt.outcome = Outcome::Damaged;
        attempt.problem = Describe("reading", path, error);
        return attempt;
    }
    std::optional<Json> document = ParseJson(*text, kLimits);
    if (!document) {
        attempt.outcome = Outcome::Damaged;
        attempt.problem = "not valid JSON";
        return attempt;
    }
    std::optional<Values> values = Decode(*document, attempt.problem);
    if (!values) {
        attempt.outcome = Outcome::Damaged;
        return attempt;
    }
    attempt.outcome = Outcome::Loaded;
    attempt.values = std::move(*values);
    attempt.text = std::move(*text);
    return attempt;
}

// All or nothing: one bad entry rejects the whole document, so a partly read set never replaces
// the values. Other top-level members are ignored.
std::optional<PrefStore::Values> PrefStore::Decode(const Json& document, std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    const auto format = document.find("format");
    // The type is checked before get, which throws on a mismatch. is_number_integer also accepts
    // the unsigned form the parser gives to non-negative numbers.
    if (format == document.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
        problem = "unknown format " + (format == document.end() ? std::string("(none)") : format->dump());
        return std::nullopt;
    }
    const auto entries = document.find("values");
    if (entries == document.end() || !entries->is_object()) {
        problem = "no values";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, entry] : entries->items()) {
        std::optional<Value> value = DecodeValue(entry);
        if (!value) {
            problem = "bad entry for " + key;
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

std::optional<PrefStore::Value> PrefStore::DecodeValue(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto type = entry.find("type");
    const auto value = entry.find("value");
    if (type == entry.end() || value == entry.end() || !type->is_string()) return std::nullopt;
    const std::string& name = type->get_ref<const std::string&>();
    if (name == "int" && value->is_number_integer()) {
        // Numbers too big for int64 must be caught while unsigned: 18446744073709551615 would turn
        // into -1 in the conversion below and pass the range check.
        if (value->is_number_unsigned() && value->get<std::uint64_t>() > std::numeric_limits<int>::max())
            return std::nullopt;
        const auto number = value->get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return Value(static_cast<int>(number));
    }
    // Whole numbers are accepted too, so a hand-edited 2 reads as 2.0. A number beyond float's
    // range, such as 1e39, becomes infinity and is refused.
    if (name == "float" && value->is_number()) {
        const auto number = static_cast<float>(value->get<double>());
        if (!std::isfinite(number)) return std::nullopt;
        return Value(number);
    }
    if (name == "string" && value->is_string()) return Value(value->get<std::string>());
    return std::nullopt;
}

// Takes the first free number: with ".damaged-1" and ".damaged-2" present, the file becomes
// ".damaged-3". Returns the new name, or nothing when the file stays where it was.
std::optional<std::string> PrefStore::KeepAside(const std::filesystem::path& path) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string name = path.filename().string() + ".damaged-" + std::to_string(n);
        const std::filesystem::path target = path.parent_path() / name;
        std::error_code error;
        if (fs_.Exists(target, error)) continue;
        // An error from Exists means the name may be taken, and Rename would replace what is
        // there, so an earlier copy is not put at risk.
        if (error || !fs_.Rename(path, target, error)) return std::nullopt;
        // The result is ignored because the file has already moved; a failed sync only leaves the
        // new name less durable.
        fs_.SyncDirectory(dir_, error);
        return name;
    }
    return std::nullopt;
}

// ---- Saving ----

std::string PrefStore::Serialize() const {
    // Each entry carries its type because a JSON number alone does not say whether it was an int
    // or a float; DecodeValue needs the tag to restore it.
    Json entries = Json::object();
    for (const auto& [key, value] : values_) {
        Json entry = Json::object();
        if (const int* i = std::get_if<int>(&value)) {
            entry["type"] = "int";
            entry["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            entry["type"] = "float";
            entry["value"] = *f;
        } else {
            entry["type"] = "string";
            entry["value"] = std::get<std::string>(value);
        }
        entries[key] = std::move(entry);
    }
    Json document = Json::object();
    document["format"] = kFormat;
    document["values"] = std::move(entries);
    return DumpJson(document, 2) + "\n";
}

void PrefStore::Release() {
    // The count drops before Save is called, since Save does nothing while a hold remains. With
    // two holds, the first Release leaves 1 and the second saves.
    if (holds_ > 0 && --holds_ == 0) Save();
}

bool PrefStore::Save() {
    // True here means there was nothing to do now, not that the values are on disk: changes under
    // a hold wait for the last Release.
    if (!dirty_ || holds_ > 0) return true;
    std::string problem;
    bool saved = false;
    try {
        saved = SaveOrExplain(problem);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!saved) Log::Error("Preferences not saved: " + problem);
    return saved;
}

bool PrefStore::SaveOrExplain(std::string& problem) {
    std::string text = Serialize();
    // The same limit applies on loading, so a larger file would be written only to be rejected at
    // the next start.
    if (text.size() > kMaxFileBytes) {
        problem = "too large (" + std::to_string(text.size()) + " bytes, the limit is " +
                  std::to_string(kMaxFileBytes) + ")";
        return false;
    }
    std::error_code error;
    if (!fs_.Exists(dir_, error) && !fs_.CreateDirectories(dir_, error)) {
        problem = "creating the folder " + dir_.string() + " failed: " + error.message();
        return false;
    }
    // The backup comes first, and if it fails the main file is not touched. dirty_ is cleared only
    // after both writes succeed, so a failed save can be tried again.
    if (!KeepLastGood(problem) || !WriteAtomically(mainPath_, text, problem)) return false;
    knownGoodText_ = std::move(text);
    dirty_ = false;
    return true;
}

// False only when the copy could not be written. Having nothing worth copying counts as success
// and lets the save go on.
bool PrefStore::KeepLastGood(std::string& problem) {
    std::error_code error;
    std::optional<std::string> current = fs_.ReadFile(mainPath_, kMaxFileBytes, error);
    if (!current) {
        // Nothing there yet (first save, or it was kept aside as damaged), or unreadable: either way
        // there is no good file to keep, and replacing it loses nothing.
        if (error != std::errc::no_such_file_or_directory)
            Log::Warning("Preferences file unreadable before saving, no last good copy made: " +
                         error.message());
        return true;
    }
    // Never let a bad live file overwrite a good backup.
    if (*current != knownGoodText_) {
        // The text differs from what this store last loaded or saved, so something else may have
        // changed it. It has to decode fully before it may replace the backup.
        std::optional<Json> document = ParseJson(*current, kLimits);
        std::string ignored;
        if (!document || !Decode(*document, ignored)) return true;
    }
    return WriteAtomically(lastGoodPath(), *current, problem);
}

// The bytes go to a neighbouring ".tmp" file that a rename swaps in, so `path` holds either the
// old contents or the new, not a mixture. On failure `problem` names the step that went wrong.
bool PrefStore::WriteAtomically(const std::filesystem::path& path, std::string_view bytes,
                                std::string& problem) {
    const std::filesystem::path temporary = WithSuffix(path, ".tmp");
    std::error_code error;
    // Whatever a crash or someone else left at the name (a stale copy, a link, a FIFO) goes first.
    if (!fs_.Remove(temporary, error)) {
        problem = Describe("removing the stale", temporary, error);
        return false;
    }
    const FileSystem::Handle file = fs_.OpenForWrite(temporary, error);
    if (file == FileSystem::kInvalidHandle) {
        problem = Describe("creating", temporary, error);
        return false;
    }
    // The data must be on disk before the rename makes it the live file, or a crash could leave a
    // live file with nothing in it.
    bool written = fs_.WriteAll(file, bytes, error);
    if (!written) problem = Describe("writing", temporary, error);
    if (written && !fs_.SyncFile(file, error)) {
        written = false;
        problem = Describe("syncing", temporary, error);
    }
    std::error_code closeError;
    // Close runs whatever happened before, to release the handle. Its own error variable and the
    // test of `written` keep an earlier failure as the one reported.
    if (!fs_.Close(file, closeError) && written) {
        written = false;
        problem = Describe("closing", temporary, closeError);
    }
    if (!written || !fs_.Rename(temporary, path, error)) {
        if (written) problem = Describe("replacing", path, error);
        std::error_code ignored;
        fs_.Remove(temporary, ignored);
        return false;
    }
    // The new file is already in place by now, but its name might not survive a power cut, so this
    // still counts as a failure and dirty_ stays set.
    if (!fs_.SyncDirectory(dir_, error)) {
        problem = Describe("syncing the folder of", path, error);
        return false;
    }
    return true;
}

}  // namespace engine
