#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scene/stages/StageData.h"

// One thing wrong with a stage file: which file, which patient (by line index, -1 for the stage as a
// whole), which rule, and what exactly.
struct StageFinding {
    std::string file;
    int patient = -1;
    std::string rule;
    std::string detail;

    // "1-7.json: patient 4: fever-matches-temperature: 38.2 degrees but STAT_NOT_SICK_FEVER is listed"
    std::string Text() const;
};

// The content checks of the stage files, beyond what the loader needs to read them. The verdict reads
// only the status lists, while the player reads the figure, the card and the thermometer; so each
// patient's picture must tell the same story as their list, or a careful player is marked wrong. The
// mask and the kind of card need no check here: the figure takes both straight from the list. The
// queue checks catch the flags that the level controller would never act on, or act on badly: a
// runner or fighter in a place where nobody calls them, fighters at the end of the line where no
// walk-off would finish the stage, a briber who never reaches the spot.
class StageValidator {
  public:
    struct Rule {
        const char* id;
        const char* says;
    };

    StageValidator() = delete;

    // Every rule by its id, in the order they are checked.
    static const std::vector<Rule>& Rules();

    // One stage file's text; `fileName` ("1-4.json") names the stage and every finding.
    static std::vector<StageFinding> CheckText(std::string_view text, std::string_view fileName);
    // A stage already read (leniently, so that the limits are reported here by rule).
    static std::vector<StageFinding> CheckStage(const StageData& stage, std::string_view fileName);
    // Every "*.json" in the folder, and that the folder holds exactly the game's thirty stages.
    static std::vector<StageFinding> CheckFolder(const std::filesystem::path& folder);
};
