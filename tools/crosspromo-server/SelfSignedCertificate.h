#pragma once

#include <filesystem>
#include <string>

// A throw-away certificate for 127.0.0.1 and localhost, signed by its own key, written as PEM files. The
// game trusts it only when told to (its development CA setting), which is the point: the client's
// verification stays on against the local server.
class SelfSignedCertificate {
  public:
    // Writes "cert.pem" and "key.pem" into `folder`; false, with the reason, when it cannot.
    static bool Make(const std::filesystem::path& folder, std::string& error);
};
