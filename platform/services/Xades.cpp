// The signature is built as an xmlsec template (two references: the document without its signature, and
// the XAdES signed properties), signed with a key OpenSSL reads, so that a password never reaches a
// prompt; verification trusts only the CA it is given and follows no URI outside the document.
#include "platform/services/Xades.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "platform/services/Crypto.h"

namespace platform::xades {

namespace {

using crypto::CryptoError;

constexpr const char* kXadesNs = "http://uri.etsi.org/01903/v1.3.2#";
constexpr const char* kSignedPropertiesType = "http://uri.etsi.org/01903#SignedProperties";
constexpr const char* kSignedPropertiesId = "SignedProperties";

template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Doc = std::unique_ptr<xmlDoc, Deleter<xmlDoc, xmlFreeDoc>>;
using DSigCtx = std::unique_ptr<xmlSecDSigCtx, Deleter<xmlSecDSigCtx, xmlSecDSigCtxDestroy>>;
using KeysMngr = std::unique_ptr<xmlSecKeysMngr, Deleter<xmlSecKeysMngr, xmlSecKeysMngrDestroy>>;
using Key = std::unique_ptr<xmlSecKey, Deleter<xmlSecKey, xmlSecKeyDestroy>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using EvpKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Pkcs12 = std::unique_ptr<PKCS12, Deleter<PKCS12, PKCS12_free>>;

const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
const char* text(const xmlChar* value) { return reinterpret_cast<const char*>(value); }

void quiet(const char*, int, const char*, const char*, const char*, int, const char*) {}

// Once per process: xmlsec keeps global lists that a second initialisation would reset under a user.
void initialise() {
  static const bool ready = [] {
    xmlInitParser();
    if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1) return false;
    if (xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0) return false;
    xmlSecErrorsSetCallback(quiet);  // failures are told by our own Polish texts
    return true;
  }();
  if (!ready) throw CryptoError("Nie można przygotować biblioteki podpisów XML");
}

Doc parse(std::string_view document) {
  Doc doc(xmlReadMemory(document.data(), static_cast<int>(document.size()), "dokument.xml", "UTF-8",
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (doc == nullptr || xmlDocGetRootElement(doc.get()) == nullptr)
    throw CryptoError("Dokument do podpisu nie jest poprawnym XML");
  return doc;
}

int passwordCallback(char* buffer, int size, int, void* password) {
  const auto* given = static_cast<const std::string*>(password);
  const int length = std::min(size, static_cast<int>(given->size()));
  std::copy_n(given->data(), length, buffer);
  return length;
}

std::string der(X509* certificate) {
  unsigned char* bytes = nullptr;
  const int length = i2d_X509(certificate, &bytes);
  if (length <= 0) throw CryptoError("Nie można odczytać certyfikatu");
  std::string out(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  OPENSSL_free(bytes);
  return out;
}

struct KeyPair {
  EvpKey key;
  Certificate certificate;
};

KeyPair readKey(const SigningKey& signer) {
  KeyPair pair;
  if (!signer.pkcs12.empty()) {
    const auto* p = reinterpret_cast<const unsigned char*>(signer.pkcs12.data());
    Pkcs12 bundle(d2i_PKCS12(nullptr, &p, static_cast<long>(signer.pkcs12.size())));
    if (bundle == nullptr) throw CryptoError("Plik podpisu nie jest plikiem PKCS#12");
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    if (PKCS12_parse(bundle.get(), signer.password.c_str(), &key, &certificate, nullptr) != 1)
      throw CryptoError("Nieprawidłowe hasło do pliku podpisu");
    pair.key.reset(key);
    pair.certificate.reset(certificate);
  } else {
    Bio keyBio(BIO_new_mem_buf(signer.privateKeyPem.data(), static_cast<int>(signer.privateKeyPem.size())));
    std::string password = signer.password;
    pair.key.reset(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, passwordCallback, &password));
    if (pair.key == nullptr)
      throw CryptoError("Nie można odczytać klucza prywatnego: nieprawidłowe hasło lub plik klucza");
    Bio certBio(
        BIO_new_mem_buf(signer.certificatePem.data(), static_cast<int>(signer.certificatePem.size())));
    pair.certificate.reset(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
  }
  if (pair.key == nullptr || pair.certificate == nullptr)
    throw CryptoError("Nie można odczytać certyfikatu podpisu");
  if (X509_check_private_key(pair.certificate.get(), pair.key.get()) != 1)
    throw CryptoError("Klucz prywatny nie pasuje do certyfikatu");
  return pair;
}

// The key as xmlsec takes it: the private key with the certificate it writes into KeyInfo.
Key xmlsecKey(KeyPair& pair) {
  Key key(xmlSecKeyCreate());
  xmlSecKeyDataPtr value = xmlSecOpenSSLEvpKeyAdopt(EVP_PKEY_dup(pair.key.get()));
  if (key == nullptr || value == nullptr || xmlSecKeySetValue(key.get(), value) < 0)
    throw CryptoError("Nie można przygotować klucza do podpisu");
  xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(key.get(), xmlSecOpenSSLKeyDataX509Id);
  if (x509 == nullptr || xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, X509_dup(pair.certificate.get())) < 0 ||
      xmlSecOpenSSLKeyDataX509AdoptCert(x509, X509_dup(pair.certificate.get())) < 0) {
    throw CryptoError("Nie można przygotować certyfikatu do podpisu");
  }
  return key;
}

std::string issuerName(X509* certificate) {
  Bio bio(BIO_new(BIO_s_mem()));
  X509_NAME_print_ex(bio.get(), X509_get_issuer_name(certificate), 0,
                     XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio.get(), &data);
  return {data, static_cast<size_t>(length)};
}

std::string serialNumber(X509* certificate) {
  BIGNUM* number = ASN1_INTEGER_to_BN(X509_get_serialNumber(certificate), nullptr);
  char* decimal = BN_bn2dec(number);
  std::string out = decimal != nullptr ? decimal : "";
  OPENSSL_free(decimal);
  BN_free(number);
  return out;
}

std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buffer;
}

void addSignedProperties(xmlDocPtr doc, xmlNodePtr signature, X509* certificate) {
  xmlNodePtr object = xmlSecTmplSignatureAddObject(signature, nullptr, nullptr, nullptr);
  if (object == nullptr) throw CryptoError("Nie można utworzyć podpisu");
  xmlNodePtr qualifying = xmlNewChild(object, nullptr, xml("QualifyingProperties"), nullptr);
  xmlNsPtr xades = xmlNewNs(qualifying, xml(kXadesNs), xml("xades"));
  xmlSetNs(qualifying, xades);
  xmlNewProp(qualifying, xml("Target"), xml("#Signature"));
  xmlNodePtr properties = xmlNewChild(qualifying, xades, xml("SignedProperties"), nullptr);
  xmlAttrPtr id = xmlNewProp(properties, xml("Id"), xml(kSignedPropertiesId));
  xmlAddID(nullptr, doc, xml(kSignedPropertiesId), id);
  xmlNodePtr signatureProperties = xmlNewChild(properties, xades, xml("SignedSignatureProperties"), nullptr);
  xmlNewTextChild(signatureProperties, xades, xml("SigningTime"), xml(utcNow().c_str()));
  xmlNodePtr signing = xmlNewChild(signatureProperties, xades, xml("SigningCertificate"), nullptr);
  xmlNodePtr cert = xmlNewChild(signing, xades, xml("Cert"), nullptr);
  xmlNodePtr digest = xmlNewChild(cert, xades, xml("CertDigest"), nullptr);
  xmlNsPtr ds = xmlSearchNsByHref(doc, signature, xmlSecDSigNs);
  xmlNodePtr method = xmlNewChild(digest, ds, xml("DigestMethod"), nullptr);
  xmlNewProp(method, xml("Algorithm"), xmlSecHrefSha256);
  const std::string value = crypto::Base64(crypto::Sha256(der(certificate)));
  xmlNewTextChild(digest, ds, xml("DigestValue"), xml(value.c_str()));
  xmlNodePtr issuer = xmlNewChild(cert, xades, xml("IssuerSerial"), nullptr);
  xmlNewTextChild(issuer, ds, xml("X509IssuerName"), xml(issuerName(certificate).c_str()));
  xmlNewTextChild(issuer, ds, xml("X509SerialNumber"), xml(serialNumber(certificate).c_str()));
}

std::string contentOf(xmlNodePtr node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string out = content != nullptr ? text(content) : "";
  xmlFree(content);
  return out;
}

// The signed properties a reference points at must be this signature's own and name its certificate.
bool signedPropertiesNameCertificate(xmlDocPtr doc, const xmlChar* uri, const std::string& certificateDer) {
  if (uri == nullptr || uri[0] != '#') return false;
  xmlAttrPtr id = xmlGetID(doc, uri + 1);
  if (id == nullptr || id->parent == nullptr) return false;
  xmlNodePtr properties = id->parent;
  if (!xmlSecCheckNodeName(properties, xml("SignedProperties"), xml(kXadesNs))) return false;
  xmlNodePtr digest = xmlSecFindNode(properties, xml("CertDigest"), xml(kXadesNs));
  if (digest == nullptr) return false;
  xmlNodePtr method = xmlSecFindNode(digest, xml("DigestMethod"), xmlSecDSigNs);
  xmlNodePtr value = xmlSecFindNode(digest, xml("DigestValue"), xmlSecDSigNs);
  if (method == nullptr || value == nullptr) return false;
  xmlChar* algorithm = xmlGetProp(method, xml("Algorithm"));
  const bool sha256 = algorithm != nullptr && xmlStrEqual(algorithm, xmlSecHrefSha256);
  xmlFree(algorithm);
  return sha256 && contentOf(value) == crypto::Base64(crypto::Sha256(certificateDer));
}

}  // namespace

std::string Sign(std::string_view document, const SigningKey& signer) {
  initialise();
  KeyPair pair = readKey(signer);
  Doc doc = parse(document);
  xmlNodePtr root = xmlDocGetRootElement(doc.get());
  const xmlSecTransformId method = EVP_PKEY_base_id(pair.key.get()) == EVP_PKEY_EC
                                       ? xmlSecTransformEcdsaSha256Id
                                       : xmlSecTransformRsaSha256Id;
  xmlNodePtr signature = xmlSecTmplSignatureCreateNsPref(doc.get(), xmlSecTransformExclC14NId, method,
                                                         xml("Signature"), xml("ds"));
  if (signature == nullptr) throw CryptoError("Nie można utworzyć podpisu");
  xmlAddChild(root, signature);
  xmlNodePtr whole =
      xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha256Id, nullptr, xml(""), nullptr);
  xmlNodePtr x509 = xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(signature, nullptr));
  if (whole == nullptr || x509 == nullptr ||
      xmlSecTmplReferenceAddTransform(whole, xmlSecTransformEnvelopedId) == nullptr ||
      xmlSecTmplReferenceAddTransform(whole, xmlSecTransformExclC14NId) == nullptr ||
      xmlSecTmplX509DataAddCertificate(x509) == nullptr) {
    throw CryptoError("Nie można utworzyć podpisu");
  }
  addSignedProperties(doc.get(), signature, pair.certificate.get());
  const std::string target = std::string("#") + kSignedPropertiesId;
  xmlNodePtr properties = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha256Id, nullptr,
                                                          xml(target.c_str()), xml(kSignedPropertiesType));
  if (properties == nullptr ||
      xmlSecTmplReferenceAddTransform(properties, xmlSecTransformExclC14NId) == nullptr)
    throw CryptoError("Nie można utworzyć podpisu");

  DSigCtx context(xmlSecDSigCtxCreate(nullptr));
  if (context == nullptr) throw CryptoError("Nie można utworzyć podpisu");
  context->signKey = xmlsecKey(pair).release();  // the context owns it from here
  context->enabledReferenceUris =
      static_cast<xmlSecTransformUriType>(xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument);
  if (xmlSecDSigCtxSign(context.get(), signature) < 0)
    throw CryptoError("Podpisanie dokumentu nie powiodło się");
  xmlChar* out = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(doc.get(), &out, &size, "UTF-8");
  std::string signedDocument(text(out), static_cast<size_t>(size));
  xmlFree(out);
  return signedDocument;
}

