#pragma once

#include <cstdint>
#include <optional>

// Keeps the cross-promotion downloads in order: at most one in flight, and an answer only counts when
// no newer one has been taken already (a download that was overtaken must not put back an older list).
class CrossPromoDownloads {
  public:
    using Ticket = std::uint64_t;

    // A ticket for a new download, or none while one is in flight.
    std::optional<Ticket> Begin();
    // The download is over, with or without an answer.
    void End(Ticket ticket);
    // Whether the answer of `ticket` may replace the list; true at most once per ticket, and never for
    // one older than a ticket already accepted.
    bool Accept(Ticket ticket);

    bool inFlight() const { return inFlight_.has_value(); }

  private:
    std::optional<Ticket> inFlight_;
    Ticket next_ = 1;
    Ticket accepted_ = 0;
};
