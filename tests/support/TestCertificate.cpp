/*
 * Makes a P-256 key and a certificate signed with it, then writes the certificate as PEM into a
 * temp folder that lives as long as the object. Failures are reported as gtest expectations, so an
 * instance belongs inside a running test.
 */
#include "tests/support/TestCertificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

namespace testsupport {

TestCertificate::TestCertificate() : key_(EVP_EC_gen("P-256")), certificate_(X509_new()) {
    X509_set_version(certificate_, 2);  // version 3, for the extensions
    ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
    // Starts an hour back, so a slightly late clock still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 3600);
    X509_set_pubkey(certificate_, key_);
    X509_NAME* name = X509_get_subject_name(certificate_);
    const auto* commonName = reinterpret_cast<const unsigned char*>("Quiz test server");
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0);
    // Issuer equals subject, which together with CA:TRUE lets the certificate serve as its own
    // authority.
    X509_set_issuer_name(certificate_, name);
    AddExtension(NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // Signing comes last because the signature covers all fields set above.
    EXPECT_GT(X509_sign(certificate_, key_, EVP_sha256()), 0) << "test certificate not signed";

    std::filesystem::create_directories(folder_.Path());
    pemFile_ = folder_ / "authority.pem";
    BIO* file = BIO_new_file(pemFile_.c_str(), "w");
    EXPECT_TRUE(file && PEM_write_bio_X509(file, certificate_) == 1) << "test certificate not written";
    BIO_free(file);
}

TestCertificate::~TestCertificate() {
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

void TestCertificate::AddExtension(int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate_, certificate_, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    EXPECT_NE(extension, nullptr) << value;
    // The certificate takes a copy, so the extension is freed here.
    X509_add_ext(certificate_, extension, -1);
    X509_EXTENSION_free(extension);
}

}  // namespace testsupport
