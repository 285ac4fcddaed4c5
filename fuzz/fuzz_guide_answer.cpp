// A provider's short guide answer: read, then every programme written.

#include "record_support.h"

#include "repository/models/record_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (const auto listings = readOrReject([&] { return readEpgListings(inputText(data, size)); }))
        static_cast<void>(writtenRecords(*listings));
    return 0;
}
