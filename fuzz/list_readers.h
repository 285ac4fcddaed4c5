#pragma once

#include "repository/models/record_lists.h"

#include <cstdint>

// Calls check(reader) with the list answer reader that choice picks (its low
// two bits): categories, live, movie or series streams.
template <class Check> void withListReader(uint8_t choice, Check &&check)
{
    switch (choice & 3) {
    case 0:
        check(readCategoryList);
        break;
    case 1:
        check(readChannelLiveList);
        break;
    case 2:
        check(readChannelMovieList);
        break;
    default:
        check(readChannelSerieList);
        break;
    }
}
