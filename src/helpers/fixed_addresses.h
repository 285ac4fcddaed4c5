#pragma once

#include <QString>
#include <QStringList>

// The fixed outside addresses (terms page, maker's site, banner pictures, free
// channel streams), read from "addresses.json": the default beside the
// executable in a build tree, or in the installed data folder
// (LUMARO_INSTALLED_DATA_DIR from the executable's folder), overridden key by
// key by the user's copy in the configuration folder. A key that is missing
// or invalid in every file keeps its built-in value.
struct FixedAddresses
{
    QString termsOfServiceUrl;
    QString makerUrl;
    QString makerShortAddress;
    QStringList bannerPictures;
    // In the order of the built-in free channel names.
    QStringList freeChannelStreams;
    QString freeChannelsWebsite;
    // Scheme and host (and port) of the video site's short links for trailers.
    QString trailerShortLinkBase;

    static constexpr auto kFileName = "addresses.json";

    bool operator==(const FixedAddresses &) const = default;

    [[nodiscard]] static FixedAddresses builtIn();
    // The built-in values with the valid keys of each file laid over them in
    // turn: a later file wins. A missing or unreadable file changes nothing.
    [[nodiscard]] static FixedAddresses read(const QStringList &files);
    // The files the application reads, the defaults first.
    [[nodiscard]] static QStringList files();
    // The process's addresses, read once on first use.
    [[nodiscard]] static const FixedAddresses &current();
};

// The folder of the user's configuration: LUMARO_CONFIG_DIR when set,
// otherwise the platform's per-user application configuration folder.
[[nodiscard]] QString configFolder();
