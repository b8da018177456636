/*
 * Hands a Base64 picture to the share plugin bound at construction; without a current world a
 * NoShareBridge stands in, so later calls go through the same interface either way.
 */
#include "services/SocialMedia.h"

#include "engine/runtime/World.h"
#include "engine/sdk/NoShareBridge.h"
#include "engine/sdk/ShareService.h"
#include "services/SocialMediaPicture.h"

SocialMedia::SocialMedia() {
    engine::World* world = engine::World::CurrentOrNull();
    plugin_ = world ? world->Get<engine::ShareService>().bridge() : std::make_shared<engine::NoShareBridge>();
    plugin_->Init();
}

void SocialMedia::ShareMe(const std::string& base64Img) {
    plugin_->ShareMe(base64Img, "");
}

void SocialMedia::Clicked() {
    ShareMe(std::string(SocialMediaPicture::kBase64));
}
