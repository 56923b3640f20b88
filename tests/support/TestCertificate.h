#pragma once
// A throw-away self-signed certificate for 127.0.0.1 and localhost, made with OpenSSL when a test starts: the key
// and certificate for a local TLS server, and the certificate as a PEM file a client can be told to trust.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>

#include "tests/support/TempFolders.h"

namespace testsupport {

class TestCertificate {
public:
    TestCertificate();
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    EVP_PKEY* key() const { return key_; }
    X509* certificate() const { return certificate_; }
    const std::filesystem::path& pemFile() const { return pemFile_; }

private:
    void AddExtension(int nid, const char* value);

    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
    io::TempDir folder_{"test-certificate"};
    std::filesystem::path pemFile_;
};

}  // namespace testsupport
