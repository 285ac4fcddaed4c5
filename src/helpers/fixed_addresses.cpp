/*
 * Builds the set of outside addresses by starting from the compiled-in values and laying JSON
 * files over them, one key at a time. Each file is opened, checked for size, parsed and then
 * merged; a file that fails at one of these steps is skipped, and a bad value leaves the earlier
 * one in place. The process-wide set is built on first use from the standard file locations and
 * then kept, so later edits to the files show only after a restart.
 */
#include "helpers/fixed_addresses.h"

#include "helpers/constants.h"
#include "helpers/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <simdjson.h>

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

using JsonObject = simdjson::dom::object;

// A file an operator puts beside the application holds a handful of addresses.
constexpr qint64 kMostFileBytes = 64 * 1024;

// A missing key and a value that is not a string both give nothing, since simdjson carries the
// lookup's error through the chain. The result is a copy, so it outlives the parser that owns the
// string's bytes.
std::optional<QString> textAt(const JsonObject &file, const char *key)
{
    std::string_view value;
    if (file[key].get_string().get(value) != simdjson::SUCCESS)
        return std::nullopt;
    return text(value);
}

std::optional<QString> addressAt(const JsonObject &file, const char *key)
{
    std::optional<QString> address = textAt(file, key);
    if (address && isWebAddress(*address))
        return address;
    return std::nullopt;
}

// A list whose every entry is an address; exactly `count` of them unless 0.
std::optional<QStringList> addressListAt(const JsonObject &file, const char *key, qsizetype count)
{
    simdjson::dom::array entries;
    if (file[key].get_array().get(entries) != simdjson::SUCCESS || entries.size() == 0)
        return std::nullopt;
    QStringList list;
    for (const simdjson::dom::element entry : entries) {
        std::string_view value;
        // One bad entry rejects the whole list. Dropping just that entry would shift those after
        // it, and the stream list is matched to channel names by position.
        if (entry.get_string().get(value) != simdjson::SUCCESS || !isWebAddress(text(value)))
            return std::nullopt;
        list.append(text(value));
    }
    if (count != 0 && list.size() != count)
        return std::nullopt;
    return list;
}

// Replaces the target only when there is a value; otherwise the target keeps what the built-in set
// or an earlier file gave it, and the key is logged.
template <class Value> void take(Value &target, std::optional<Value> value, const char *key)
{
    if (value)
        target = std::move(*value);
    else
        writeLog(QStringLiteral("Error: addresses file: no valid \"%1\"").arg(QLatin1String(key)));
}

void layOver(FixedAddresses &addresses, const JsonObject &file)
{
    // Presence is tested apart from validity so that a file may leave keys out silently, while a
    // key that is there with a wrong value, null included, is logged.
    const auto has = [&file](const char *key) { return file[key].error() == simdjson::SUCCESS; };
    if (has("termsOfServiceUrl"))
        take(addresses.termsOfServiceUrl, addressAt(file, "termsOfServiceUrl"),
             "termsOfServiceUrl");
    if (has("makerUrl"))
        take(addresses.makerUrl, addressAt(file, "makerUrl"), "makerUrl");
    if (has("makerShortAddress")) {
        // This text is for display and may lack a scheme, as "example.com/lumaro" does, so it
        // would fail the web address check; it only has to be non-empty.
        const std::optional<QString> shown = textAt(file, "makerShortAddress");
        take(addresses.makerShortAddress, shown && !shown->isEmpty() ? shown : std::nullopt,
             "makerShortAddress");
    }
    // A count of 0 lets a file supply as many pictures as it likes, but at least one.
    if (has("bannerPictures"))
        take(addresses.bannerPictures, addressListAt(file, "bannerPictures", 0), "bannerPictures");
    // The required count is that of the list being replaced. It starts as the built-in five and
    // each accepted list must match it, so it stays five whatever the number of files.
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
    // The values are matched to the members by position, so this order must follow the declaration
    // order in the struct.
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
        // Skipped without a log line, because the standard locations are candidates and need not
        // all hold a file.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Checked before reading, so an oversized file is not loaded; one of exactly 65536 bytes
        // is still accepted.
        if (file.size() > kMostFileBytes) {
            writeLog(QStringLiteral("Error: addresses file %1: larger than %2 bytes")
                         .arg(path)
                         .arg(kMostFileBytes));
            continue;
        }
        const QByteArray bytes = file.read(kMostFileBytes);
        // The parsed object points into the parser's memory, so the parser has to stay alive until
        // the merge below is done.
        simdjson::dom::parser parser;
        JsonObject object;
        // The top level must be a JSON object; a syntax error or another kind of value, such as an
        // array, discards the whole file.
        const simdjson::error_code error =
            parser.parse(bytes.constData(), std::size_t(bytes.size())).get_object().get(object);
        if (error != simdjson::SUCCESS) {
            writeLog(QStringLiteral("Error: addresses file %1: %2")
                         .arg(path, QString::fromUtf8(simdjson::error_message(error))));
            continue;
        }
        layOver(addresses, object);
    }
    return addresses;
}

// Needs the QCoreApplication to exist, as the first two paths start from the executable's folder.
// The order matters: the user's copy comes last and so wins.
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
    // C++ runs this initialisation once even when several threads arrive together, and the
    // returned reference stays good until the process's statics are destroyed.
    static const FixedAddresses addresses = read(files());
    return addresses;
}

QString configFolder()
{
    // An empty variable counts as unset. A relative path is resolved against the working directory
    // of the moment.
    const QString moved = qEnvironmentVariable("LUMARO_CONFIG_DIR");
    if (!moved.isEmpty())
        return QDir(moved).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}
