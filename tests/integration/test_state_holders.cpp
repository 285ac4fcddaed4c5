/*
 * Drives the sign-in, category and channel state holders against a demo provider and a real
 * account store, and checks the states they emit, the rows of their models and the requests sent.
 * A test usually builds a holder, attaches a StateRecorder and waits until a given number of
 * states has come, since answers arrive through the event loop. Provider and store are shared, so
 * init() signs out and clears faults and recorded requests before each test. Tests that need an
 * account call signIn() first.
 */
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/models/search_filter.h"
#include "platform/system_chrome.h"
#include "repository/api/auth.h"
#include "repository/api/iptv.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/locale.h"
#include "repository/locale/storage.h"
#include "repository/models/json_dump.h"
#include "support/data_folder.h"
#include "support/demo_provider.h"
#include "support/log_capture.h"
#include "support/model_changes.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace {

// The state's name: the holder's name without "Bloc", then its kind
// ("LiveCatyLoading").
template <class Holder> QString stateName(const Holder &holder)
{
    // Cutting four letters relies on the class name ending in "Bloc": AuthBloc with Failed gives
    // "AuthFailed". The prefix comes from the object's real class while Kind may be inherited,
    // which is how the live and movie categories share CatyBloc's kinds and still get different
    // names.
    const QString holderName = QString::fromLatin1(holder.metaObject()->className()).chopped(4);
    return holderName + QString::fromLatin1(
                            QMetaEnum::fromType<typename Holder::Kind>().valueToKey(holder.kind()));
}

// Every state a holder emits, by name, with the time it came.
class StateRecorder
{
public:
    // Records from the moment it is built, so the state a holder starts in is not in the list. The
    // kind is read inside the signal, so two equal states in a row are both kept. The holder is
    // held by reference and has to be alive whenever it emits.
    template <class Holder> explicit StateRecorder(Holder &holder)
    {
        m_clock.start();
        QObject::connect(&holder, &StateHolderBase::stateChanged, &m_context, [this, &holder] {
            kinds << stateName(holder);
            times << m_clock.elapsed();
        });
    }

    // Both lists grow together: times[i] is when kinds[i] came, in milliseconds since the recorder
    // was built.
    QStringList kinds;
    QList<qint64> times;

private:
    // Stands as the receiver of the connection, so the connection ends with the recorder. Declared
    // after the lists, it is destroyed before them, and no late signal can write to a list that is
    // gone.
    QObject m_context;
    QElapsedTimer m_clock;
};

// In milliseconds, and only an upper bound: the waiting macros return as soon as their condition
// holds.
const auto timeout = 15000;

} // namespace

class TestStateHolders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void signInPausesBeforeSuccess();
    void failedSignInsEachReachTheScreens();
    void restoreSucceedsAtOnce();
    void signOutOnlyFails();
    void signInGivenUpDuringItsSaveStoresNothing();

    void categoriesLoadAndOverlap();
    void failedCategoryRequestIsToldFromAnEmptyOne();
    void movieCategoriesAskForVod();

    void channelsSwitchSections();
    void newerChannelsEventSupersedesSlowerOlder();
    void unknownSectionDoesNothing();
    void channelRowsHandOverTheirRecords();

private:
    void signIn();

    TemporaryDataFolder m_data;
    // Made in initTestCase() and kept for the whole run, so faults and recorded requests last from
    // test to test until init() clears them.
    std::unique_ptr<DemoProvider> m_provider;
    AuthApi m_authApi;
    IpTvApi m_ipTvApi;
};

void TestStateHolders::initTestCase()
{
    QCoro::waitFor(openStorage());
    m_provider = std::make_unique<DemoProvider>();
    // A failure here makes Qt Test skip the tests, which would otherwise each run into their
    // timeout.
    QVERIFY(m_provider->isRunning());
}

void TestStateHolders::init()
{
    QVERIFY(QCoro::waitFor(LocaleApi().logOut()));
    QVERIFY(m_provider->clearFaults());
    QVERIFY(m_provider->clearRequests());
}

