#pragma once

#include <cstdint>
#include <string>

// One promoted game of the maker's, as the cross-promotion server lists it. The JSON member names are
// the wire names: "Platform", "Package", "Title", "Description", "URL" (its store page) and "VideoURL"
// (its trailer).
struct B_App {
    std::int32_t AppPlatform = 0;
    std::string AppPackage;
    std::string AppTitle;
    std::string AppDescription;
    std::string AppURL;
    std::string VideoURL;

    bool operator==(const B_App&) const = default;
};
