#pragma once

// The favourites of the signed-in account (live channels, movies, series), kept in the storage
// container "favorites" under its user name. Holds no state.
class FavoriteLocale
{};
