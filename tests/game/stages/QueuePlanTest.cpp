#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scene/stages/QueuePlan.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace {

using Role = QueuePlan::Role;
constexpr Role I = Role::Inspected;
constexpr Role R = Role::Runner;
constexpr Role F = Role::Fighter;
constexpr Role O = Role::Opponent;

// A queue written one letter a patient: '.' plain, 'r' wants to run, 'f' wants to fight the one behind.
std::vector<PatientData> Queue(const std::string& line) {
    std::vector<PatientData> patients(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        patients[i].wantEscape = line[i] == 'r';
        patients[i].wantFight = line[i] == 'f';
        if (patients[i].wantFight) patients[i].charaFight = int(i + 1);
    }
    return patients;
}

std::string PatientJson(char kind, int line) {
    std::string json = R"({"status": ["STAT_WEARING_MASK"], "celcius": 36.6)";
    if (kind == 'r') json += R"(, "wantEscape": true)";
    if (kind == 'f') json += R"(, "wantFight": true, "charaFight": )" + std::to_string(line + 1);
    return json + "}";
}

std::string StageOf(const std::string& line) {
    std::string patients;
    for (size_t i = 0; i < line.size(); ++i)
        patients += (i ? "," : "") + PatientJson(line[i], int(i));
    return StageJson(R"(["STAT_WEARING_MASK"])", patients);
}

std::string Names(const std::vector<Role>& roles) {
    std::string out;
    for (Role role : roles)
        out += std::string(QueuePlan::Name(role)) + " ";
    return out;
}

// The tricky queues: a runner second in line (nobody is called up in front of them), a runner right
// behind a runner, a runner right behind a fight, and one behind the patient after a fight.
struct Case {
    const char* queue;
    std::vector<Role> roles;
};
const Case kCases[] = {
    {"..r..", {I, I, R, I, I}},         {".r...", {I, I, I, I, I}},
    {"..rr..", {I, I, R, I, I, I}},     {"..f.r..", {I, I, F, O, I, I, I}},
    {"..f..r.", {I, I, F, O, I, R, I}}, {".f.f...", {I, F, O, F, O, I, I}},
    {"..ff...", {I, I, F, O, I, I, I}},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.queue;
}

class QueuePlanInGame : public GameplayFixture, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST(QueuePlan, WorksOutWhoRunsAndWhoFights) {
    for (const Case& c : kCases)
        EXPECT_EQ(Names(QueuePlan::Of(Queue(c.queue))), Names(c.roles)) << c.queue;
}

TEST(QueuePlan, CountsEveryoneButTheFightersTowardsTheStars) {
    EXPECT_EQ(QueuePlan::MostCorrect(QueuePlan::Of(Queue("..f..r."))), 5);
    EXPECT_EQ(QueuePlan::MostCorrect(QueuePlan::Of(Queue(".f.f..."))), 3);
    EXPECT_EQ(QueuePlan::MostCorrect({}), 0);
}

// The plan is only worth anything if the level controller does the same: the queue is played through
// and every patient's fate is written down as it happens.
TEST_P(QueuePlanInGame, AgreesWithTheLevelController) {
    const Case& c = GetParam();
    BootWithStage(StageOf(c.queue));
    game->adsManager = nullptr;
    ReadTheRules();
    std::vector<Role> seen(c.roles.size(), I);
    for (int guard = 0; guard < 200 && !game->isWin(); ++guard) {
        if (game->IsEscape() && level->charaPanic()) {
            seen[size_t(level->charaPanic()->CurrentLine())] = R;
            ASSERT_TRUE(Until([&] { return !game->IsEscape(); }, 15));
        } else if (game->IsFighting() && Current()) {
            int fighter = Current()->CurrentLine();
            seen[size_t(fighter)] = F;
            seen[size_t(fighter + 1)] = O;
            // A second fight can follow at once, so the flag alone does not say this one is over.
            ASSERT_TRUE(Until(
                [&] { return !game->IsFighting() || !Current() || Current()->CurrentLine() != fighter; },
                15));
        } else if (WaitForCard(0.5)) {
            SwipeRight();
        }
    }
    ASSERT_TRUE(game->isWin()) << c.queue;
    EXPECT_EQ(Names(seen), Names(c.roles)) << c.queue;
}

INSTANTIATE_TEST_SUITE_P(Queues, QueuePlanInGame, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "queue" + std::to_string(info.index); });
