/*
 * Encrypts a container's contents into one self-describing block of bytes and opens it again,
 * using libsodium's XChaCha20-Poly1305. The block is a magic text, a version byte, the key's id, a
 * nonce, then the ciphertext with its tag. A reader can learn from sealingKeyId which key is
 * needed before it has that key; unseal then checks the id and the tag. Data that does not fit
 * gives an empty optional, while a libsodium that cannot start throws.
 */
#include "repository/locale/sealed_file.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::string_view magic = "LUMAROKV";
constexpr unsigned char formatVersion = 1;
// Each offset builds on the one before: the magic takes bytes 0 to 7, the version is byte 8 and
// the key id starts at 9. Changing a size here moves everything after it, so existing files would
// no longer open.
constexpr std::size_t keyIdOffset = magic.size() + 1;
constexpr std::size_t nonceOffset = keyIdOffset + std::tuple_size_v<KeyId>;
constexpr std::size_t nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t headerSize = nonceOffset + nonceSize;
constexpr std::size_t tagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::string_view keyIdContext = "lumaro storage key id";

static_assert(StorageKey::size == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

void requireSodium()
{
    // A repeated call returns 1, not an error, so each entry point can call this without tracking
    // whether it has run.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

const unsigned char *bytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char *>(text.data());
}

// What the tag covers besides the ciphertext: the header before the nonce and
// the container's name.
QByteArray associatedData(const QByteArray &header, std::string_view containerName)
{
    // The header part has a fixed length, so the name's start is never ambiguous. Because the name
    // is covered, a file sealed for one container does not open under another's name.
    QByteArray data = header.left(nonceOffset);
    data.append(containerName.data(), qsizetype(containerName.size()));
    return data;
}

} // namespace

StorageKey::StorageKey(const unsigned char *key)
{
    // Reads exactly size bytes, so the caller must have checked the length and started libsodium.
    // The id is a hash of a fixed text keyed with the key: the same key gives the same id, and the
    // id can stand in the file without revealing the key.
    std::memcpy(m_key.data(), key, size);
    crypto_generichash(m_id.data(), m_id.size(), bytesOf(keyIdContext), keyIdContext.size(),
                       m_key.data(), m_key.size());
}

StorageKey StorageKey::generate()
{
    requireSodium();
    std::array<unsigned char, size> key{};
    crypto_aead_xchacha20poly1305_ietf_keygen(key.data());
    StorageKey result(key.data());
    // sodium_memzero is not optimised away as a plain memset of a dying array may be. The result
    // already has its own copy.
    sodium_memzero(key.data(), key.size());
    return result;
}

std::optional<StorageKey> StorageKey::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() != qsizetype(size))
        return std::nullopt;
    requireSodium();
    return StorageKey(reinterpret_cast<const unsigned char *>(bytes.constData()));
}

QByteArray StorageKey::bytes() const
{
    return {reinterpret_cast<const char *>(m_key.data()), qsizetype(m_key.size())};
}

bool beginsLikeSealedFile(const QByteArray &start)
{
    // Only the bytes at hand are compared, so a cut-short start still counts: "LUM" is true, "LUX"
    // is false and an empty start is true.
    const qsizetype compared = std::min(start.size(), qsizetype(magic.size()));
    return QByteArrayView(start).first(compared) == QByteArrayView(magic.data(), compared);
}

std::optional<KeyId> sealingKeyId(const QByteArray &sealed)
{
    // The size check comes first and keeps the reads below in bounds. The smallest block accepted
    // is a header and a tag, which is what empty contents seal to. The id found here is not yet
    // authenticated; that happens in unseal.
    if (sealed.size() < qsizetype(headerSize + tagSize) || !sealed.startsWith(magic.data()) ||
        static_cast<unsigned char>(sealed[magic.size()]) != formatVersion)
        return std::nullopt;
    KeyId id{};
    std::memcpy(id.data(), sealed.constData() + keyIdOffset, id.size());
    return id;
}

QByteArray seal(std::string_view contents, const StorageKey &key, std::string_view containerName)
{
    requireSodium();
    QByteArray sealed(qsizetype(headerSize + contents.size() + tagSize), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(sealed.data());
    std::memcpy(out, magic.data(), magic.size());
    out[magic.size()] = formatVersion;
    std::memcpy(out + keyIdOffset, key.id().data(), key.id().size());
    // A fresh nonce for each call, since repeating one under the same key would break the
    // encryption. At 24 bytes it can be drawn at random without keeping a counter.
    randombytes_buf(out + nonceOffset, nonceSize);
    // Must follow the writes of magic, version and key id, which it copies out of the buffer.
    const QByteArray extra = associatedData(sealed, containerName);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        out + headerSize, &written, bytesOf(contents), contents.size(),
        reinterpret_cast<const unsigned char *>(extra.constData()), std::size_t(extra.size()),
        nullptr, out + nonceOffset, key.data());
    return sealed;
}

std::optional<QByteArray> unseal(const QByteArray &sealed, const StorageKey &key,
                                 std::string_view containerName)
{
    const std::optional<KeyId> id = sealingKeyId(sealed);
    if (!id || *id != key.id())
        return std::nullopt;
    requireSodium();
    // Cannot wrap around, because sealingKeyId has already refused anything shorter than header
    // and tag. For 5 bytes of contents, cipherSize is 21 and the buffer gets 21 - 16 = 5.
    const std::size_t cipherSize = std::size_t(sealed.size()) - headerSize;
    QByteArray contents(qsizetype(cipherSize - tagSize), Qt::Uninitialized);
    const auto *in = reinterpret_cast<const unsigned char *>(sealed.constData());
    const QByteArray extra = associatedData(sealed, containerName);
    unsigned long long read = 0;
    // Nonzero when the tag does not match: another name, or a changed header, nonce or ciphertext.
    // The buffer is then dropped. Empty contents that pass give an empty array, not an empty
    // optional.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char *>(contents.data()), &read, nullptr, in + headerSize,
            cipherSize, reinterpret_cast<const unsigned char *>(extra.constData()),
            std::size_t(extra.size()), in + nonceOffset, key.data()) != 0)
        return std::nullopt;
    return contents;
}
