/*
 * Asks the provider for its catalogue with the stored account and turns the answers into models.
 * Each operation describes its request as a CatalogueRequest and hands it to send(), which loads
 * the account, sends the request, has the answer parsed and logs a failure. The list operations
 * pass on an empty optional for a failure, so a caller can tell it from an empty list. Details and
 * guides go through orEmpty(), where that difference is dropped.
 */
#include "repository/api/iptv.h"

#include "helpers/log.h"
#include "repository/api/http_client.h"
#include "repository/api/provider_request.h"
#include "repository/locale/locale.h"
#include "repository/models/record_lists.h"

#include <functional>

namespace {

// One catalogue request, as every operation runs it.
struct CatalogueRequest
{
    QString action;
    QString parameterKey; // empty: no further parameter
    // Sent only along with a parameterKey, but part of the failure log line in either case.
    QString argument;
    // Ends with a space, since the argument follows it directly.
    QString failurePrefix;
    // Where the answer has no body.
    QByteArray emptyBodySubstitute;
    AnswerLimits limits;
    bool logServer = false;
    bool logAnsweringAddress = false;
};

// Thrown and caught within send(): an account lacking a part ends like a failed request, logged
// and without a result.
class AccountError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// read() runs on the answer reading thread; afterReading(), where given, on
// the caller's thread with what it read. Nothing when the request failed; an
// answer other than 200 within 200-299 is the empty result.
template <class Result>
QCoro::Task<std::optional<Result>> send(CatalogueRequest request,
                                        std::function<Result(std::string_view body)> read,
                                        std::function<void(const Result &)> afterReading = {},
                                        std::shared_ptr<RequestCancellation> cancellation = {})
{
    // Tasks are named before awaiting: GCC 12 mishandles temporaries in co_await.
    QCoro::Task<std::optional<UserModel>> reading = LocaleApi().getUser();
    // Loaded for each request and not kept in IpTvApi, so there is no copy here to update when the
    // account changes.
    const std::optional<UserModel> user = co_await reading;
    if (!user) {
        writeLog(QStringLiteral("User is Null"));
        co_return std::nullopt;
    }
    try {
        if (!user->server_info())
            throw AccountError("the stored account has no server part");
        if (!user->user_info())
            throw AccountError("the stored account has no user part");
        // Passes the length along because a string_view need not end with a null character.
        const auto text = [](std::string_view value) {
            return QString::fromUtf8(value.data(), qsizetype(value.size()));
        };
        const QString serverUrl = text(user->server_info()->server_url());
        if (request.logServer)
            writeLog(QStringLiteral("SERVER: ") + addressForLog(QUrl(serverUrl)));

        QueryParameters parameters{
            {QStringLiteral("password"), text(user->user_info()->password())},
            {QStringLiteral("username"), text(user->user_info()->username())},
            {QStringLiteral("action"), request.action}};
        if (!request.parameterKey.isEmpty())
            parameters.append({request.parameterKey, request.argument});

        QCoro::Task<HttpAnswer> sending =
            httpGet(playerApiUrl(serverUrl, parameters), request.limits, cancellation);
        HttpAnswer answer = co_await sending;
        if (request.logAnsweringAddress)
            writeLog(QStringLiteral("ID: ") + addressForLog(answer.finalUrl));
        if (answer.status != 200)
            co_return Result{};
        // The substitute gives the reader an empty JSON list to parse where the server sent
        // nothing at all.
        QCoro::Task<Result> parsing = readAnswer<Result>(
            answer.body.isEmpty() ? request.emptyBodySubstitute : std::move(answer.body),
            std::move(read));
        Result result = co_await parsing;
        // Still inside the try block: an exception thrown by the callback would turn the finished
        // result into a failure.
        if (afterReading)
            afterReading(result);
        co_return result;
    } catch (const std::exception &error) {
        // A cancelled request ends here too: for category 12 of the live channels the line reads
        // "Error Channel 12: the request was cancelled".
        writeLog(request.failurePrefix + request.argument + QStringLiteral(": ") +
                 QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

// The common form of the three stream list requests; the caller may still change the returned
// request before sending it.
CatalogueRequest streamList(QString action, QString categoryId, QString failurePrefix,
                            AnswerLimits limits)
{
    return {std::move(action),        QStringLiteral("category_id"), std::move(categoryId),
            std::move(failurePrefix), QByteArrayLiteral("[]"),       limits};
}

// Details and guides: a failure gives the empty result too.
template <class Result> QCoro::Task<Result> orEmpty(QCoro::Task<std::optional<Result>> sending)
{
    // Where Result is itself an optional there are two layers, the outer one empty for a failure
    // and the inner one for an answer without details; both come out as an empty Result.
    std::optional<Result> result = co_await sending;
    co_return result ? std::move(*result) : Result{};
}

} // namespace

IpTvApi::IpTvApi() : IpTvApi(listAnswerDeadlines) {}

// Only the deadlines can be chosen, the largest body stays that of streamListAnswer. They apply to
// the live, movie and series lists; categories, details and guides use limits of their own.
IpTvApi::IpTvApi(RequestDeadlines listDeadlines)
    : m_listLimits{listDeadlines, streamListAnswer.largestBody}
{}

QCoro::Task<IpTvApi::List<CategoryModel>> IpTvApi::getCategories(QString action) const
{
    // The action is given a second time as the argument so that the failure line names it; the
    // empty key keeps it from being sent twice.
    CatalogueRequest request{
        action, {}, action, QStringLiteral("Error "), QByteArrayLiteral("[]"), categoriesAnswer};
    request.logServer = true;
    return send<std::vector<CategoryModel>>(std::move(request), readCategoryList);
}

QCoro::Task<IpTvApi::List<ChannelLive>>
IpTvApi::getLiveChannels(QString categoryId,
                         std::shared_ptr<RequestCancellation> cancellation) const
{
    // categoryId is copied and not moved, because the comparison below still needs it.
    CatalogueRequest request = streamList(QStringLiteral("get_live_streams"), categoryId,
                                          QStringLiteral("Error Channel "), m_listLimits);
    // Without its key the category is left out of the address, which asks for the channels of all
    // categories; the argument stays for the failure line.
    if (categoryId == QLatin1String(kAllLiveChannels.data(), qsizetype(kAllLiveChannels.size())))
        request.parameterKey.clear();
    return send<std::vector<ChannelLive>>(std::move(request), readChannelLiveList, {},
                                          std::move(cancellation));
}

QCoro::Task<IpTvApi::List<ChannelMovie>>
IpTvApi::getMovieChannels(QString categoryId,
                          std::shared_ptr<RequestCancellation> cancellation) const
{
    return send<std::vector<ChannelMovie>>(
        streamList(QStringLiteral("get_vod_streams"), std::move(categoryId),
                   QStringLiteral("Error Channel "), m_listLimits),
        readChannelMovieList, {}, std::move(cancellation));
}

QCoro::Task<IpTvApi::List<ChannelSerie>>
IpTvApi::getSeriesChannels(QString categoryId,
                           std::shared_ptr<RequestCancellation> cancellation) const
{
    return send<std::vector<ChannelSerie>>(
        streamList(QStringLiteral("get_series"), std::move(categoryId),
                   QStringLiteral("Error Channel Series "), m_listLimits),
        readChannelSerieList, {}, std::move(cancellation));
}

QCoro::Task<std::optional<MovieDetail>> IpTvApi::getMovieDetails(QString movieId)
{
    CatalogueRequest request{
        QStringLiteral("get_vod_info"), QStringLiteral("vod_id"), std::move(movieId),
        QStringLiteral("Error Movie "), QByteArrayLiteral("[]"),  detailsAnswer};
    request.logAnsweringAddress = true;
    // Result is the optional itself here, so that a failed request can end as an empty value
    // without a default MovieDetail standing in for it.
    return orEmpty(send<std::optional<MovieDetail>>(std::move(request), [](std::string_view body) {
        return std::optional(readMovieDetail(body));
    }));
}

QCoro::Task<std::optional<SerieDetails>> IpTvApi::getSerieDetails(QString seriesId)
{
    return orEmpty(send<std::optional<SerieDetails>>(
        {QStringLiteral("get_series_info"), QStringLiteral("series_id"), std::move(seriesId),
         QStringLiteral("Error MovSerie "), QByteArray(), detailsAnswer},
        [](std::string_view body) { return std::optional(readSerieDetails(body)); }));
}

QCoro::Task<std::vector<EpgModel>> IpTvApi::getEPGbyStreamId(QString streamId)
{
    return orEmpty(send<std::vector<EpgModel>>(
        {QStringLiteral("get_short_epg"), QStringLiteral("stream_id"), std::move(streamId),
         QStringLiteral("Error EPG Series "), QByteArray(), guideAnswer},
        readEpgListings, [](const std::vector<EpgModel> &listings) {
            // Reached only once the listings were read: a failed request or a status such as 204
            // logs no length.
            writeLog(QStringLiteral("EPG length: ") + QString::number(listings.size()));
        }));
}