void TestStateHolders::signIn()
{
    // Signs in through the API and not through a holder, so no states are emitted and the holder's
    // pause before success is not waited for.
    QVERIFY(QCoro::waitFor(m_authApi.registerUser(m_provider->username(), m_provider->password(),
                                                  m_provider->baseUrl())));
    // Drops the sign-in's own requests, so that a test counts only what it causes itself.
    QVERIFY(m_provider->clearRequests());
}

void TestStateHolders::signInPausesBeforeSuccess()
{
    AuthBloc bloc(m_authApi);
    QCOMPARE(bloc.kind(), AuthBloc::Initial);
    StateRecorder states(bloc);
    QElapsedTimer clock;
    clock.start();
    bloc.registerUser(m_provider->username(), m_provider->password(), m_provider->baseUrl());
    // The request is sent at once; the answer takes a while to come back.
    QCOMPARE(states.kinds, QStringList{QStringLiteral("AuthLoading")});
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 2, timeout);
    QCOMPARE(states.kinds.last(), QStringLiteral("AuthSuccess"));
    // The whole sign-in, pause included, has to take at least this long. A restore must stay under
    // 250 ms, so the two bounds do not overlap.
    QVERIFY2(clock.elapsed() >= 290, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(bloc.username(), m_provider->username());
    QCOMPARE(bloc.serverUrl(), m_provider->baseUrl());
    QVERIFY(!bloc.expDate().isEmpty());
    // The comparison includes the order of the orientations.
    QCOMPARE(SystemChrome::preferredOrientations(),
             (QList{SystemChrome::Orientation::LandscapeLeft,
                    SystemChrome::Orientation::LandscapeRight}));
}

void TestStateHolders::failedSignInsEachReachTheScreens()
{
    QVERIFY(m_provider->setFault(QStringLiteral("status:401@login")));
    AuthBloc bloc(m_authApi);
    StateRecorder states(bloc);
    // The second failure equals the first in kind and message, yet has to be emitted again, or a
    // screen would miss it. The count grows by two with each attempt: 2, then 4.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        bloc.registerUser(m_provider->username(), m_provider->password(), m_provider->baseUrl());
        QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 2 * attempt, timeout);
        QCOMPARE(bloc.message(), QStringLiteral("could not login!!"));
        // A failed sign-in leaves no name behind, even though one was passed in.
        QVERIFY(bloc.username().isEmpty());
    }
    QCOMPARE(states.kinds, (QStringList{"AuthLoading", "AuthFailed", "AuthLoading", "AuthFailed"}));
}

void TestStateHolders::restoreSucceedsAtOnce()
{
    signIn();
    AuthBloc bloc(m_authApi);
    StateRecorder states(bloc);
    bloc.getUser();
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 2, timeout);
    QCOMPARE(states.kinds, (QStringList{"AuthLoading", "AuthSuccess"}));
    // Only the sign-in pauses before success.
    QVERIFY2(states.times[1] - states.times[0] < 250,
             qPrintable(QString::number(states.times[1] - states.times[0])));
    QCOMPARE(bloc.username(), m_provider->username());
    // A restore reads the stored account only and asks the provider nothing.
    QVERIFY(m_provider->requests().isEmpty());
}

void TestStateHolders::signOutOnlyFails()
{
    signIn();
    AuthBloc bloc(m_authApi);
    StateRecorder states(bloc);
    bloc.getUser();
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 2, timeout);

    // The task ends when the event has been handled, so the state can be checked at once without a
    // waiting macro.
    QCoro::waitFor(bloc.add(AuthLogOut{}));
    QCOMPARE(states.kinds, (QStringList{"AuthLoading", "AuthSuccess", "AuthFailed"}));
    QCOMPARE(bloc.message(), QStringLiteral("LogOut"));
    QCOMPARE(SystemChrome::preferredOrientations(), (QList{SystemChrome::Orientation::PortraitDown,
                                                           SystemChrome::Orientation::PortraitUp}));
    QVERIFY(!QCoro::waitFor(LocaleApi().getUser()));

    // A restore after sign-out finds no account.
    bloc.getUser();
    // The three states so far, then Loading and Failed from the restore.
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 5, timeout);
    // The restore's message has replaced "LogOut", so the text on show belongs to the last event.
    QCOMPARE(bloc.message(), QStringLiteral("could not login!!"));
}

