#pragma once

#include <cstdint>

// The game's fixed vocabulary: resource path prefixes, size limits and the patient animation state
// names. Several of these are also content names and must match the content letter for letter.
class Const {
  public:
    Const() = delete;

    static constexpr const char* UI_PATH = "Prefabs/UI/";
    static constexpr const char* SFX_PATH = "Audio/SFX/";
    static constexpr const char* BGM_PATH = "Audio/BGM/";
    static constexpr const char* PARTICLE_PATH = "Prefabs/VFX/";
    static constexpr const char* ENVIRONMENT_PATH = "Prefabs/Environment/";
    static constexpr const char* ITEM_PATH = "Prefabs/Items/";
    static constexpr const char* BASE_PATH = "Prefabs/Bases/";
    static constexpr const char* ROOMITEM_PATH = "Prefabs/Environment/RoomItem/";
    // The same text as ENVIRONMENT_PATH on purpose, but its own constant: the room may move.
    static constexpr const char* ROOM_PATH = "Prefabs/Environment/";

    static constexpr int32_t TOTAL_SFX = 13;
    static constexpr int32_t TOTAL_BGM = 1;
    static constexpr int32_t TOTAL_STAGE = 30;
    static constexpr int32_t SAMPLE_SIZE = 1024;

    static constexpr const char* ANIM_APPROVED = "Approved";
    static constexpr const char* ANIM_REJECTED = "Rejected";
    static constexpr const char* ANIM_FITWALK = "Fit_Walk";
    static constexpr const char* ANIM_FITIDLE1 = "Fit_Idle";
    static constexpr const char* ANIM_FITIDLE2 = "Fit_Idle2";
    static constexpr const char* ANIM_FITIDLE3 = "Fit_Idle3";
    static constexpr const char* ANIM_FITIDLE4 = "Fit_Idle4";
    static constexpr const char* ANIM_SICKIDLE = "Sick_Idle";
    static constexpr const char* ANIM_SICKWALK = "Sick_Walk";
    static constexpr const char* ANIM_COUGH = "Cough";
    static constexpr const char* ANIM_DIZZY = "Dizzy";
    static constexpr const char* ANIM_TREMBLE = "Tremble";
    static constexpr const char* ANIM_CUFFIDLE = "Cuff_idle";
    static constexpr const char* ANIM_CUFFWALK = "Cuff_Walk";
    static constexpr const char* ANIM_CHESTHURT = "ChestHurt";
    static constexpr const char* ANIM_LAUGHING = "Laughing";
    static constexpr const char* ANIM_BRIBING = "Bribing";
};