Verification Verify(std::string_view document, std::string_view trustedCaPem) {
  Verification result;
  try {
    initialise();
    Doc doc = parse(document);
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    xmlNodePtr signature = xmlSecFindNode(root, xmlSecNodeSignature, xmlSecDSigNs);
    if (signature == nullptr) {
      result.error = "Dokument nie jest podpisany";
      return result;
    }
    const xmlChar* ids[] = {xml("Id"), nullptr};
    xmlSecAddIDs(doc.get(), root, ids);
    KeysMngr manager(xmlSecKeysMngrCreate());
    if (manager == nullptr || xmlSecCryptoAppDefaultKeysMngrInit(manager.get()) < 0 ||
        xmlSecCryptoAppKeysMngrCertLoadMemory(manager.get(),
                                              reinterpret_cast<const xmlSecByte*>(trustedCaPem.data()),
                                              static_cast<xmlSecSize>(trustedCaPem.size()),
                                              xmlSecKeyDataFormatPem, xmlSecKeyDataTypeTrusted) < 0) {
      result.error = "Nie można wczytać zaufanego certyfikatu CA";
      return result;
    }
    DSigCtx context(xmlSecDSigCtxCreate(manager.get()));
    if (context == nullptr) throw CryptoError("Nie można sprawdzić podpisu");
    context->enabledReferenceUris =
        static_cast<xmlSecTransformUriType>(xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument);
    if (xmlSecDSigCtxVerify(context.get(), signature) < 0 || context->signKey == nullptr) {
      result.error = "Certyfikat podpisu nie pochodzi od zaufanego wystawcy lub jest nieważny";
      return result;
    }
    if (context->status != xmlSecDSigStatusSucceeded) {
      result.error = "Podpis dokumentu jest nieprawidłowy";
      return result;
    }
    xmlSecKeyDataPtr x509 = xmlSecKeyGetData(context->signKey, xmlSecOpenSSLKeyDataX509Id);
    X509* signer = x509 != nullptr ? xmlSecOpenSSLKeyDataX509GetKeyCert(x509) : nullptr;
    if (signer == nullptr) {
      result.error = "Podpis nie zawiera certyfikatu podpisującego";
      return result;
    }
    const std::string signerDer = der(signer);
    bool wholeDocument = false;
    bool properties = false;
    const xmlSecSize references = xmlSecPtrListGetSize(&context->signedInfoReferences);
    for (xmlSecSize i = 0; i < references; ++i) {
      const auto* reference =
          static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&context->signedInfoReferences, i));
      if (reference->uri != nullptr && reference->uri[0] == '\0') wholeDocument = true;
      if (reference->type != nullptr && xmlStrEqual(reference->type, xml(kSignedPropertiesType)))
        properties = signedPropertiesNameCertificate(doc.get(), reference->uri, signerDer);
    }
    if (!wholeDocument) {
      result.error = "Podpis nie obejmuje całego dokumentu";
    } else if (!properties) {
      result.error = "Podpis nie ma właściwości XAdES wskazujących certyfikat podpisującego";
    } else {
      result.valid = true;
      result.signerCertificateDer = signerDer;
    }
  } catch (const CryptoError& e) {
    result.error = e.what();
  }
  return result;
}

}  // namespace platform::xades
