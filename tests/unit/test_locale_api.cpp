#include "repository/locale/key_value_store.h"
#include "repository/locale/locale.h"
#include "repository/locale/storage.h"
#include "support/data_folder.h"
#include "support/log_capture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

using Json = StoredValue;

constexpr auto password = "Pw-7Kq!secret";
constexpr auto username = "alice-unique-name";
constexpr auto serverUrl = "http://iptv-secret-host.test:8080";

Json accountJson(const char *user = username)
{
    return Json{{"user_info",
                 {{"username", user},
                  {"password", password},
                  {"auth", 1},
                  {"exp_date", "1767225600"},
                  {"allowed_output_formats", {"m3u8", "ts"}}}},
                {"server_info", {{"url", "iptv-secret-host.test"}, {"port", "8080"}}}};
}

UserModel account(const char *user = username)
{
    return UserModel::fromJsonText(accountJson(user).dump(), serverUrl);
}

QString dumped(const std::shared_ptr<const Json> &value)
{
    return value ? QString::fromStdString(value->dump()) : QStringLiteral("<none>");
}

QString dumped(const std::optional<UserModel> &user)
{
    return user ? QString::fromStdString(user->toJson().dump()) : QStringLiteral("<none>");
}

} // namespace

class TestLocaleApi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noStoredAccount();
    void savedAccountReadsBack();
    void unreadableAccount_data();
    void unreadableAccount();
    void logOutRemovesOnlyTheAccount();
    void signOutSeenAtOnce();
    void refusedWritesAreReported();
    void nothingInClearOnDisk();

private:
    std::unique_ptr<TemporaryDataFolder> m_folder;
    std::unique_ptr<LogCapture> m_log;
    LocaleApi m_api;
};

void TestLocaleApi::initTestCase()
{
    m_folder = std::make_unique<TemporaryDataFolder>();
    QCoro::waitFor(openStorage());
}

void TestLocaleApi::init()
{
    QVERIFY(QCoro::waitFor(m_api.logOut()));
    m_log = std::make_unique<LogCapture>();
}

void TestLocaleApi::cleanup()
{
    QVERIFY(!m_log->anyLineContains(password));
    m_log.reset();
}

void TestLocaleApi::noStoredAccount()
{
    QCOMPARE(dumped(QCoro::waitFor(m_api.getUser())), "<none>");
    QVERIFY(m_log->lines().isEmpty());
}

void TestLocaleApi::savedAccountReadsBack()
{
    QVERIFY(QCoro::waitFor(m_api.saveUser(account("first"))));
    QVERIFY(QCoro::waitFor(m_api.saveUser(account())));
    const std::optional<UserModel> user = QCoro::waitFor(m_api.getUser());
    QCOMPARE(dumped(user), dumped(account()));
    QCOMPARE(QString::fromUtf8(user->server_info()->server_url()), serverUrl);
    // Stored as an object, the server address inside it.
    QVERIFY(locale().read("user")->is_object());
    QCOMPARE(dumped(locale().read("user")), QString::fromStdString(account().toJson().dump()));
    QVERIFY(m_log->lines().isEmpty());
}

void TestLocaleApi::unreadableAccount_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("error");

    QTest::newRow("text") << QByteArray(R"("alice")") << "the stored account is not a JSON object";
    QTest::newRow("array") << QByteArray(R"([1])") << "the stored account is not a JSON object";
    QTest::newRow("no server part") << QByteArray(R"({"user_info": {"username": "a"}})")
                                    << "\"server_info\" is missing or null";
    QTest::newRow("server part null")
        << QByteArray(R"({"user_info": {"username": "a"}, "server_info": null})")
        << "\"server_info\" is missing or null";
    QTest::newRow("server part a text")
        << QByteArray(R"({"server_info": "x"})") << "\"server_info\" is not an object";
    QTest::newRow("no address") << QByteArray(R"({"server_info": {"url": "h"}})")
                                << "\"server_url\" is missing or not a text";
    QTest::newRow("address a number") << QByteArray(R"({"server_info": {"server_url": 8080}})")
                                      << "\"server_url\" is missing or not a text";
    QTest::newRow("record rejects it") << QByteArray(R"({"user_info": {"exp_date": 1767225600},
                          "server_info": {"server_url": "http://h"}})")
                                       << "\"exp_date\" is neither a string nor null";
}

void TestLocaleApi::unreadableAccount()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, error);
    QCoro::waitFor(locale().write("user", Json::parse(stored.toStdString())));

    QCOMPARE(dumped(QCoro::waitFor(m_api.getUser())), "<none>");
    QCOMPARE(m_log->lines(), QStringList{"Error save User: " + error});
    QCOMPARE(dumped(locale().read("user")),
             QString::fromStdString(Json::parse(stored.toStdString()).dump()));
}

void TestLocaleApi::logOutRemovesOnlyTheAccount()
{
    QVERIFY(QCoro::waitFor(m_api.saveUser(account())));
    const std::string favoritesKey = std::string(username) + "-fav-lives";
    QCoro::waitFor(favoritesLocale().write(favoritesKey, Json("[]")));

    QVERIFY(QCoro::waitFor(m_api.logOut()));
    QCOMPARE(dumped(QCoro::waitFor(m_api.getUser())), "<none>");
    QCOMPARE(dumped(favoritesLocale().read(favoritesKey)), R"("[]")");
    QVERIFY(QCoro::waitFor(m_api.logOut()));
    QVERIFY(m_log->lines().isEmpty());
}

void TestLocaleApi::signOutSeenAtOnce()
{
    QVERIFY(QCoro::waitFor(m_api.saveUser(account())));
    auto loggingOut = m_api.logOut();
    // The splash screen's restore right after sign-out finds no account.
    QCOMPARE(dumped(QCoro::waitFor(m_api.getUser())), "<none>");
    QVERIFY(QCoro::waitFor(loggingOut));
}

void TestLocaleApi::refusedWritesAreReported()
{
    // A folder where the container's file belongs: replacing it fails even for root.
    const QString blocker = m_folder->file("default.store");
    QVERIFY(QFile::remove(blocker));
    QVERIFY(QDir().mkdir(blocker));

    QVERIFY(!QCoro::waitFor(m_api.saveUser(account())));
    QVERIFY(!QCoro::waitFor(m_api.logOut()));
    QCOMPARE(m_log->lines().size(), 2);
    QVERIFY(m_log->lines().at(0).startsWith("Error save User: "));
    QVERIFY(m_log->lines().at(1).startsWith("Error LogOut User: "));
    QVERIFY(m_log->lines().at(1).size() > QStringLiteral("Error LogOut User: ").size());

    QVERIFY(QDir().rmdir(blocker));
    QVERIFY(QCoro::waitFor(m_api.logOut()));
}

void TestLocaleApi::nothingInClearOnDisk()
{
    QVERIFY(QCoro::waitFor(m_api.saveUser(account())));
    const std::string stream =
        std::string(serverUrl) + "/movie/" + username + '/' + password + "/42.mp4";
    QCoro::waitFor(favoritesLocale().write(std::string(username) + "-watch-movies",
                                           Json(Json::array({{{"stream", stream}}}).dump())));

    int files = 0;
    QDirIterator it(m_folder->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const char *clear : {username, password, "iptv-secret-host", "1767225600"})
            QVERIFY2(!bytes.contains(clear), qPrintable(file.fileName() + " holds " + clear));
        ++files;
    }
    QCOMPARE(files, 3); // both containers and the key file
}

QTEST_GUILESS_MAIN(TestLocaleApi)
#include "test_locale_api.moc"
