/*
 * Plays short stages, written as JSON, through the touch surface and the level controller, and
 * checks what runners, fights, fake cards and bribes do to the queue, the score and the camera. A
 * test boots a line of patients, brings up the first card by opening and closing the rules, then
 * swipes; the verdict on one patient brings up the next, and that step is what sets off a runner
 * behind or a fight. The world moves only when a helper steps frames, so waits are loops over a
 * condition. Later tests add a fake video service so that a briber has something to offer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/CameraFollow.h"
#include "servicekit/core/Bootstrap.h"
#include "services/AdsZABManager.h"
#include "tests/game/gameplay/GameplayFixture.h"
#include "tests/game/services/FakeAdServices.h"
#include "ui/UIManager.h"

namespace {

// Wears the mask that the stage's rule asks for, so a swipe to the right is the correct verdict.
// The runner and the briber differ from this patient by one flag.
const std::string kPass = R"({"status": ["STAT_WEARING_MASK"], "celcius": 36.6})";
const std::string kRunner = R"({"status": ["STAT_WEARING_MASK"], "celcius": 36.6, "wantEscape": true})";
const std::string kBriber = R"({"status": ["STAT_WEARING_MASK"], "celcius": 36.6, "wantBribe": true})";

// Joins the patients with commas, adding one only once there is text before it, and puts them
// under a rule list that asks for a mask. The order given is the index Patient() takes: in
// Line({kPass, kRunner}) the runner is Patient(1).
std::string Line(std::initializer_list<std::string> patients) {
    std::string out;
    for (const std::string& p : patients)
        out += (out.empty() ? "" : ",") + p;
    return StageJson(R"(["STAT_WEARING_MASK"])", out);
}

class Encounters : public GameplayFixture {
  protected:
    CameraFollow* Follow() const { return game->inGameCamera->GetComponent<CameraFollow>(); }
    // False both when the camera has no follow component and when the component has no target, so
    // it can be asked before, during and after a chase.
    bool Chasing() const { return Follow() && Follow()->target(); }
    // Swipes the first patient home, which brings the second up and lets the third run.
    void StartAnEscape() {
        ReadTheRules();
        SwipeRight();
        ASSERT_TRUE(game->IsEscape());
    }
};

}  // namespace

TEST_F(Encounters, ARunnerLeftOfTheLineRunsLeftAndTheCameraChasesFromTheLeft) {
    BootWithStage(Line({kPass, kPass, kRunner}));
    Character& runner = *Patient(2);
    // The shift comes before the escape starts, so the runner already stands to the left when the
    // side of the run is settled.
    runner.transform().SetPosition(runner.transform().position() + glm::vec3(-2.0f, 0, 0));
    StartAnEscape();
    EXPECT_EQ(level->charaPanic(), &runner);
    EXPECT_TRUE(runner.IsChecked());
    EXPECT_FALSE(game->IsSwipe());

    // The camera sets off one second in, towards a point beside and behind where the runner is then.
    ASSERT_TRUE(Until(
        [&] { return world->Get<engine::TweenEngine>().IsTweening(game->inGameCamera->transform()); }, 2));
    // Read as the tween starts, because the camera heads for a point worked out from this position
    // while the runner keeps moving. A runner at x = -4 here puts the camera near x = -5 and three
    // units back in z.
    glm::vec3 at = runner.transform().position();
    ASSERT_TRUE(Until([&] { return Chasing(); }, 2));
    glm::vec3 camera = game->inGameCamera->transform().position();
    EXPECT_NEAR(camera.x, at.x - 1.0f, 0.1f);
    EXPECT_NEAR(camera.y, 1.71f, 1e-4f);
    EXPECT_NEAR(camera.z, at.z - 3.0f, 0.1f);

    // It keeps its place behind the runner while the run goes on; the run ends at the left exit.
    glm::vec3 offset = camera - runner.transform().position();
    Seconds(2);
    EXPECT_LT(
        glm::distance(game->inGameCamera->transform().position() - runner.transform().position(), offset),
        1e-3f);
    ASSERT_TRUE(Until([&] { return !game->IsEscape(); }, 10));
    EXPECT_LT(glm::distance(runner.transform().position(), game->homeLeft->transform().position()), 1e-3f);
    EXPECT_FALSE(Chasing());
    // The one correct verdict is the first patient's swipe; the escape neither adds to it nor
    // takes from it.
    EXPECT_EQ(game->CorrectPerson(), 1) << "a runner who got away is nobody's verdict";
}

TEST_F(Encounters, GoingToTheBackgroundMidChaseLeavesTheRunnerWhereHeWas) {
    BootWithStage(Line({kPass, kPass, kRunner}));
    StartAnEscape();
    ASSERT_TRUE(Until([&] { return Chasing(); }, 2));
    Character& runner = *level->charaPanic();
    const engine::AudioSystem& audio = world->Get<engine::AudioSystem>();
    // Collects the play positions of the looping voices. One-shot sounds are left out because they
    // may end and change the list, while loops can be compared position by position before and
    // after the pause.
    auto musicAt = [&] {
        std::vector<double> positions;
        for (const engine::AudioSystem::Voice& voice : audio.voices())
            if (voice.loop) positions.push_back(voice.position);
        return positions;
    };
    const glm::vec3 before = runner.transform().position();
    const double gameTime = world->time().time;
    const std::vector<double> music = musicAt();
    ASSERT_FALSE(music.empty());

    // Longer than the whole run takes: he would be long gone if any of it counted.
    world->SetApplicationPaused(true);
    // Steps 480 frames while paused. The comparisons below are exact, with no tolerance, since a
    // single counted frame would already be wrong.
    Seconds(8);
    EXPECT_EQ(runner.transform().position(), before);
    EXPECT_EQ(world->time().time, gameTime);
    EXPECT_TRUE(audio.silenced());
    EXPECT_EQ(musicAt(), music);
    EXPECT_TRUE(game->IsEscape());

    world->SetApplicationPaused(false);
    Frames(2);
    EXPECT_FALSE(audio.silenced());
    EXPECT_NE(runner.transform().position(), before) << "the run goes on from where it stopped";
    EXPECT_TRUE(game->IsEscape());
    EXPECT_TRUE(Chasing());
}

TEST_F(Encounters, ACatchCountsOnceAndNotAfterTheRunnerIsGone) {
    // The runners sit at indices 2 and 4. The verdict on Patient(0) sets off the first, and the
    // verdict on Patient(1) brings up Patient(3) and sets off the second, so one stage covers a
    // catch and a getaway.
    BootWithStage(Line({kPass, kPass, kRunner, kPass, kRunner, kPass}));
    StartAnEscape();
    ASSERT_TRUE(Until([&] { return Chasing(); }, 3));
    // Baselines taken before the catch, so the checks below measure the catch alone and not the
    // earlier verdict.
    int correct = game->CorrectPerson(), money = game->Earnings().patientsMoney(),
        counter = level->counterCharacter();
    level->AfterEscapeScene();
    // The repeated call must find the catch already settled: the score and the queue counter each
    // rise by one, not by two.
    level->AfterEscapeScene();
    EXPECT_EQ(game->CorrectPerson(), correct + 1);
    EXPECT_EQ(game->Earnings().patientsMoney(), money);
    EXPECT_EQ(level->counterCharacter(), counter + 1);
    EXPECT_EQ(Patient(2)->Anim()->currentState(), "Cuff_idle");
    // The caught runner stands cuffed for about two seconds before being led off, and 2.1 seconds
    // steps just past that change.
    Seconds(2.1);
    EXPECT_EQ(Patient(2)->Anim()->currentState(), "Cuff_Walk");

    // The card comes back with the camera, for the patient who stepped up.
    ASSERT_TRUE(WaitForCard(5));
    EXPECT_EQ(Current(), Patient(1));
    EXPECT_FALSE(UIManager::Instance()->raycastActive());
    SwipeRight();
    ASSERT_EQ(Current(), Patient(3));
    ASSERT_TRUE(game->IsEscape());
    // This one gets away; a tap on the catch bar after the run is over changes nothing.
    ASSERT_TRUE(Until([&] { return !game->IsEscape(); }, 12));
    // Taken afresh once the second run is over, since the verdict on Patient(1) has moved both
    // numbers since the first baselines.
    correct = game->CorrectPerson();
    counter = level->counterCharacter();
    level->AfterEscapeScene();
    level->LetHimEscape();
    EXPECT_EQ(game->CorrectPerson(), correct);
    EXPECT_EQ(level->counterCharacter(), counter);
    ASSERT_TRUE(WaitForCard(5));
    EXPECT_EQ(Current(), Patient(3));
}

TEST_F(Encounters, NoTemperatureCheckWhileSomeoneRuns) {
    BootWithStage(Line({kPass, R"({"status": [], "celcius": 38.2, "hideCelcius": true})", kRunner}));
    StartAnEscape();
    ASSERT_TRUE(Until([&] { return Chasing(); }, 3));
    // Called directly rather than through a tap, so the refusal has to come from behind the touch
    // surface and not from input being blocked.
    level->CheckCelcius();
    EXPECT_FALSE(game->isThermoUp);
}

// The thermometer comes up in place of whichever card the patient carries; a fake card must go down
// and come back as the same fake card, never swapped for a genuine one on the way.
TEST_F(Encounters, AFakeCardGoesDownForTheThermometerAndComesBackFake) {
    BootWithStage(
        Line({R"({"status": ["STAT_WEARING_MASK"], "celcius": 38.2, "hideCelcius": true})", kPass}));
    ReadTheRules();
    ASSERT_TRUE(WaitForCard(5));
    // The rest of the test means nothing with a genuine card, so the fake one is confirmed first.
    ASSERT_TRUE(Current()->IsFakeID());
    auto height = [&](const engine::Ref<engine::Object>& card) {
        return card->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    };
    // With the fake card raised, the unused genuine card gives the lowered height and the fake one
    // the raised height. Both serve as references for the extremes tracked below.
    const float down = height(board().id);
    const float up = height(board().idFake);
    ASSERT_GT(up, down);

    Tap();
    ASSERT_TRUE(game->isThermoUp);
    // Each extreme starts at the card's present height, so a single frame with the genuine card
    // above its rest, or the fake one below its raised place, leaves a lasting mark.
    float genuineHighest = down, fakeLowest = up;
    ASSERT_TRUE(Until(
        [&] {
            genuineHighest = std::max(genuineHighest, height(board().id));
            fakeLowest = std::min(fakeLowest, height(board().idFake));
            // A wait of zero seconds steps no frames; it just tests once whether the card is up.
            // The outer Until does the stepping, so the sampling above misses no frame.
            return !game->isThermoUp && WaitForCard(0);
        },
        6));
    EXPECT_EQ(genuineHighest, down) << "the genuine card never shows";
    EXPECT_LT(fakeLowest, up) << "the fake card went down for the thermometer";
    EXPECT_EQ(board().anim->currentState(), "IDCardUpFake");
    EXPECT_EQ(height(board().idFake), up);
}

TEST_F(Encounters, LeavingMidChaseKeepsTheCameraAndFreesTheNextStage) {
    BootWithStage(Line({kPass, kPass, kRunner, kPass}));
    StartAnEscape();
    ASSERT_TRUE(Until([&] { return Chasing(); }, 3));
    // These references turn false once their object is destroyed, which tells the stage that must
    // go apart from the camera and board that must outlive it.
    engine::Ref<engine::Object> stage(game->Environment());
    engine::Ref<engine::Object> camera(game->inGameCamera.get());
    engine::Ref<Board> boardRef(game->board.get());
    game->MainMenu();
    Frames(2);
    EXPECT_FALSE(stage);
    ASSERT_TRUE(camera);
    ASSERT_TRUE(boardRef);
    EXPECT_FALSE(Chasing());
    EXPECT_FALSE(game->IsEscape());
    EXPECT_EQ(world->time().timeScale, 1.0);

    Run(game->_StartGame());
    // The fixture's pointer still refers to the stage that was left, so it is fetched again before
    // patients are read through it.
    level = game->levelController();
    ASSERT_NE(level, nullptr);
    ReadTheRules();
    SwipeRight();
    // One, not two: the verdict given before leaving does not carry over into the new stage.
    EXPECT_EQ(game->CorrectPerson(), 1);
}

TEST_F(Encounters, LeavingMidFightOrMidScanLeavesNoFlagBehind) {
    // charaFight is the opponent's index in the line, counted from zero, so Patient(2) fights
    // Patient(3). Patient(1) hides a temperature and serves for the scan, which lets one stage
    // cover both ways of leaving.
    BootWithStage(
        Line({kPass, R"({"status": [], "celcius": 38.2, "hideCelcius": true})",
              R"({"status": [], "celcius": 36.6, "wantFight": true, "charaFight": 3})", kPass, kPass}));
    ReadTheRules();
    SwipeRight();
    ASSERT_TRUE(WaitForCard());
    Tap();
    ASSERT_TRUE(game->isThermoUp);
    game->MainMenu();
    Frames(2);
    EXPECT_FALSE(game->isThermoUp);

    Run(game->_StartGame());
    level = game->levelController();
    ReadTheRules();
    SwipeRight();
    ASSERT_TRUE(WaitForCard());
    // Sending Patient(1) away brings up Patient(2), whose turn starts the fight without a further
    // swipe.
    SwipeLeft();
    ASSERT_TRUE(game->IsFighting());
    game->MainMenu();
    Frames(2);
    EXPECT_FALSE(game->IsFighting());
}

TEST_F(Encounters, AFightTakesBothToQuarantineWithoutAVerdict) {
    BootWithStage(Line(
        {kPass, R"({"status": [], "celcius": 36.6, "wantFight": true, "charaFight": 2})", kPass, kPass}));
    ReadTheRules();
    SwipeRight();
    Character& fighter = *Patient(1);
    Character& opponent = *Patient(2);
    EXPECT_EQ(Current(), &fighter);
    EXPECT_TRUE(game->IsFighting());
    EXPECT_FALSE(opponent.IsChecked());
    glm::vec3 before = fighter.transform().position();
    Seconds(1.1);
    EXPECT_LT(glm::distance(fighter.transform().position(), before), 1e-4f) << "a fighter does not step up";
    // Turned towards each other about the vertical axis.
    glm::vec3 facing = fighter.transform().forward();
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
    // Both vectors have length one, so their dot product is the cosine of the angle between them;
    // above 0.99 means within about eight degrees.
    EXPECT_GT(
        glm::dot(facing, glm::normalize(opponent.transform().position() - fighter.transform().position())),
        0.99f);
    EXPECT_EQ(fighter.Anim()->currentState(), "Fight");

    ASSERT_TRUE(Until([&] { return !game->IsFighting(); }, 6));
    // The counter passes both fighters, indices 1 and 2, in one go, which makes Patient(3) the
    // next in turn.
    EXPECT_EQ(level->counterCharacter(), 3);
    EXPECT_TRUE(fighter.IsChecked());
    EXPECT_TRUE(opponent.IsChecked());
    EXPECT_EQ(Current(), Patient(3));
    EXPECT_EQ(game->CorrectPerson(), 1);
    level->AfterFight();  // a late report of the same fight moves nothing
    Seconds(2);
    EXPECT_EQ(level->counterCharacter(), 3);
    glm::vec3 cell = game->quarantine->transform().position();
    EXPECT_LT(glm::distance(fighter.transform().position(), cell), 1e-3f);
    EXPECT_LT(glm::distance(opponent.transform().position(), cell), 1e-3f);
}

TEST_F(Encounters, FightersAtTheEndOfTheLineStillEndTheStage) {
    // Nobody walks off after them, so the fight itself has to give the stage its ending.
    BootWithStage(
        Line({kPass, R"({"status": [], "celcius": 36.6, "wantFight": true, "charaFight": 2})", kPass}));
    ReadTheRules();
    SwipeRight();
    ASSERT_TRUE(Until([&] { return !game->IsFighting(); }, 6));
    // The fight used up the last two places, so nobody is current although the stage has not ended
    // yet.
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(game->isWin()) << "not before the fighters are in";
    ASSERT_TRUE(Until([&] { return game->isWin(); }, 5));
    EXPECT_EQ(game->SaveStarTable()[0], 1);  // 1 of 3
}

TEST_F(Encounters, TheStageEndsWithTheLastWalkOffNotAnEarlierOne) {
    BootWithStage(Line({kPass, kPass}));
    ReadTheRules();
    SwipeRight();
    Character& first = *Patient(0);
    ASSERT_TRUE(WaitForCard());
    SwipeLeft();  // at once: the first patient is still on the way home
    Character& last = *Patient(1);
    ASSERT_TRUE(first.IsWalkingOff());
    ASSERT_TRUE(Until([&] { return !first.IsWalkingOff(); }, 3));
    EXPECT_TRUE(last.IsWalkingOff());
    EXPECT_FALSE(game->isWin());
    // Stepping single frames makes the check below fall on the very frame the last walk ends.
    while (last.IsWalkingOff())
        Frames(1);
    EXPECT_TRUE(game->isWin());
}

TEST_F(Encounters, ABribeSettledEitherWayCountsAsCorrect) {
    BootWithStage(Line({kBriber, kBriber, kPass}));
    game->adsManager = nullptr;  // settled by hand, as the popup would
    ReadTheRules();
    Character& taken = *Current();
    level->AfterWatchBribing();
    // Nothing was earned before this first patient, so the range can be checked on the total
    // instead of on a difference.
    EXPECT_GE(game->Earnings().patientsMoney(), 100);
    EXPECT_LE(game->Earnings().patientsMoney(), 199);
    EXPECT_EQ(game->CorrectPerson(), 1);
    EXPECT_TRUE(taken.IsWalkingOff());
    EXPECT_FALSE(taken.Pouch()->activeSelf());
    EXPECT_EQ(Current(), Patient(1));

    ASSERT_TRUE(WaitForCard());
    int money = game->Earnings().patientsMoney();
    Character& refused = *Current();
    level->CancelWatchBribing();
    EXPECT_EQ(game->Earnings().patientsMoney(), money);
    EXPECT_EQ(game->CorrectPerson(), 2);
    // Long enough for both walks to end: the refused briber in quarantine, the accepted one at
    // home.
    Seconds(2.1);
    EXPECT_LT(glm::distance(refused.transform().position(), game->quarantine->transform().position()), 1e-3f);
    EXPECT_LT(glm::distance(taken.transform().position(), game->home->transform().position()), 1e-3f);
}

namespace {

// The module is a local static, built on the first call, so the returned reference stays valid for
// as long as the tests run.
const vornex::ServiceModule& VideoOnly() {
    static const vornex::ServiceModule module{
        "Fakes", {vornex::ServiceRegistration::Of<FakeVideoAds>("FakeVideoAds")}};
    return module;
}

// A stage whose ad stand-in always has a video to pay a bribe with.
class Bribes : public Encounters {
  protected:
    // The service host is created before the stage and the ad manager, and the fake is marked
    // available last, once it can be looked up. A failed assertion in here ends this helper alone,
    // not the calling test.
    void BootWithVideo(const std::string& stage) {
        world->CreateObject("Bootstrap").AddComponent<vornex::Bootstrap>(VideoOnly());
        BootWithStage(stage);
        auto& ads = world->CreateObject("AdsZABManager").AddComponent<AdsZABManager>();
        game->adsManager = &ads;
        Frames(1);
        FakeVideoAds* video = vornex::Bootstrap::GetService<FakeVideoAds>();
        ASSERT_NE(video, nullptr);
        video->available = true;
    }
    // Asks for the pouch and the animation together, as either alone would not show that the offer
    // is being made.
    bool Offering(Character& briber) const {
        return briber.Pouch()->activeSelf() && briber.Anim()->currentState() == "Bribing";
    }
    // The last patient's card, a verdict, and the walk-off that ends the stage.
    void FinishWithTheLast() {
        ASSERT_TRUE(WaitForCard());
        SwipeRight();
        ASSERT_TRUE(Until([&] { return game->isWin(); }, 5));
    }
};

}  // namespace

TEST_F(Bribes, ABriberWithAVideoToOfferWaitsAtTheSpotWithThePouch) {
    BootWithVideo(Line({kPass, kBriber, kPass}));

    ReadTheRules();
    SwipeRight();
    Character& briber = *Patient(1);
    ASSERT_TRUE(Until([&] { return briber.Pouch()->activeSelf(); }, 3));
    EXPECT_EQ(briber.Anim()->currentState(), "Bribing");
    EXPECT_FALSE(game->IsSwipe());
    Seconds(1);
    // Matching the prefix covers the genuine card's state as well as IDCardUpFake.
    EXPECT_FALSE(board().anim->currentState().starts_with("IDCardUp")) << "no card while the offer stands";
    // The same distance that SwipeRight uses, so it would count as a verdict on an ordinary
    // patient.
    Drag(300);
    EXPECT_EQ(Current(), &briber) << "no verdict on a briber";

    int money = game->Earnings().patientsMoney(), correct = game->CorrectPerson();
    level->AfterWatchBribing();
    EXPECT_GE(game->Earnings().patientsMoney() - money, 100);
    EXPECT_LE(game->Earnings().patientsMoney() - money, 199);
    EXPECT_EQ(game->CorrectPerson(), correct + 1);
    EXPECT_FALSE(briber.Pouch()->activeSelf());
    EXPECT_TRUE(briber.IsWalkingOff());
    ASSERT_TRUE(WaitForCard());
    EXPECT_EQ(Current(), Patient(2));
}

// The first in line starts at the spot and never walks up to it: their offer comes with the card's
// turn, once the rules are read, and the stage plays on to its end.
TEST_F(Bribes, ABriberFirstInLineMakesTheOfferOnceTheRulesAreRead) {
    BootWithVideo(Line({kBriber, kPass}));
    // Opens and closes the rules by hand, without the wait for input in ReadTheRules, because the
    // first patient answers with an offer here and swiping stays off.
    game->OpenBoard();
    Seconds(0.6);
    game->CloseBoard();
    Character& briber = *Current();
    ASSERT_TRUE(Until([&] { return Offering(briber); }, 2));
    EXPECT_FALSE(game->IsSwipe());
    level->CancelWatchBribing();
    EXPECT_EQ(game->CorrectPerson(), 1);
    FinishWithTheLast();
}

// A briber stepping up as the runner behind bolts holds the offer back until the chase is over, so
// it never covers the catch, and refusing it then moves the queue on.
TEST_F(Bribes, ABriberInFrontOfARunnerOffersOnlyAfterTheChase) {
    BootWithVideo(Line({kPass, kBriber, kRunner, kPass}));
    StartAnEscape();
    Character& briber = *Patient(1);
    bool offeredMidChase = false;
    ASSERT_TRUE(Until(
        [&] {
            // Sampled on each frame and latched, so an offer that showed briefly during the chase
            // is still caught. One made after the run has ended does not count.
            offeredMidChase |= game->IsEscape() && briber.Pouch()->activeSelf();
            return !game->IsEscape();
        },
        15));
    EXPECT_FALSE(offeredMidChase);
    ASSERT_TRUE(Until([&] { return Offering(briber); }, 3));
    level->CancelWatchBribing();
    FinishWithTheLast();
}
