#pragma once

// The continue-watching history of the signed-in account, kept in the storage container "favorites"
// under its user name. Holds no state.
class WatchingLocale
{};
