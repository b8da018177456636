/*
 * Checks how stage JSON turns into a StageData and what is reported when it cannot. Some tests
 * hand text straight to StageLoader::Parse and judge its stage, its error line and its patient
 * index; the StageFiles tests put files on disk and let the library read them through the engine's
 * resources. The malformed texts are mostly built around one good patient, so an error can be tied
 * to a single change. In the file tests the order counts: the files and the resource root come
 * first, and the LogCapture must exist before the loading whose lines it is to catch.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/platform/Log.h"
#include "gameplay/LevelController.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace {

// A patient that loads as it stands. Its place in a list sets the index an error must show: put in
// front of a broken patient, it makes that one patients[1]. It carries no comma, so whoever joins
// it to another patient writes one.
const std::string kPatient = R"({"status": ["STAT_WEARING_MASK"], "celcius": 36.6})";

// Takes the inside of the patients array without its brackets. An empty string therefore gives a
// stage with nobody in line, and two patients need a comma between them.
std::string WithPatients(const std::string& patients) {
    return StageJson(R"(["STAT_WEARING_MASK"])", patients);
}

// One malformed text and the complaint it must draw. The text is an owned string because many
// entries are joined at run time, while the other two are literals.
struct Rejection {
    const char* what;
    std::string text;
    const char* error;  // what the error line must say after the file name
};

// Patients are counted from 0 both in the error paths and in charaFight. In the entry where the
// opponent stands too far back, the fighter is patients[1], so 2 is the one value allowed and 3 is
// refused although a fourth patient with that index exists. In the entry where the last patient
// fights, charaFight 2 would be right, but the list ends at index 1.
std::vector<Rejection> Rejections() {
    // Several entries go past a limit that the message spells out: five rules on a board of 4
    // rows, a noChar of 9 where 3 is the highest, 375 degrees where 45 is. The 1e39 in the
    // confetti position is valid JSON and fits a double, but the largest float is about 3.4e38.
    return {
        {"not JSON", "{rules: oops", "document: not a JSON object"},
        {"a list, not an object", "[1, 2]", "document: not a JSON object"},
        {"no rules", R"({"beats": ["a", "b", "c"], "patients": [)" + kPatient + "]}", "rules: missing"},
        {"an unknown rule", StageJson(R"(["STAT_WEARING_MASK", "STAT_WEARS_HAT"])", kPatient),
         "rules[1]: expected a STATUS name"},
        {"more rules than rows",
         StageJson(R"(["STAT_WEARING_MASK", "STAT_NOT_FAKE_ID", "STAT_NOT_SICK_FEVER", "STAT_NOT_SICK_POX",
                       "STAT_NOT_SICK_DIZZY"])",
                   kPatient),
         "rules: the board has 4 rows, got 5"},
        {"a rule twice", StageJson(R"(["STAT_NOT_FAKE_ID", "STAT_NOT_FAKE_ID"])", kPatient),
         "rules[1]: repeats"},
        {"two beats", R"({"rules": [], "beats": ["a", "b"], "patients": [)" + kPatient + "]}",
         "beats: expected a list of three clip names"},
        {"a beat without a name", R"({"rules": [], "beats": ["a", "", "c"], "patients": [)" + kPatient + "]}",
         "beats[1]: expected a clip name"},
        {"nobody in line", WithPatients(""), "patients: a stage needs at least one patient"},
        {"a patient without temperature", WithPatients(R"({"status": []})"), "patients[0].celcius: missing"},
        {"a temperature in words", WithPatients(R"({"status": [], "celcius": "warm"})"),
         "patients[0].celcius: expected a number of degrees"},
        {"a temperature out of the body's range",
         WithPatients(kPatient + R"(, {"status": [], "celcius": 375})"),
         "patients[1].celcius: must be from 25 to 45 degrees"},
        {"statuses not in a list", WithPatients(R"({"status": "STAT_WEARING_MASK", "celcius": 36})"),
         "patients[0].status: expected a list of STATUS names"},
        {"an unknown symptom",
         WithPatients(R"({"status": [], "celcius": 36, "isSick": true, "sickness": "IS_SNEEZE"})"),
         "patients[0].sickness: expected one of NONE, IS_TREMBLE"},
        {"an unknown skin", WithPatients(R"({"status": [], "celcius": 36, "skinColor": "SKIN_RED"})"),
         "patients[0].skinColor: expected one of NONE"},
        {"a flag that is not a flag", WithPatients(R"({"status": [], "celcius": 36, "wantBribe": 1})"),
         "patients[0].wantBribe: expected true or false"},
        {"a misspelt flag", WithPatients(R"({"status": [], "celcius": 36, "wantFigth": true})"),
         "patients[0].wantFigth: unknown field"},
        {"an unknown stage field",
         R"({"rules": [], "beats": ["a", "b", "c"], "music": 1, "patients": [)" + kPatient + "]}",
         "music: unknown field"},
        {"the last patient fights",
         WithPatients(kPatient + R"(, {"status": [], "celcius": 36, "wantFight": true, "charaFight": 2})"),
         "patients[1].wantFight: no patient behind to fight"},
        {"the first patient fights",
         WithPatients(R"({"status": [], "celcius": 36, "wantFight": true, "charaFight": 1},)" + kPatient),
         "patients[0].wantFight: the first patient starts at the spot"},
        {"an opponent further back",
         WithPatients(kPatient + R"(, {"status": [], "celcius": 36, "wantFight": true, "charaFight": 3},)" +
                      kPatient + "," + kPatient),
         "patients[1].charaFight: must be 2, the patient right behind"},
        {"a fight without a fighter",
         WithPatients(R"({"status": [], "celcius": 36, "charaFight": 1},)" + kPatient),
         "patients[0].charaFight: set without wantFight"},
        {"a single hair variant", WithPatients(R"({"status": [], "celcius": 36, "hair": 1})"),
         "patients[0].hair: must be 0 or at least 2"},
        {"hair without hats", WithPatients(R"({"status": [], "celcius": 36, "hair": 3, "hats": 0})"),
         "patients[0].hats: hair needs at least 2 hats beside it"},
        {"a face model that does not exist", WithPatients(R"({"status": [], "celcius": 36, "noChar": 9})"),
         "patients[0].noChar: must be from 0 to 3"},
        {"a patient that is not an object", WithPatients("42"), "patients[0]: expected an object"},
        {"confetti colours that are not colours",
         R"({"rules": [], "beats": ["a", "b", "c"], "confetti": {"colors": ["red"]}, "patients": [)" +
             kPatient + "]}",
         "confetti.colors[0]: expected \"#rrggbb\""},
        {"a confetti position past what a float holds",
         R"({"rules": [], "beats": ["a", "b", "c"], "confetti": {"position": [0, 1e39, 0]}, "patients": [)" +
             kPatient + "]}",
         "confetti.position: a coordinate is too large"},
    };
}

// Puts stage files under the fixture's data folder. Nothing reads them until a test points the
// resources at data/assets with SetRoot, which each test does for itself, as one of them uses the
// shipped assets instead.
class StageFiles : public GameplayFixture {
  protected:
    // Can be called once per file, since create_directories accepts a folder that is already there
    // and a stream would not create it. The temporary stream closes at the end of its statement,
    // so the text is on disk before the library looks for it. Writing the same name again replaces
    // the file.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(data.path() / "assets" / "stages");
        std::ofstream(data.path() / "assets" / "stages" / name) << text;
    }
    // A stage counts as registered when the resources return a template at its path, the same
    // lookup the shipped-stage test uses to build stage 1-1.
    bool Registered(int stage, int level) {
        return bool(world->Get<engine::Resources>().LoadTemplate(StageLibrary::TemplatePath(stage, level)));
    }
};

}  // namespace

TEST(StageLoader, RefusesAMalformedFileNamingTheField) {
    for (const Rejection& r : Rejections()) {
        StageLoader::Result result = StageLoader::Parse(r.text, "stages/2-7.json");
        EXPECT_FALSE(result.stage) << r.what;
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // exactly when the error begins with the file name as it was passed in.
        EXPECT_EQ(result.error.rfind("stages/2-7.json: ", 0), 0u) << r.what << ": " << result.error;
        // The expected text may be followed by more. The entries ending in "expected one of NONE"
        // rely on this, as they leave out the rest of the list of names.
        EXPECT_NE(result.error.find(r.error), std::string::npos) << r.what << ": " << result.error;
    }
}

TEST(StageLoader, AnErrorNamesThePatientItIsInAndNoOther) {
    struct Case {
        const char* what;
        std::string text;
        // Index from 0 of the patient at fault, or -1 when the error belongs to no patient.
        int patient;
    };
    // The last two keys stand at the top level and only look like a patient's path. Reading a
    // number out of the start of the error text would give 3 for the first; the second has no
    // closing bracket and more digits than an int can hold. Both must give -1.
    const std::vector<Case> cases = {
        {"a field of the second patient", WithPatients(kPatient + R"(, {"status": [], "celcius": "hot"})"),
         1},
        {"a fight with nobody behind",
         WithPatients(kPatient + R"(, {"status": [], "celcius": 36, "wantFight": true, "charaFight": 2})"),
         1},
        {"the rules", StageJson(R"(["STAT_WEARING_MASK", "STAT_WEARS_HAT"])", kPatient), -1},
        {"a top-level key spelt like a patient", R"({"patients[3]": 1})", -1},
        {"a top-level key with a line number past any int", R"({"patients[99999999999999999999": 1})", -1},
    };
    for (const Case& c : cases) {
        StageLoader::Result result = StageLoader::Parse(c.text, "2-7.json");
        EXPECT_FALSE(result.stage) << c.what;
        EXPECT_EQ(result.patient, c.patient) << c.what << ": " << result.error;
    }
}

// The patient with every field set stands in the middle because of the rules for fights: the first
// patient may not fight, and a fighter needs someone right behind. As patients[1] it has to name
// 2, which is why a third patient follows.
TEST(StageLoader, ReadsEveryFieldOfAPatient) {
    StageLoader::Result result = StageLoader::Parse(
        StageJson(R"(["STAT_NOT_SICK_GREEN", "NONE"])",
                  kPatient + R"(, {"status": ["STAT_NOT_FAKE_ID", "STAT_NOT_SICK_COUGH"], "celcius": 38.25,
                     "hideCelcius": true, "isSick": true, "sickness": "IS_DIZZY", "skinColor": "SKIN_BLUE",
                     "wantEscape": true, "wantBribe": true, "wantFight": true, "charaFight": 2, "isMale": false,
                     "noChar": 3, "hair": 0, "hats": 4, "glasses": 2, "randomize": false},)" +
                      kPatient),
        "3-14.json");
    // Stops the test here on a failed parse, since the next line dereferences the stage.
    ASSERT_TRUE(result.stage) << result.error;
    const StageData& stage = *result.stage;
    // The key follows the file name given to Parse, folder and extension aside.
    EXPECT_EQ(stage.Key(), "3-14");
    EXPECT_EQ(stage.rules,
              (std::vector<Enums::STATUS>{Enums::STATUS::STAT_NOT_SICK_GREEN, Enums::STATUS::NONE}));
    // Neither the beats nor the confetti is written in the arguments above, so a change to the
    // text StageJson wraps around them can break these expectations.
    EXPECT_EQ(stage.beats[2], "Beat1_Lead");
    ASSERT_TRUE(stage.confetti);
    EXPECT_EQ(stage.confetti->position, glm::vec3(0, 2.6f, 1.5f));
    const PatientData& p = stage.patients[1];
    EXPECT_EQ(p.status, (std::vector<Enums::STATUS>{Enums::STATUS::STAT_NOT_FAKE_ID,
                                                    Enums::STATUS::STAT_NOT_SICK_COUGH}));
    EXPECT_FLOAT_EQ(p.celcius, 38.25f);
    EXPECT_TRUE(p.hideCelcius && p.isSick && p.wantEscape && p.wantBribe && p.wantFight);
    EXPECT_EQ(p.sickness, Enums::SICKNESS::IS_DIZZY);
    EXPECT_EQ(p.skinColor, Enums::SKINCOLOR::SKIN_BLUE);
    EXPECT_EQ(p.charaFight, 2);
    EXPECT_FALSE(p.isMale);
    EXPECT_EQ(p.noChar, 3);
    EXPECT_EQ(p.hair, 0);
    EXPECT_EQ(p.hats, 4);
    EXPECT_EQ(p.glasses, 2);
    EXPECT_FALSE(p.randomize);
    // This patient gives only status and celcius, so these lines check the values of fields left
    // out of the JSON. A charaFight of -1 names nobody, as real indexes start at 0.
    const PatientData& plain = stage.patients[0];
    EXPECT_FALSE(plain.hideCelcius || plain.isSick || plain.wantEscape || plain.wantBribe || plain.wantFight);
    EXPECT_TRUE(plain.isMale);
    EXPECT_EQ(plain.charaFight, -1);
}

TEST(StageLoader, TheFileNameGivesStageAndLevel) {
    // A leading folder is ignored, so the paths used in the log and bare file names give the same
    // pair.
    EXPECT_EQ(StageLoader::StageAndLevel("stages/1-30.json"), (std::pair{1, 30}));
    EXPECT_EQ(StageLoader::StageAndLevel("2-1.json"), (std::pair{2, 1}));
    // Besides a wrong extension or separator, this refuses a stage of 0, a missing number, a third
    // number and a leading zero. Without the last, 1-01 and 1-1 would both mean the same stage.
    for (const char* bad :
         {"1-1.txt", "1_1.json", "a-1.json", "1-.json", "0-3.json", "1-01.json", "1-1-1.json", "-1.json"})
        EXPECT_FALSE(StageLoader::StageAndLevel(bad)) << bad;
}

TEST_F(StageFiles, ABrokenFileIsLeftOutWithAnErrorLineAndTheRestLoad) {
    Write("1-1.json", WithPatients(kPatient));
    Write("1-2.json", WithPatients(R"({"status": [], "celcius": "hot"})"));
    // The text breaks off inside a list, so no field can be blamed and the error speaks of the
    // document as a whole.
    Write("1-3.json", "{\"rules\": [");
    Write("notes.txt", "not a stage");
    world->Get<engine::Resources>().SetRoot(data.path() / "assets");
    engine::LogCapture log;
    // The return value counts the stages that loaded. Of the four files only 1-1.json does: two
    // are broken, and notes.txt is not named like a stage.
    EXPECT_EQ(StageLibrary::RegisterAll(*world), 1);
    EXPECT_TRUE(Registered(1, 1));
    EXPECT_FALSE(Registered(1, 2));
    EXPECT_FALSE(Registered(1, 3));
    EXPECT_TRUE(
        log.Contains("Stage not loaded: stages/1-2.json: patients[0].celcius: expected a number of degrees",
                     engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Stage not loaded: stages/1-3.json: document: not a JSON object",
                             engine::LogLevel::Error));
}

// Whatever stands at a stage's path instead of a readable file, the log names that file and says what
// is there, and the stage is left out without the boot waiting on it (a FIFO is never opened).
TEST_F(StageFiles, SomethingOtherThanAFileAtAStagePathIsNamedInTheLog) {
    namespace fs = std::filesystem;
    Write("1-1.json", WithPatients(kPatient));
    const fs::path stages = data.path() / "assets" / "stages";
    fs::create_directories(stages / "1-2.json");
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. A loader that opened it would hang this test instead of failing it.
    ASSERT_EQ(mkfifo((stages / "1-3.json").c_str(), 0600), 0);
    // A relative link target is resolved from the link's own folder, so this link points at itself
    // and following it never ends.
    fs::create_symlink("1-4.json", stages / "1-4.json");
    world->Get<engine::Resources>().SetRoot(data.path() / "assets");
    engine::LogCapture log;
    EXPECT_EQ(StageLibrary::RegisterAll(*world), 1);
    struct Case {
        int level;
        const char* line;
        engine::LogLevel severity;
    };
    // Nothing was put at level 5. A stage that is simply absent is logged as a warning, while a
    // path holding something unusable is an error.
    for (const Case& c :
         {Case{2, "Stage not loaded: stages/1-2.json: file: a directory", engine::LogLevel::Error},
          Case{3, "Stage not loaded: stages/1-3.json: file: not a regular file", engine::LogLevel::Error},
          Case{4, "Stage not loaded: stages/1-4.json: file: a symlink loop", engine::LogLevel::Error},
          Case{5, "Stage not loaded: stages/1-5.json: file: missing", engine::LogLevel::Warning}}) {
        EXPECT_FALSE(Registered(1, c.level)) << c.line;
        EXPECT_TRUE(log.Contains(c.line, c.severity)) << c.line;
    }
}

TEST_F(StageFiles, PlayingAStageThatDidNotLoadLeavesTheGameRunning) {
    Write("1-1.json", WithPatients(R"({"status": [], "celcius": 36.6, "wantFigth": true})"));
    world->Emplace<engine::Random>(3u);
    world->Get<engine::Resources>().SetRoot(data.path() / "assets");
    // The stages are not registered by hand in this test. The error line expected below comes from
    // building the scene or starting the game, so the capture has to be in place before both.
    engine::LogCapture log;
    ReportedScene::Build(*world);
    game = GameManager::Instance();
    Frames(1);
    Run(game->_StartGame());
    EXPECT_EQ(game->levelController(), nullptr);
    EXPECT_EQ(game->Environment(), nullptr);
    EXPECT_TRUE(log.Contains("patients[0].wantFigth: unknown field", engine::LogLevel::Error));
    // Both calls arrive while there is no level controller. They have to get through that, and
    // finishing must not count as a win.
    game->OpenID();
    game->FinishStage();
    Frames(10);
    EXPECT_FALSE(game->isWin());
}

TEST_F(StageFiles, TheShippedStagesAllLoadAndLineUpBehindTheSpot) {
    world->Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
    engine::LogCapture log;
    int registered = StageLibrary::RegisterAll(*world);
    EXPECT_GE(registered, 1);
    // Only errors fail the test. Warnings are let through, and an absent stage gives no more than
    // a warning.
    for (const engine::LogLine& line : log.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    world->Emplace<engine::Random>(5u);
    ReportedScene::Build(*world);
    game = GameManager::Instance();
    // Moved before the stage is instantiated, and away from the origin, so a line built around the
    // origin instead of the spot would miss the expected places.
    game->Center()->transform().SetPosition({0.5f, 0.0f, 2.0f});
    auto stage = world->Get<engine::Resources>().LoadTemplate(StageLibrary::TemplatePath(1, 1));
    ASSERT_TRUE(stage);
    engine::Object& root = world->Instantiate(*stage);
    std::vector<Character*> line = root.GetComponentsInChildren<Character>(true);
    ASSERT_FALSE(line.empty());
    for (size_t i = 0; i < line.size(); ++i) {
        // A patient's place is an offset from the spot, chosen by index, so the components must
        // come back in queue order for the comparison to hold.
        glm::vec3 expected = glm::vec3(0.5f, 0.0f, 2.0f) + LevelController::PlaceInLine(int(i));
        EXPECT_LT(glm::distance(line[i]->transform().position(), expected), 1e-4f) << "patient " << i;
        EXPECT_NE(line[i]->Anim(), nullptr);
        EXPECT_NE(line[i]->characterMesh.get(), nullptr);
    }
}
