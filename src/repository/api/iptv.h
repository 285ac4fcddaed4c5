#pragma once

// The provider's catalogue client: asks "/player_api.php" for categories, streams, details and
// guides. Holds no state: each request reads the stored account.
class IpTvApi
{};
