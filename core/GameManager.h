#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/SingletonComponent.h"
#include "core/StageEarnings.h"
#include "core/UserData.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

class AdsZABManager;
class Board;
class DoctorScript;
class LevelController;
class ScreenOptimizer;
class SettingRoom;

// The centre of the game: starts it, moves the player between the menu and the stages, keeps the
// stage counters and the input flags, finishes stages and drives the doctor's board. Properties are
// getter/setter pairs of one name; the saved ones write the whole record through at once.
class GameManager : public SingletonComponent<GameManager> {
  public:
    static constexpr int kCategories = 11;
    static constexpr int kVariants = 3;
    using SkinTable = std::array<std::array<bool, kVariants>, kCategories>;

    // Scene references, set where the scene is built.
    engine::Ref<AdsZABManager> adsManager;
    engine::Ref<Board> board;
    engine::Ref<engine::Object> inGameCamera;
    engine::Ref<engine::Object> mainmenuCamera;
    engine::Ref<DoctorScript> doctorMainMenu;
    engine::Ref<SettingRoom> scriptRoom;
    engine::Ref<engine::Object> center;
    engine::Ref<engine::Object> home;
    engine::Ref<engine::Object> quarantine;
    engine::Ref<engine::Object> homeLeft;
    engine::Ref<engine::Object> homeRight;
    engine::Ref<ScreenOptimizer> optimizer;
    engine::Ref<engine::Object> gameLight;

    // Flags read and written directly by the encounters and the board.
    bool isThermoUp = false;
    bool isDoneAnimate = false;

    // Stage state.
    engine::Object* Environment() const { return environment_.get(); }
    LevelController* levelController() const { return levelController_.get(); }
    void levelController(LevelController* controller);
    int currLevel() const { return currLevel_; }
    int TotalPerson() const { return totalPerson_; }
    void TotalPerson(int value) { totalPerson_ = value; }
    int CorrectPerson() const { return correctPerson_; }
    void CorrectPerson(int value) { correctPerson_ = value; }
    StageEarnings& Earnings() { return earnings_; }
    const StageEarnings& Earnings() const { return earnings_; }
    bool isWin() const { return isWin_; }

    // Input flags.
    bool IsSwipe() const { return isSwipe_; }
    void IsSwipe(bool value) { isSwipe_ = value; }
    bool IsFighting() const { return isFighting_; }
    void IsFighting(bool value) { isFighting_ = value; }
    bool IsCheckingCelcius() const { return isCheckingCelcius_; }
    void IsCheckingCelcius(bool value) { isCheckingCelcius_ = value; }
    bool IsEscape() const { return isEscape_; }
    void IsEscape(bool value) { isEscape_ = value; }
    bool IsBoard() const { return isBoard_; }
    void IsBoard(bool value) { isBoard_ = value; }
    int TutorialCounter() const { return tutorialCounter_; }
    void TutorialCounter(int value) { tutorialCounter_ = value; }
    engine::Object* Center() const { return center.get(); }
    void Center(engine::Object* object) { center = object; }

    static glm::vec3 OriginalPosCamera() { return {0.0f, 1.4f, -5.02f}; }
    static glm::quat OriginalRotCamera();