// Back while the sign-in's account is being saved: the cancellation wins, and
// neither this run nor the next start finds the account.
void TestStateHolders::signInGivenUpDuringItsSaveStoresNothing()
{
    AuthBloc bloc(m_authApi);
    StateRecorder states(bloc);
    // Saves run on these workers: held, the save waits where Back can come.
    QThreadPool *workers = QThreadPool::globalInstance();
    // Starts with nothing to acquire, so every job below blocks. One job for each thread the pool
    // may have fills it, and work queued afterwards has to wait.
    QSemaphore hold;
    for (int i = 0; i < workers->maxThreadCount(); ++i)
        workers->start([&hold] { hold.acquire(); });
    LogCapture log;
    bloc.registerUser(m_provider->username(), m_provider->password(), m_provider->baseUrl());
    // The account can be read from memory while its write is still held back, which marks the
    // moment the save is under way.
    QTRY_VERIFY_WITH_TIMEOUT(locale().read("user"), timeout);
    bloc.cancelSignIn();
    // One permit for each held job: with 8 threads, 8 jobs wait and 8 are released. With fewer,
    // some workers would stay blocked on a semaphore that ends with this function.
    hold.release(workers->maxThreadCount());
    // The log line tells that the given-up sign-in has run to its end; the store is checked only
    // after that.
    QTRY_VERIFY_WITH_TIMEOUT(
        log.anyLineContains(QStringLiteral("Error: the sign-in was cancelled")), timeout);

    // Neither success nor failure appears: giving up leads straight back to the start.
    QCOMPARE(states.kinds, (QStringList{"AuthLoading", "AuthInitial"}));
    QVERIFY(!locale().read("user"));
    // A second store over the same folder reads what is on disk, as the next start would. The
    // check above sees only the store already open in this run.
    KeyValueStore nextStart(m_data.path());
    KeyValueContainer *accounts = QCoro::waitFor(nextStart.open(QStringLiteral("default")));
    QVERIFY(!accounts->read("user"));
}

void TestStateHolders::categoriesLoadAndOverlap()
{
    signIn();
    LiveCatyBloc bloc(m_ipTvApi);
    // Watches the model for the whole test and fails it when rows or change signals break the
    // rules of Qt's item models.
    QAbstractItemModelTester tester(bloc.categories());
    QCOMPARE(bloc.kind(), CatyBloc::Initial);
    QCOMPARE(bloc.categories()->rowCount(), 0);

    StateRecorder states(bloc);
    bloc.getCategories();
    // Asked again before the first answer can arrive. Both runs go to their end here, unlike in
    // the channels holder, where a newer event drops the older one.
    bloc.getCategories();
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 4, timeout);
    QCOMPARE(states.kinds, (QStringList{"LiveCatyLoading", "LiveCatyLoading", "LiveCatySuccess",
                                        "LiveCatySuccess"}));
    QAbstractItemModel *model = bloc.categories();
    // One row more than the provider's categories, for the "All channels" row that the model adds
    // itself.
    QCOMPARE(model->rowCount(), int(bloc.state()->categories.size()) + 1);
    const QHash<int, QByteArray> roles = model->roleNames();
    // "All channels" comes first, then the provider's categories.
    const QModelIndex first = model->index(0, 0);
    QCOMPARE(model->data(first, roles.key("category_name")).toString(), "All channels");
    QCOMPARE(model->data(first, roles.key("category_id")).toString(), QString());
    const QModelIndex second = model->index(1, 0);
    QVERIFY(!model->data(second, roles.key("category_id")).toString().isEmpty());
    QVERIFY(!model->data(second, roles.key("category_name")).toString().isEmpty());
    // One request for each call: the second neither joins the first nor is answered from it.
    QCOMPARE(m_provider->requests().size(), 2);
    QVERIFY(m_provider->requests().constFirst().contains("action=get_live_categories"));
}

