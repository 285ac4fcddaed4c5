#pragma once

// What the sign-in and catalogue requests share: the API address, query
// encoding, time-outs and the body as the readers take it.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <string_view>

using QueryParameters = QList<QPair<QString, QString>>;

// A silent server ends in the failure path instead of holding a screen.
inline constexpr std::chrono::seconds signInIdleTimeout{30};
// List and details answers can take long to build on the provider's side.
inline constexpr std::chrono::seconds catalogueIdleTimeout{120};

// serverUrl + "/player_api.php" with the parameters in the given order, each
// value percent-encoded strictly ("+" too, which the provider reads as a blank).
[[nodiscard]] QUrl playerApiUrl(const QString &serverUrl, const QueryParameters &parameters);

// The address as text with the value of its "password" parameter left out.
[[nodiscard]] QString withoutPassword(const QUrl &url);

[[nodiscard]] inline std::string_view bodyText(const QByteArray &body)
{
    return {body.constData(), std::size_t(body.size())};
}
