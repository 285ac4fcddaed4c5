/*
 * Drives the client code for sign-in, catalogue, details and guide against a DemoProvider, and
 * checks the values returned, the requests the provider recorded and the lines logged. Storage and
 * one provider are shared by the test functions, so init signs out and clears faults and requests
 * before each. Several functions call signIn first, which discards the requests and log lines it
 * caused. After each function, cleanup searches the log for the shared provider's password.
 */
#include "repository/api/auth.h"
#include "repository/api/http_client.h"
#include "repository/api/iptv.h"
#include "repository/api/provider_request.h"
#include "repository/locale/locale.h"
#include "repository/locale/storage.h"
#include "support/data_folder.h"
#include "support/demo_provider.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>

#include <memory>

#include <nlohmann/json.hpp>

namespace {

// QCoro::waitFor never returns from a task that throws; these tasks never do.
template <class T> T wait(QCoro::Task<T> task)
{
    // Runs the event loop until the task is done, which makes a coroutine usable from a plain test
    // function.
    return QCoro::waitFor(std::move(task));
}

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

// Keeps the task's result once it completes, also should the test end first.
// The length of a list the client answered; -1 for a failed request.
template <class Record> int listSize(const IpTvApi::List<Record> &list)
{
    return list ? int(list->size()) : -1;
}

// Both arguments are taken by value, so the coroutine frame owns the task and a share of the
// result while suspended. A reference to a local of the test would dangle once a failed check
// returned early.
template <class T>
QCoro::Task<> keepResult(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> result)
{
    *result = co_await task;
}

} // namespace

class TestProviderClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signInSendsOneRequestAndStores();
    void signInFailures_data();
    void signInFailures();
    void signInWithAwkwardPassword();
    void signInDropsUserInfoFromTheAddress();
    void noAccountSendsNothing();
    void requestShapeAndParameterOrder();
    void catalogueStatusAndShapes_data();
    void catalogueStatusAndShapes();
    void movieDetailsLogsAddressWithoutPassword();
    void guideListings();
    void largeAnswerIsReadOffTheUiThread();

private:
    void signIn();

    // Constructed with the test object, thus before initTestCase opens the storage; being declared
    // first, it is also destroyed last.
    TemporaryDataFolder m_data;
    std::unique_ptr<DemoProvider> m_provider;
    std::unique_ptr<LogCapture> m_log;
};

void TestProviderClient::initTestCase()
{
    QCoro::waitFor(openStorage());
    m_provider = std::make_unique<DemoProvider>();
    QVERIFY(m_provider->isRunning());
}

void TestProviderClient::init()
{
    // The order counts: signing out comes first, so that no account stays from the function
    // before, and the log capture comes last, so that lines written during these steps are not
    // counted by the tests.
    QVERIFY(wait(LocaleApi().logOut()));
    QVERIFY(m_provider->clearFaults());
    QVERIFY(m_provider->clearRequests());
    m_log = std::make_unique<LogCapture>();
}

void TestProviderClient::cleanup()
{
    QVERIFY2(!m_log->anyLineContains(m_provider->password()), "a log line shows the password");
    m_log.reset();
}

// Registers the shared provider's account, which the API calls then find in storage, and leaves
// the request list and the log empty, so that a test can compare both exactly.
void TestProviderClient::signIn()
{
    const auto user = wait(AuthApi().registerUser(m_provider->username(), m_provider->password(),
                                                  m_provider->baseUrl()));
    QVERIFY(user);
    QVERIFY(m_provider->clearRequests());
    // The test looks at the lines of what follows.
    QVERIFY(!m_log->anyLineContains(m_provider->password()));
    // Reset first: a plain assignment would build the new capture while the old one still exists.
    m_log.reset();
    m_log = std::make_unique<LogCapture>();
}

