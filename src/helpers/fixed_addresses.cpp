#include "helpers/fixed_addresses.h"

#include "helpers/constants.h"
#include "helpers/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

namespace {

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

template <std::size_t N> QStringList texts(const std::array<std::string_view, N> &values)
{
    QStringList list;
    for (const std::string_view value : values)
        list.append(text(value));
    return list;
}

// Only absolute http and https addresses: an operator's file must not point
// the application at local files or other schemes.
bool isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

std::optional<QString> addressAt(const QJsonObject &file, const char *key)
{
    const QJsonValue value = file.value(QLatin1String(key));
    if (value.isString() && isWebAddress(value.toString()))
        return value.toString();
    return std::nullopt;
}

// A list whose every entry is an address; exactly `count` of them unless 0.
std::optional<QStringList> addressListAt(const QJsonObject &file, const char *key, qsizetype count)
{
    const QJsonValue value = file.value(QLatin1String(key));
    if (!value.isArray() || value.toArray().isEmpty())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue entry : value.toArray()) {
        if (!entry.isString() || !isWebAddress(entry.toString()))
            return std::nullopt;
        list.append(entry.toString());
    }
    if (count != 0 && list.size() != count)
        return std::nullopt;
    return list;
}

template <class Value> void take(Value &target, std::optional<Value> value, const char *key)
{
    if (value)
        target = std::move(*value);
    else
        writeLog(QStringLiteral("Error: addresses file: no valid \"%1\"").arg(QLatin1String(key)));
}

void layOver(FixedAddresses &addresses, const QJsonObject &file)
{
    const auto has = [&file](const char *key) { return file.contains(QLatin1String(key)); };
    if (has("termsOfServiceUrl"))
        take(addresses.termsOfServiceUrl, addressAt(file, "termsOfServiceUrl"),
             "termsOfServiceUrl");
    if (has("makerUrl"))
        take(addresses.makerUrl, addressAt(file, "makerUrl"), "makerUrl");
    if (has("makerShortAddress")) {
        const QString shown = file.value(QLatin1String("makerShortAddress")).toString();
        take(addresses.makerShortAddress,
             shown.isEmpty() ? std::nullopt : std::optional<QString>(shown), "makerShortAddress");
    }
    if (has("bannerPictures"))
        take(addresses.bannerPictures, addressListAt(file, "bannerPictures", 0), "bannerPictures");
    if (has("freeChannelStreams"))
        take(addresses.freeChannelStreams,
             addressListAt(file, "freeChannelStreams", addresses.freeChannelStreams.size()),
             "freeChannelStreams");
    if (has("freeChannelsWebsite"))
        take(addresses.freeChannelsWebsite, addressAt(file, "freeChannelsWebsite"),
             "freeChannelsWebsite");
    if (has("trailerShortLinkBase"))
        take(addresses.trailerShortLinkBase, addressAt(file, "trailerShortLinkBase"),
             "trailerShortLinkBase");
}

} // namespace

FixedAddresses FixedAddresses::builtIn()
{
    return {text(constants::kTermsOfServiceUrl),
            text(constants::kMakerUrl),
            text(constants::kMakerShortAddress),
            texts(constants::kBannerPictures),
            texts(constants::kFreeChannelStreams),
            text(constants::kFreeChannelsWebsite),
            QStringLiteral("https://") + text(constants::kTrailerShortLinkHost)};
}

FixedAddresses FixedAddresses::read(const QStringList &files)
{
    FixedAddresses addresses = builtIn();
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (!document.isObject()) {
            writeLog(QStringLiteral("Error: addresses file %1: %2").arg(path, error.errorString()));
            continue;
        }
        layOver(addresses, document.object());
    }
    return addresses;
}

QStringList FixedAddresses::files()
{
    const QDir executableFolder(QCoreApplication::applicationDirPath());
    return {executableFolder.filePath(QLatin1String(kFileName)),
            QDir::cleanPath(executableFolder.filePath(
                QStringLiteral(LUMARO_INSTALLED_DATA_DIR "/") + QLatin1String(kFileName))),
            configFolder() + u'/' + QLatin1String(kFileName)};
}

const FixedAddresses &FixedAddresses::current()
{
    static const FixedAddresses addresses = read(files());
    return addresses;
}

QString configFolder()
{
    const QString moved = qEnvironmentVariable("LUMARO_CONFIG_DIR");
    if (!moved.isEmpty())
        return QDir(moved).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}
