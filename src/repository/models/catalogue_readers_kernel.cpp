// Compiled once for every kernel (see src/CMakeLists.txt): all that the
// catalogue readers reach with the kernel's instruction sets goes into one
// object of which only the table below stays visible.

#include "repository/models/catalogue_readers.h"
#include "repository/models/json.h"

namespace {

template <class Record> std::vector<Record> readList(std::string_view body)
{
    typename Record::Texts::Builder scratch;
    return readJsonArrayOfObjects<Record>(
        body, [&](JsonObject &object) { return Record::fromJson(object, scratch); });
}

} // namespace

extern "C" const CatalogueReaders LUMARO_CATALOGUE_READERS_OF(SIMDJSON_BUILTIN_IMPLEMENTATION) = {
    SIMDJSON_STRINGIFY(SIMDJSON_BUILTIN_IMPLEMENTATION),
    readList<CategoryModel>,
    readList<ChannelLive>,
    readList<ChannelMovie>,
    readList<ChannelSerie>,
    releaseLargeThreadBuffers,
    [] { return threadParser().capacity(); },
};
