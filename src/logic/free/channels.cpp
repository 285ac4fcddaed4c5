/*
 * Builds the fixed channel list by pairing the names written here with the stream addresses of the
 * current FixedAddresses.
 */
#include "logic/free/channels.h"

#include "helpers/constants.h"
#include "helpers/fixed_addresses.h"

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
    const FixedAddresses &addresses = FixedAddresses::current();
    // Name and address are matched by index alone, so reordering one side without the other would
    // put names on the wrong streams.
    for (std::size_t i = 0; i < names.size(); ++i)
        m_channels.append(Channel{text(names[i]), addresses.freeChannelStreams.at(qsizetype(i)),
                                  Source::iptv, addresses.freeChannelsWebsite});
}