void TestStateHolders::failedCategoryRequestIsToldFromAnEmptyOne()
{
    signIn();
    LiveCatyBloc bloc(m_ipTvApi);
    QAbstractItemModelTester tester(bloc.categories());
    StateRecorder states(bloc);
    bloc.getCategories();
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 2, timeout);
    // Rows have to be there first, so that the count of 0 after the failure shows they were taken
    // away.
    QVERIFY(bloc.categories()->rowCount() > 0);

    QVERIFY(m_provider->setFault(QStringLiteral("status:500@get_live_categories")));
    bloc.getCategories();
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 4, timeout);
    QCOMPARE(bloc.kind(), CatyBloc::Failure);
    // A failure shows no "All channels" row either. That is what tells it from an empty answer,
    // which keeps this one row.
    QCOMPARE(bloc.categories()->rowCount(), 0);

    QVERIFY(m_provider->setFault(QStringLiteral("empty-array@get_live_categories")));
    bloc.getCategories();
    // The counts include the earlier loads: two states for each of the three.
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 6, timeout);
    QCOMPARE(bloc.kind(), CatyBloc::Success);
    QVERIFY(bloc.state()->categories.empty());
    // No category, yet the section's channels are there to see.
    QCOMPARE(bloc.categories()->rowCount(), 1);
    QCOMPARE(bloc.categories()->record(0).value(QStringLiteral("category_name")).toString(),
             QStringLiteral("All channels"));
}

void TestStateHolders::movieCategoriesAskForVod()
{
    signIn();
    MovieCatyBloc bloc(m_ipTvApi);
    QCOMPARE(bloc.kind(), CatyBloc::Initial);
    StateRecorder states(bloc);
    bloc.getCategories();
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 2, timeout);
    QCOMPARE(bloc.kind(), CatyBloc::Success);
    QCOMPARE(m_provider->requests().size(), 1);
    // The movie holder shares its kinds with the live one; the action it asks for is what sets it
    // apart.
    QVERIFY(m_provider->requests().constFirst().contains("action=get_vod_categories"));
}

void TestStateHolders::channelsSwitchSections()
{
    signIn();
    ChannelsBloc bloc(m_ipTvApi);
    QAbstractItemModelTester tester(bloc.channels());
    // This holder starts in Loading, before any event has come. The recorder is built later and
    // does not list it.
    QCOMPARE(bloc.kind(), ChannelsBloc::Loading);
    StateRecorder states(bloc);

    bloc.add({QString(), TypeCategory::live});
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 2, timeout);
    QCOMPARE(bloc.kind(), ChannelsBloc::LiveSuccess);
    // The model and its role numbers are fetched once, while live channels are shown, and then
    // used for movies and series too. The model has to stay the same object, and its roles have to
    // cover the fields of all three sections.
    QAbstractItemModel *model = bloc.channels();
    const QHash<int, QByteArray> roles = model->roleNames();
    QVERIFY(model->rowCount() > 0);
    QVERIFY(!model->data(model->index(0, 0), roles.key("stream_id")).toString().isEmpty());

    bloc.add({QString(), TypeCategory::movies});
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 4, timeout);
    // Skips the two states of the live load.
    QCOMPARE(states.kinds.mid(2), (QStringList{"ChannelsLoading", "ChannelsMovieSuccess"}));
    QVERIFY(model->rowCount() > 0);
    QVERIFY(!model->data(model->index(0, 0), roles.key("name")).toString().isEmpty());

    bloc.add({QString(), TypeCategory::series});
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 6, timeout);
    QCOMPARE(bloc.kind(), ChannelsBloc::SeriesSuccess);
    QVERIFY(model->rowCount() > 0);
    QVERIFY(!model->data(model->index(0, 0), roles.key("series_id")).toString().isEmpty());

    // A list that could not be had is a failure and shows no rows.
    QVERIFY(m_provider->setFault(QStringLiteral("status:500@get_live_streams")));
    bloc.add({QString(), TypeCategory::live});
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 8, timeout);
    QCOMPARE(states.kinds.mid(6), (QStringList{"ChannelsLoading", "ChannelsFailure"}));
    // The series rows shown before are gone as well, not left standing under the failure.
    QCOMPARE(model->rowCount(), 0);
}

