// A provider's details answer, of a movie (first byte even) or of a series
// (odd): read, then every record written, the episodes too.

#include "record_support.h"

#include "repository/models/record_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view body = inputText(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        if (const auto detail = readOrReject([&] { return readMovieDetail(body); }))
            static_cast<void>(writtenJson(detail->toJson()));
        return 0;
    }
    if (const auto details = readOrReject([&] { return readSerieDetails(body); })) {
        static_cast<void>(writtenJson(details->toJson()));
        for (const auto &[season, episodes] : details->episodes())
            static_cast<void>(writtenRecords(episodes));
    }
    return 0;
}
