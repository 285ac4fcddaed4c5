// A provider's list answer: categories, live, movie or series streams, the
// reader picked by the first byte. Every record read is written.

#include "list_readers.h"
#include "record_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view body = inputText(data + 1, size - 1);
    withListReader(data[0], [&](auto read) {
        if (const auto records = readOrReject([&] { return read(body); }))
            static_cast<void>(writtenRecords(*records));
    });
    return 0;
}