void TestProviderClient::signInSendsOneRequestAndStores()
{
    const auto user = wait(AuthApi().registerUser(m_provider->username(), m_provider->password(),
                                                  m_provider->baseUrl()));
    QVERIFY(user);
    QCOMPARE(text(user->user_info()->username()), m_provider->username());
    QCOMPARE(text(user->server_info()->server_url()), m_provider->baseUrl());
    // The exact list shows that sign-in takes one request. Its query puts username first, unlike
    // the catalogue requests, which begin with password.
    QCOMPARE(m_provider->requests(),
             QStringList{QStringLiteral("/player_api.php?username=demo&password=demo-pass")});
    // The logged address keeps the password parameter but drops its value.
    QCOMPARE(m_log->lines(),
             QStringList{m_provider->baseUrl() +
                         QStringLiteral("/player_api.php?username=demo&password=")});

    const auto stored = wait(LocaleApi().getUser());
    QVERIFY(stored);
    // Comparing the JSON text covers each field that toJson writes, so a value lost on the way to
    // storage and back shows up.
    QCOMPARE(stored->toJson().dump(), user->toJson().dump());
}

void TestProviderClient::signInFailures_data()
{
    // An empty fault means that none is set; the two rows that have it fail on the server address
    // instead.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("server"); // empty: the provider's address
    QTest::addColumn<bool>("errorLine");
    QTest::addColumn<bool>("signedIn");

    // The one failure without an error line: 204 ends in no user, but quietly.
    QTest::newRow("204") << "status:204@login" << QString() << false << false;
    QTest::newRow("401") << "status:401@login" << QString() << true << false;
    QTest::newRow("500") << "status:500@login" << QString() << true << false;
    QTest::newRow("empty body") << "empty@login" << QString() << true << false;
    QTest::newRow("array") << "empty-array@login" << QString() << true << false;
    QTest::newRow("not json") << "not-json@login" << QString() << true << false;
    // The provider's answer to a wrong password ("auth" 0) is no sign-in.
    QTest::newRow("rejected") << "rejected@login" << QString() << true << false;
    QTest::newRow("no scheme") << QString() << "127.0.0.1:1" << true << false;
    QTest::newRow("other scheme") << QString() << "ftp://127.0.0.1" << true << false;
}

void TestProviderClient::signInFailures()
{
    QFETCH(QString, fault);
    QFETCH(QString, server);
    QFETCH(bool, errorLine);
    QFETCH(bool, signedIn);
    if (!fault.isEmpty())
        QVERIFY(m_provider->setFault(fault));
    const auto user =
        wait(AuthApi().registerUser(m_provider->username(), m_provider->password(),
                                    server.isEmpty() ? m_provider->baseUrl() : server));
    QCOMPARE(bool(user), signedIn);
    const QStringList errors =
        m_log->lines().filter(QRegularExpression(QStringLiteral("^Error: .+")));
    QCOMPARE(errors.size(), errorLine ? 1 : 0);
    // One line is logged in each row whatever the outcome, so 500 gives two lines and 204 gives
    // one.
    QCOMPARE(m_log->lines().size(), errorLine ? 2 : 1);
    // A failed sign-in must store nothing, or later calls would find an account.
    QCOMPARE(bool(wait(LocaleApi().getUser())), false);
}

void TestProviderClient::signInWithAwkwardPassword()
{
    // The credentials hold characters with a meaning in addresses and queries. They are set at
    // construction, so this needs a provider of its own.
    DemoProvider::Options options;
    options.username = QStringLiteral("an na");
    options.password = QStringLiteral("p&s#w/o+r d%");
    DemoProvider provider(options);
    QVERIFY(provider.isRunning());
    const auto user =
        wait(AuthApi().registerUser(options.username, options.password, provider.baseUrl()));
    QVERIFY(user);
    QCOMPARE(text(user->user_info()->auth()), "1");
    // Goes beyond sign-in: the credentials now come from the stored account and are encoded for a
    // catalogue request. A list with entries shows that the provider accepted them.
    QVERIFY(listSize(wait(IpTvApi().getLiveChannels(QStringLiteral("1")))) > 0);
    // Needed here because cleanup looks for the shared provider's password, not this one.
    QVERIFY(!m_log->anyLineContains(options.password));
}