    // Saved properties.
    bool Vibrate() const { return data_.vibrate; }
    void Vibrate(bool value) { Write(data_.vibrate, value); }
    bool Sound() const { return data_.sound; }
    void Sound(bool value) { Write(data_.sound, value); }
    bool BGM() const { return data_.BGM; }
    void BGM(bool value) { Write(data_.BGM, value); }
    int Stage() const { return data_.stage; }
    void Stage(int value) { Write(data_.stage, value); }
    int Level() const { return data_.level; }
    void Level(int value) { Write(data_.level, value); }
    int LatestLevel() const { return data_.latestLevel; }
    void LatestLevel(int value) { Write(data_.latestLevel, value); }
    int Money() const { return data_.money; }
    // The wallet changes only through these two, so every payment and purchase is saved the same way.
    void Receive(int amount);
    // Refuses, changing nothing, when the wallet does not cover the amount.
    bool Spend(int amount);
    // Money into the current vaccine's funds: wallet and funds saved in one commit, so the donation
    // is never half made. Refuses like Spend.
    bool Donate(int amount);
    // The current vaccine is made: the next virus becomes the target with no funds yet, and the
    // notices are set (a new virus only while `anotherVirus`), all in one commit.
    void Cure(bool anotherVirus);
    int UnlockableDisease() const { return data_.unlockable; }
    void UnlockableDisease(int value) { Write(data_.unlockable, value); }
    float VaccinePercentage() const { return data_.vaccinePercentage; }
    void VaccinePercentage(float value) { Write(data_.vaccinePercentage, value); }
    bool IsSwipeTutorial() const { return data_.isSwipeTutorial; }
    void IsSwipeTutorial(bool value) { Write(data_.isSwipeTutorial, value); }
    bool IsTapTutorial() const { return data_.isTapTutorial; }
    void IsTapTutorial(bool value) { Write(data_.isTapTutorial, value); }
    bool IsCelciusTutorial() const { return data_.isCelciusTutorial; }
    void IsCelciusTutorial(bool value) { Write(data_.isCelciusTutorial, value); }
    bool IsFirst() const { return data_.isFirst; }
    void IsFirst(bool value) { Write(data_.isFirst, value); }
    bool NewVirus() const { return data_.newVirus; }
    void NewVirus(bool value) { Write(data_.newVirus, value); }
    bool NewVaccine() const { return data_.newVaccine; }
    void NewVaccine(bool value) { Write(data_.newVaccine, value); }

    // Room ownership and equipment: change entries in place, then SaveSkin / SaveEquip.
    SkinTable& Skin() { return skin_; }
    void Skin(const SkinTable& table);
    std::vector<int>& Equip() { return equip_; }
    void Equip(const std::vector<int>& list);
    const std::vector<int32_t>& SaveStarTable() const { return data_.saveStar; }

    void SaveStar();
    void LoadStar();
    void SaveSkin();
    void LoadSkin();
    void SaveEquip();
    void LoadEquip();

    // Game flow.
    void MainMenu();
    void StartGame();
    void StartGame(int stage);
    engine::Routine StartGameIE(int stage);
    engine::Routine _StartGame();
    void LoadStage(int level);
    engine::Routine _LoadStage(int level);
    void LoadStage(bool isLatest);
    engine::Routine _LoadStage(bool isLatest);
    engine::Routine _NextStage();
    void FinishStage();

    // The board.
    void OpenBoard();
    void CloseBoard();
    void OpenID();
    void CloseID();
    engine::Routine WaitaFrame(std::function<void()> action, float time);
    void SetCamera(bool isActive);

  protected:
    void Start() override;

  private:
    template <class T>
    void Write(T& field, T value) {
        field = value;
        data_.Save();
    }
    // The one writer of the saved money.
    void Money(int value) { Write(data_.money, value); }

    bool StageLoaded() const;
    engine::Routine SilenceBeatsOfLoadedStage();
    void PlayBoard(const char* state);
    void PlayDoctor(const char* state);
    void ShowMenuView(bool menu);
    void MarkTwoAndAHalfSeconds();
    void ResetStageCounters();
    void DestroyStage();
    int RandomReplayLevel();
    struct Progress {
        int current;
        int latest;
    };
    // Where finishing the stage now leaves the level played and the latest one unlocked.
    Progress ProgressAfterFinish() const;
    // The level the next stage flow will load from this progress, where no replay draw decides it.
    std::optional<int> PlannedNextLevel(Progress progress) const;
    std::optional<int> PlannedNextLevel() const;
    std::optional<int> PlannedLoadLevel(bool isLatest) const;
    std::string StagePath(int level) const;
    // Has the stage's song composed behind the curtain, so building the stage does not wait for it.
    void PrepareStage(std::optional<int> level);
    engine::Routine CommonTail();
    engine::Routine CloseBoardSequence();
    void AfterIdRaised();

    UserData data_;
    SkinTable skin_{};
    std::vector<int> equip_ = std::vector<int>(kCategories, 0);

    engine::Ref<engine::Object> environment_;
    engine::Ref<LevelController> levelController_;
    int currLevel_ = 0;
    int totalPerson_ = 0;
    int correctPerson_ = 0;
    StageEarnings earnings_;
    bool isWin_ = false;
    bool isSwipe_ = false;
    bool isFighting_ = false;
    bool isCheckingCelcius_ = false;
    bool isEscape_ = false;
    bool isBoard_ = false;
    int tutorialCounter_ = 0;
};
