#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

// When a live stream that broke off is opened again: after each of the first
// delays in turn, then every `then`, as long as the attempt falls within
// `limit` of the break.
struct ReconnectSchedule
{
    std::vector<std::chrono::milliseconds> first{std::chrono::seconds(1), std::chrono::seconds(2),
                                                 std::chrono::seconds(4), std::chrono::seconds(8)};
    std::chrono::milliseconds then{std::chrono::seconds(15)};
    std::chrono::milliseconds limit{std::chrono::minutes(2)};

    // The wait before attempt `attempt` (from 0), `elapsed` after the break;
    // none once that attempt would fall beyond the limit.
    [[nodiscard]] std::optional<std::chrono::milliseconds>
    delayBefore(std::size_t attempt, std::chrono::milliseconds elapsed) const
    {
        const std::chrono::milliseconds delay = attempt < first.size() ? first[attempt] : then;
        if (elapsed + delay > limit)
            return std::nullopt;
        return delay;
    }
};