void TestProviderClient::signInDropsUserInfoFromTheAddress()
{
    QString typed = m_provider->baseUrl();
    // indexOf finds the first of the two slashes, so + 2 is the place right after both: behind
    // "http:" the slashes start at 5 and the text goes in at 7, ahead of the host.
    typed.insert(typed.indexOf(u"//") + 2, u"alice:hidden@");
    const auto user =
        wait(AuthApi().registerUser(m_provider->username(), m_provider->password(), typed));
    QVERIFY(user);
    // The typed user part must be gone from the returned user, from the stored one and from the
    // log.
    QCOMPARE(text(user->server_info()->server_url()), m_provider->baseUrl());
    const auto stored = wait(LocaleApi().getUser());
    QVERIFY(stored);
    QCOMPARE(text(stored->server_info()->server_url()), m_provider->baseUrl());
    QVERIFY(!m_log->anyLineContains(QStringLiteral("hidden")));
}

void TestProviderClient::noAccountSendsNothing()
{
    // No account is no list: a failure, not an empty catalogue.
    QCOMPARE(listSize(wait(IpTvApi().getCategories(QStringLiteral("get_live_categories")))), -1);
    QCOMPARE(listSize(wait(IpTvApi().getLiveChannels(QStringLiteral("1")))), -1);
    QVERIFY(!wait(IpTvApi::getMovieDetails(QStringLiteral("1001"))));
    QVERIFY(!wait(IpTvApi::getSerieDetails(QStringLiteral("2001"))));
    QVERIFY(wait(IpTvApi::getEPGbyStreamId(QStringLiteral("101"))).empty());
    // Five calls, five lines; the empty request list below shows that each stopped before the
    // network.
    QCOMPARE(m_log->lines(), QStringList(5, QStringLiteral("User is Null")));
    QVERIFY(m_provider->requests().isEmpty());
}

void TestProviderClient::requestShapeAndParameterOrder()
{
    signIn();
    const QString credentials = QStringLiteral("/player_api.php?password=demo-pass&username=demo");
    QVERIFY(listSize(wait(IpTvApi().getCategories(QStringLiteral("get_live_categories")))) > 0);
    QVERIFY(m_log->lines().contains(QStringLiteral("SERVER: ") + m_provider->baseUrl()));
    // The result is ignored, as the call is made for its address. The id must arrive as
    // 5%20%26%206; a bare & would end the category_id value and start another parameter.
    wait(IpTvApi().getLiveChannels(QStringLiteral("5 & 6")));
    // The whole live section, channels without a category among them.
    QCOMPARE(listSize(wait(IpTvApi().getLiveChannels(QString()))), 13);
    QVERIFY(listSize(wait(IpTvApi().getMovieChannels(QStringLiteral("11")))) > 0);
    QVERIFY(listSize(wait(IpTvApi().getSeriesChannels(QStringLiteral("21")))) > 0);
    QVERIFY(wait(IpTvApi::getSerieDetails(QStringLiteral("2001"))));
    // An exact comparison, so order counts both among the requests and among their parameters. The
    // third entry has no category_id, because an empty id leaves the parameter out.
    QCOMPARE(m_provider->requests(),
             QStringList(
                 {credentials + QStringLiteral("&action=get_live_categories"),
                  credentials + QStringLiteral("&action=get_live_streams&category_id=5%20%26%206"),
                  credentials + QStringLiteral("&action=get_live_streams"),
                  credentials + QStringLiteral("&action=get_vod_streams&category_id=11"),
                  credentials + QStringLiteral("&action=get_series&category_id=21"),
                  credentials + QStringLiteral("&action=get_series_info&series_id=2001")}));
}