void TestStateHolders::newerChannelsEventSupersedesSlowerOlder()
{
    signIn();
    QVERIFY(m_provider->setSlowSeconds(1.5));
    // Only the live list is delayed, so the movies asked for second are answered first.
    QVERIFY(m_provider->setFault(QStringLiteral("slow@get_live_streams")));
    ChannelsBloc bloc(m_ipTvApi);
    QAbstractItemModelTester tester(bloc.channels());
    StateRecorder states(bloc);

    // The task is kept so that the test can wait for the older event to end. Without that, the
    // states could be checked before the late answer had its chance to do harm.
    QCoro::Task<> older = bloc.add({QString(), TypeCategory::live});
    bloc.getChannels(QString(), ChannelsBloc::Movies);
    // Loading twice, once for each event, then the movies. A fourth state would mean that the
    // older event still got through.
    QTRY_COMPARE_WITH_TIMEOUT(states.kinds.size(), 3, timeout);
    // The slow live answer comes after the movies and is dropped.
    QCoro::waitFor(older);
    // Cancelled by the newer event, before or after it went out.
    QVERIFY(m_provider->requests().filter(QStringLiteral("get_live_streams")).size() <= 1);
    QCOMPARE(states.kinds,
             (QStringList{"ChannelsLoading", "ChannelsLoading", "ChannelsMovieSuccess"}));
    QVERIFY(bloc.channels()->rowCount() > 0);
}

void TestStateHolders::unknownSectionDoesNothing()
{
    signIn();
    ChannelsBloc bloc(m_ipTvApi);
    StateRecorder states(bloc);
    LogCapture log;
    // Neither 3 nor -1 names a section; the casts bring in numbers that the enum has no name for.
    bloc.getChannels(QString(), ChannelsBloc::Section(3));
    bloc.getChannels(QString(), ChannelsBloc::Section(-1));
    // Read straight after the calls, with no waiting: the refusal happens inside the call, before
    // any state or request.
    QCOMPARE(log.lines(),
             (QStringList{"Error: no stream section 3", "Error: no stream section -1"}));
    QVERIFY(states.kinds.isEmpty());
    QCOMPARE(bloc.kind(), ChannelsBloc::Loading);
    QVERIFY(m_provider->requests().isEmpty());
}

void TestStateHolders::channelRowsHandOverTheirRecords()
{
    signIn();
    ChannelsBloc bloc(m_ipTvApi);
    SearchFilter shown;
    shown.setSource(bloc.channels());
    // Watches the filter and not the holder's own model, since the views see the filter.
    ModelChanges changes(&shown);
    QCoro::waitFor(bloc.add({QString(), TypeCategory::live}));
    // Holding the state keeps its channel list alive, and with it the reference and the iterator
    // used below.
    const std::shared_ptr<const ChannelsState> state = bloc.state();
    // A failed load would hold another alternative, and std::get would then throw and end the
    // test.
    const auto &channels = std::get<ChannelsLiveSuccess>(*state).channels;
    QVERIFY(channels.size() > 2);

    const auto named = std::find_if(channels.begin(), channels.end(), [](const ChannelLive &c) {
        return c.name() == "Film Noir 24/7";
    });
    QVERIFY(named != channels.end());

    // Narrowed to that channel, whose row is then the first.
    const qsizetype resets = changes.reset.size();
    // The text differs in case and comes from the middle of "Film Noir 24/7", so the match has to
    // ignore case and look inside the name.
    shown.setSearch("NOIR 24");
    QCOMPARE(shown.rowCount(), 1);
    // The filter's row 0 has to lead back to the channel's place in the full list: the tenth
    // channel, for example, gives 9.
    QCOMPARE(shown.sourceRow(0), int(named - channels.begin()));
    const RecordHandle record = shown.record(0);
    const ChannelLive *handed = record.get<ChannelLive>();
    QVERIFY(handed);
    // Comparing the JSON text covers each field that toJson() writes, with no need for a
    // comparison operator on the record.
    QCOMPARE(QString::fromStdString(dumpJson(handed->toJson())),
             QString::fromStdString(dumpJson(named->toJson())));
    // A search starts the views afresh, in one step.
    QCOMPARE(changes.reset.size(), resets + 1);
}

// Starts a core application: the event loop that the holders need, with no window system.
QTEST_GUILESS_MAIN(TestStateHolders)
#include "test_state_holders.moc"
