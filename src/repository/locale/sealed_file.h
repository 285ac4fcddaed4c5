#pragma once

#include <QByteArray>

#include <array>
#include <optional>
#include <string_view>

// The on-disk form of a container: a short header naming the key that sealed
// it, then the contents encrypted and authenticated with that key
// (XChaCha20-Poly1305). The header and the container's name are authenticated
// too, so a file cannot be passed off as another container.
//
//   "LUMAROKV" | version 1 | key id (16) | nonce (24) | ciphertext + tag (16)

using KeyId = std::array<unsigned char, 16>;

// A storage key and the id recorded in the files it seals (the id reveals
// nothing of the key).
class StorageKey
{
public:
    static constexpr std::size_t size = 32;

    // A new random key.
    static StorageKey generate();
    // The key held in the bytes; nothing when they are not a key.
    static std::optional<StorageKey> fromBytes(const QByteArray &bytes);

    [[nodiscard]] QByteArray bytes() const;
    [[nodiscard]] const KeyId &id() const { return m_id; }
    [[nodiscard]] const unsigned char *data() const { return m_key.data(); }

private:
    explicit StorageKey(const unsigned char *key);

    std::array<unsigned char, size> m_key{};
    KeyId m_id{};
};

// True when the bytes may be the beginning of a file of this format, cut
// short anywhere (an interrupted write leaves any part of one).
[[nodiscard]] bool beginsLikeSealedFile(const QByteArray &start);

// The id of the key that sealed the file; nothing when the bytes do not start
// with a header of this format.
[[nodiscard]] std::optional<KeyId> sealingKeyId(const QByteArray &sealed);

[[nodiscard]] QByteArray seal(std::string_view contents, const StorageKey &key,
                              std::string_view containerName);

// The contents; nothing when the file was not sealed by this key for this
// container, or was changed since.
[[nodiscard]] std::optional<QByteArray> unseal(const QByteArray &sealed, const StorageKey &key,
                                               std::string_view containerName);
