#include "repository/api/auth.h"

#include "helpers/helpers.h"
#include "helpers/log.h"
#include "repository/api/http_client.h"
#include "repository/api/provider_request.h"
#include "repository/locale/locale.h"

QCoro::Task<SignInResult>
AuthApi::registerUser(QString username, QString password, QString serverUrl,
                      std::shared_ptr<RequestCancellation> cancellation) const
{
    // A user name and password typed into the address would be stored and
    // shown on the settings screen: the provider's own credentials are enough.
    serverUrl = withoutUserInfo(serverUrl);
    const QUrl address = playerApiUrl(serverUrl, {{QStringLiteral("username"), username},
                                                  {QStringLiteral("password"), password}});
    writeLog(addressForLog(address));
    try {
        // Tasks are named before awaiting: GCC 12 mishandles temporaries in co_await.
        QCoro::Task<HttpAnswer> request = httpGet(address, signInAnswer, cancellation);
        HttpAnswer answer = co_await request;
        if (answer.status != 200)
            co_return SignInResult{};
        QCoro::Task<UserModel> parsing = readAnswer<UserModel>(
            std::move(answer.body), [server = serverUrl.toStdString()](std::string_view body) {
                return UserModel::fromJsonText(body, server);
            });
        UserModel user = co_await parsing;
        // The provider's answer to a wrong user name or password: an account
        // that can sign in to nothing is no sign-in.
        if (user.user_info() && user.user_info()->auth() == "0") {
            writeLog(QStringLiteral("Error: the provider refused the user name or password"));
            co_return SignInResult{};
        }
        const auto givenUp = [cancellation] { return cancellation && cancellation->isCancelled(); };
        if (givenUp())
            throw HttpError("the sign-in was cancelled");
        // A sign-in whose storing failed still succeeds: the account is in
        // hand. One given up while it was being stored ends as given up, with
        // the store as it was: never stored and cancelled at once.
        QCoro::Task<bool> saving = LocaleApi().saveUser(user, givenUp);
        co_await saving;
        if (givenUp())
            throw HttpError("the sign-in was cancelled");
        co_return SignInResult{std::move(user)};
    } catch (const ServerUnreachable &error) {
        writeLog(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
        co_return SignInResult{std::nullopt, true};
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
        co_return SignInResult{};
    }
}
