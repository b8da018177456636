/*
 * Makes a fresh P-256 key, builds a certificate signed by that same key, and writes both as PEM
 * files. Make runs the steps in order and stops at the first failure with a reason. The deleters
 * release the OpenSSL objects and close the files on every return path.
 */
#include "tools/crosspromo-server/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct ExtensionDeleter {
    void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
};
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the extension made here is still ours to free; -1 appends it at the end.
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    const std::unique_ptr<X509_EXTENSION, ExtensionDeleter> extension(
        X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    return extension && X509_add_ext(cert, extension.get(), -1) == 1;
}

std::unique_ptr<X509, CertDeleter> Sign(EVP_PKEY* key) {
    std::unique_ptr<X509, CertDeleter> cert(X509_new());
    if (!cert) return nullptr;
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starting a minute in the past tolerates a clock that runs slightly behind; the end is 30
    // days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    // A certificate that is its own authority must say so, or OpenSSL will not accept it as a CA file.
    if (!AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        X509_sign(cert.get(), key, EVP_sha256()) == 0)
        return nullptr;
    return cert;
}

// Readable by the owner only, and never through a link planted where the file goes.
std::unique_ptr<FILE, FileCloser> OpenPrivate(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "w");
    // fdopen takes over the descriptor only when it succeeds, so on failure it must be closed
    // here.
    if (!file) ::close(fd);
    return std::unique_ptr<FILE, FileCloser>(file);
}

}  // namespace

bool SelfSignedCertificate::Make(const std::filesystem::path& folder, std::string& error) {
    const std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    if (!key) {
        error = "could not make a key";
        return false;
    }
    const auto cert = Sign(key.get());
    if (!cert) {
        error = "could not sign the certificate";
        return false;
    }
    std::error_code ignored;
    // OpenPrivate refuses a name that exists, so files from an earlier run have to go first. A
    // removal that fails is not lost: the open then fails and Make reports it.
    std::filesystem::remove(folder / "key.pem", ignored);
    std::filesystem::remove(folder / "cert.pem", ignored);
    const auto keyFile = OpenPrivate(folder / "key.pem");
    const auto certFile = OpenPrivate(folder / "cert.pem");
    // No cipher or passphrase is given, so the key is written unencrypted and the server can load
    // it without a prompt.
    if (!keyFile || !certFile ||
        PEM_write_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
        PEM_write_X509(certFile.get(), cert.get()) != 1) {
        error = "could not write cert.pem and key.pem into " + folder.string();
        return false;
    }
    return true;
}