void TestProviderClient::catalogueStatusAndShapes_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("linePrefix"); // empty: no failure line

    // For lists, a 204, an empty array and an empty body count as an empty catalogue, not as a
    // failure.
    QTest::newRow("list 204") << "status:204"
                              << "live" << QString();
    QTest::newRow("list []") << "empty-array"
                             << "live" << QString();
    QTest::newRow("list empty body") << "empty"
                                     << "movies" << QString();
    QTest::newRow("list 404") << "status:404"
                              << "live"
                              << "Error Channel 7: ";
    QTest::newRow("list 500") << "status:500"
                              << "series"
                              << "Error Channel Series 7: ";
    // Valid JSON of the wrong kind: an object where a list is expected is a failure.
    QTest::newRow("list object") << "rejected"
                                 << "live"
                                 << "Error Channel 7: ";
    QTest::newRow("list not json") << "not-json"
                                   << "movies"
                                   << "Error Channel 7: ";
    QTest::newRow("categories 401") << "status:401"
                                    << "categories"
                                    << "Error get_vod_categories: ";
    QTest::newRow("movie []") << "empty-array"
                              << "movie"
                              << "Error Movie 7: ";
    // Unlike for lists, an empty body is a failure for details, while a 204 is not, as the "series
    // 204" row shows.
    QTest::newRow("movie empty body") << "empty"
                                      << "movie"
                                      << "Error Movie 7: ";
    QTest::newRow("series empty body") << "empty"
                                       << "series details"
                                       << "Error MovSerie 7: ";
    QTest::newRow("series 204") << "status:204"
                                << "series details" << QString();
    // The rejected body is a valid object, but has no listings in it, which the guide logs as a
    // failure.
    QTest::newRow("guide without listings") << "rejected"
                                            << "guide"
                                            << "Error EPG Series 7: ";
    QTest::newRow("guide empty body") << "empty"
                                      << "guide"
                                      << "Error EPG Series 7: ";
}

void TestProviderClient::catalogueStatusAndShapes()
{
    QFETCH(QString, fault);
    QFETCH(QString, operation);
    QFETCH(QString, linePrefix);
    signIn();
    // Set after signIn, which has to run without a fault.
    QVERIFY(m_provider->setFault(fault));
    const QString id = QStringLiteral("7");
    // Lists: -1 for a failure, told apart from an empty answer; details and
    // guides: 0 for their empty result either way.
    const bool list =
        QStringList{u"live"_qs, u"movies"_qs, u"series"_qs, u"categories"_qs}.contains(operation);
    // 1 is a value that no row expects; each branch below replaces it.
    int size = 1;
    if (operation == QLatin1String("live"))
        size = listSize(wait(IpTvApi().getLiveChannels(id)));
    else if (operation == QLatin1String("movies"))
        size = listSize(wait(IpTvApi().getMovieChannels(id)));
    else if (operation == QLatin1String("series"))
        size = listSize(wait(IpTvApi().getSeriesChannels(id)));
    else if (operation == QLatin1String("categories"))
        size = listSize(wait(IpTvApi().getCategories(QStringLiteral("get_vod_categories"))));
    else if (operation == QLatin1String("movie"))
        size = wait(IpTvApi::getMovieDetails(id)) ? 1 : 0;
    else if (operation == QLatin1String("series details"))
        size = wait(IpTvApi::getSerieDetails(id)) ? 1 : 0;
    else
        size = int(wait(IpTvApi::getEPGbyStreamId(id)).size());
    // "list 500" is a list with a prefix, so -1. "list 204" has no prefix, so 0. "movie []" has a
    // prefix but is no list, so 0 as well, and the log check below is what tells it from a quiet
    // empty result.
    QCOMPARE(size, list && !linePrefix.isEmpty() ? -1 : 0);

    const QStringList failures =
        m_log->lines().filter(QRegularExpression(QStringLiteral("^Error")));
    if (linePrefix.isEmpty()) {
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().startsWith(linePrefix), qPrintable(failures.first()));
        // Something must follow the prefix, so that the line gives more than the name of the
        // failed call.
        QVERIFY(failures.first().size() > linePrefix.size());
    }
}

