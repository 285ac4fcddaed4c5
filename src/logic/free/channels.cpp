#include "logic/free/channels.h"

#include "helpers/constants.h"

#include <array>

namespace {

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

} // namespace

Channels::Channels()
{
    static constexpr std::array<std::string_view, constants::kFreeChannelStreams.size()> names = {
        "Radio Alquraan Alkareem", "News Tv", "Radio Alahadeeth Alnabwya", "Kidzy TV", "NouNou TV",
    };
    for (std::size_t i = 0; i < names.size(); ++i)
        m_channels.append(Channel{text(names[i]), text(constants::kFreeChannelStreams[i]),
                                  Source::iptv, text(constants::kFreeChannelsWebsite)});
}
