// A stored list as the container "favorites" holds it: live, movie or series
// favourites, or a continue-watching list, picked by the first byte. What
// reads is written again, and the written list must read back the same.

#include "record_support.h"

#include "repository/models/record_lists.h"

namespace {

template <class Record>
void check(std::vector<Record> (*read)(std::string_view), std::string_view text)
{
    const auto records = readOrReject([&] { return read(text); });
    if (!records)
        return;
    const std::string written = writtenList(*records);
    const auto again = readOrReject([&] { return read(written); });
    if (!again)
        propertyFailed("a written list reads back", "rejected", written);
    expectEqual("a written list reads back", writtenList(*again), written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text = inputText(data + 1, size - 1);
    switch (data[0] & 3) {
    case 0:
        check(readChannelLiveList, text);
        break;
    case 1:
        check(readChannelMovieList, text);
        break;
    case 2:
        check(readChannelSerieList, text);
        break;
    default:
        check(readWatchingList, text);
        break;
    }
    return 0;
}
