#pragma once

#include <string>
#include <string_view>

// The raw guide id that a record must hand back unchanged: whole reals and
// nested keys out of order.
inline constexpr char rawGuideId[] = R"({"z":7.0,"a":{"y":2.0,"b":null}})";

// A live channel as a provider may send it, already in the record's own form
// (every field a text but the raw guide id), so that the written record is
// these very bytes.
inline std::string liveChannelText(std::string_view num, std::string_view name,
                                   std::string_view streamId, std::string_view guideId = rawGuideId)
{
    return R"({"num":")" + std::string(num) + R"(","name":")" + std::string(name) +
           R"(","stream_type":"live","stream_id":")" + std::string(streamId) +
           R"(","stream_icon":"","epg_channel_id":)" + std::string(guideId) +
           R"(,"added":"0","is_adult":"0","category_id":"1","custom_sid":"","tv_archive":"0",)"
           R"("direct_source":"","tv_archive_duration":"0"})";
}
