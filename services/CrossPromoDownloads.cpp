/*
 * Hands out rising ticket numbers from 1, so comparing two tickets tells which download began
 * later; End ignores a ticket that is not in flight.
 */
#include "services/CrossPromoDownloads.h"

std::optional<CrossPromoDownloads::Ticket> CrossPromoDownloads::Begin() {
    if (inFlight_) return std::nullopt;
    inFlight_ = next_++;
    return inFlight_;
}

void CrossPromoDownloads::End(Ticket ticket) {
    if (inFlight_ == ticket) inFlight_.reset();
}

bool CrossPromoDownloads::Accept(Ticket ticket) {
    if (ticket <= accepted_) return false;
    accepted_ = ticket;
    return true;
}
