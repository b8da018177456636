#pragma once

namespace engine {
class Random;
}

// What the current stage has earned, by where it came from. The game manager owns one, clears it
// when a stage loads and pays it into the wallet when the stage is won; the result screen, the bots
// and the dump read it. The rewards are fixed here so every path that earns pays the same.
class StageEarnings {
  public:
    enum class Source { Patients, Bribes, Job };

    // A correct verdict pays 100 to 199, both ends included.
    static constexpr int kLeastVerdictReward = 100;
    static constexpr int kMostVerdictReward = 199;
    // An accepted bribe pays a fixed sum; the popup's offer text says the same.
    static constexpr int kBribeReward = 400;

    int patientsMoney() const { return patientsMoney_; }
    int bribeMoney() const { return bribeMoney_; }
    int jobMoney() const { return jobMoney_; }

    void Earn(Source source, int amount);
    // Draws one verdict's pay from the world's generator with a single call, so a seeded run draws
    // the same numbers as ever, adds it to the patients' money and returns it.
    int EarnVerdict(engine::Random& random);
    void EarnBribe() { Earn(Source::Bribes, kBribeReward); }

    int Total() const { return patientsMoney_ + bribeMoney_ + jobMoney_; }
    // The double-money reward pays the patients' and bribe money a second time, not the job money.
    int DoubleMoneyReward() const { return patientsMoney_ + bribeMoney_; }
    // The total the result screen shows once that reward is in: twice the whole stage, job money
    // included, although the wallet is paid it only once. The two differ only once a stage pays job
    // money, which none does yet.
    int DoubleMoneyTotal() const { return 2 * Total(); }

    // The sum to pay into the wallet: the whole total the first time, nothing after that until the
    // next Reset, so a stage can never be paid twice.
    int TakePayment();
    bool Paid() const { return paid_; }

    void Reset() { *this = StageEarnings(); }

  private:
    int patientsMoney_ = 0;
    int bribeMoney_ = 0;
    int jobMoney_ = 0;
    bool paid_ = false;
};
