#pragma once

#include <string_view>

// The picture of the game that SocialMedia::Clicked shares: a JPEG, as Base64 text.
struct SocialMediaPicture {
    static const std::string_view kBase64;
};