void TestProviderClient::movieDetailsLogsAddressWithoutPassword()
{
    signIn();
    const auto movie = wait(IpTvApi::getMovieDetails(QStringLiteral("1001")));
    QVERIFY(movie);
    QCOMPARE(m_log->lines(),
             QStringList{
                 QStringLiteral("ID: ") + m_provider->baseUrl() +
                 QStringLiteral(
                     "/player_api.php?password=&username=demo&action=get_vod_info&vod_id=1001")});
}

void TestProviderClient::guideListings()
{
    signIn();
    const auto listings = wait(IpTvApi::getEPGbyStreamId(QStringLiteral("101")));
    QCOMPARE(listings.size(), std::size_t(4));
    QCOMPARE(m_log->lines(), QStringList{QStringLiteral("EPG length: 4")});
    // The start times are compared as text, so the check relies on a format whose text order is
    // also time order.
    QVERIFY(text(listings[0].start()) < text(listings[1].start()));
}

// 100 000 channels take the reader a fifth of a second: the UI thread must
// go on handling events meanwhile. The reading thread is held until the
// answer is in, so the request can complete only once it has read it there.
void TestProviderClient::largeAnswerIsReadOffTheUiThread()
{
    DemoProvider::Options options;
    options.username = m_provider->username();
    options.password = m_provider->password();
    // Sets how many channels category 90 returns below.
    options.size = 100'000;
    DemoProvider provider(options);
    QVERIFY(provider.isRunning());
    QVERIFY(wait(AuthApi().registerUser(options.username, options.password, provider.baseUrl())));

    // Starts with nothing to acquire, so the job below blocks the reading thread until release is
    // called.
    QSemaphore release;
    answerReadingThread().start([&release] { release.acquire(); });
    // A failed check returns early, and without this the job would hold the thread for good.
    // Declared after the semaphore, the guard runs before the semaphore is destroyed.
    auto releaseOnFailure = qScopeGuard([&release] { release.release(); });
    QObject receiver;
    bool answered = false;
    // With receiver as context, the connection ends when the test returns, so a later reply cannot
    // write to a flag that is gone.
    QObject::connect(&httpClient(), &QNetworkAccessManager::finished, &receiver,
                     [&answered] { answered = true; });
    // Three layers: the outer optional is empty until the task completes, the list in it tests
    // false for a failed request, and beneath that is the vector. Hence the checks on *channels,
    // **channels and ***channels further down.
    const auto channels = std::make_shared<std::optional<IpTvApi::List<ChannelLive>>>();
    // The request starts right here, as a QCoro task runs up to its first suspension when called.
    // The handle is kept to ask for completion at the end.
    QCoro::Task<> request = keepResult(IpTvApi().getLiveChannels(QStringLiteral("90")), channels);

    QTRY_VERIFY_WITH_TIMEOUT(answered, 60'000);
    QVERIFY2(!*channels, "the answer was read on the UI thread");
    // A queued call is delivered by the event loop, so this flag shows that the thread still
    // handles events while the answer waits to be read.
    bool turned = false;
    QMetaObject::invokeMethod(
        &receiver, [&turned] { turned = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(turned);
    QVERIFY(!*channels);

    // Dismissed so that the semaphore is released once, by the next line.
    releaseOnFailure.dismiss();
    release.release();
    QTRY_VERIFY_WITH_TIMEOUT(channels->has_value(), 30'000);
    QVERIFY(**channels);
    const std::vector<ChannelLive> &read = ***channels;
    // The count with the first and last names shows that neither end was cut off and that the
    // order was kept.
    QCOMPARE(read.size(), std::size_t(100'000));
    QCOMPARE(text(read.front().name()), QStringLiteral("Bulk Channel 1"));
    QCOMPARE(text(read.back().name()), QStringLiteral("Bulk Channel 100000"));
    QVERIFY(request.isReady());
}

QTEST_GUILESS_MAIN(TestProviderClient)
#include "test_provider_client.moc"
