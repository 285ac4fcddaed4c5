// The provider's sign-in answer, read with the address the user typed; the
// account is then stored and read back as a later start reads it, and must
// come back the same.

#include "record_support.h"

#include "repository/models/user.h"

namespace {

constexpr std::string_view typedServer = "http://127.0.0.1:8080";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const auto user =
        readOrReject([&] { return UserModel::fromJsonText(inputText(data, size), typedServer); });
    if (!user)
        return 0;
    const std::string stored = writtenJson(user->toJson());
    // Only an account with a server part is read back: the rest lacks an address.
    if (!user->server_info())
        return 0;
    // The store keeps the value parsed, and hands out its text.
    const auto kept = nlohmann::ordered_json::parse(stored);
    const std::string keptServer = kept.at("server_info").at("server_url").get<std::string>();
    const auto again =
        readOrReject([&] { return UserModel::fromJsonText(dumpJson(kept), keptServer); });
    if (!again)
        propertyFailed("a stored account reads back", "rejected", stored);
    expectEqual("a stored account reads back", writtenJson(again->toJson()), stored);
    return 0;
}
