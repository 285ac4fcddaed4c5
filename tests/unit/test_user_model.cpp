/*
 * Checks how a login answer becomes a UserModel and how the model is written back as JSON. Most
 * values are held as text, and a missing one reads as the word "null", while a few fields and the
 * two main parts can be truly absent. A server address may be handed in beside the JSON and fills
 * in only where the answer has none of its own. Each method ending in _data supplies the rows for
 * the test of the same name, and the last test sends one full answer through reading, writing and
 * reading again.
 */
#include "repository/models/json.h"
#include "repository/models/user.h"

#include <QTest>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Lets exceptions from the parser through, which rejectedShapes() relies on.
UserModel read(std::string_view text, std::optional<std::string_view> serverUrl = std::nullopt)
{
    return UserModel::fromJsonText(text, serverUrl);
}

// Passes the length along, because a string_view need not end in a zero byte.
QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

class TestUserModel : public QObject
{
    Q_OBJECT

private slots:
    void sparseLoginAnswer();
    void userInfoFields_data();
    void userInfoFields();
    void serverUrl_data();
    void serverUrl();
    void rejectedShapes_data();
    void rejectedShapes();
    void nullPartsAreAbsent();
    void roundTripKeepsEveryText();
};

void TestUserModel::sparseLoginAnswer()
{
    // An address is given but the answer has no server_info; the address alone must not bring that
    // part into being.
    const UserModel model = read(R"({"user_info": {"auth": 0}})", "http://h:8080");
    QVERIFY(model.user_info());
    QVERIFY(!model.server_info());
    const UserInfo &info = *model.user_info();
    // The number 0 becomes the text "0", while fields that are missing become the text "null".
    QCOMPARE(q(info.auth()), "0");
    QCOMPARE(q(info.username()), "null");
    QCOMPARE(q(info.password()), "null");
    QCOMPARE(q(info.max_connections()), "null");
    // These two are optionals: when missing they are empty and do not hold the word "null".
    QVERIFY(!info.exp_date());
    QVERIFY(!info.allowed_output_formats());
    // Comparing the whole text also fixes the order of the keys and the difference between "null"
    // in quotes, a text, and a bare null, an absent value.
    QCOMPARE(model.toJson().dump(),
             R"({"user_info":{"username":"null","password":"null","message":"null",)"
             R"("auth":"0","status":"null","exp_date":null,"is_trial":"null",)"
             R"("active_cons":"null","created_at":"null","max_connections":"null",)"
             R"("allowed_output_formats":null},"server_info":null})");
}

void TestUserModel::userInfoFields_data()
{
    QTest::addColumn<QByteArray>("userInfo");
    QTest::addColumn<QString>("maxConnections");
    QTest::addColumn<QString>("expDate"); // "<absent>" when absent
    QTest::addColumn<QStringList>("formats");

    QTest::newRow("numbers as text")
        << QByteArray(R"({"max_connections": 1, "exp_date": "1767225600",
                          "allowed_output_formats": ["m3u8", "ts"]})")
        << "1"
        << "1767225600" << QStringList{"m3u8", "ts"};
    // Numbers inside the list become text too, so [1, 2] reads as "1" and "2", and a null exp_date
    // counts as absent.
    QTest::newRow("strings kept") << QByteArray(R"({"max_connections": "1", "exp_date": null,
                          "allowed_output_formats": [1, 2]})")
                                  << "1"
                                  << "<absent>" << QStringList{"1", "2"};
}

void TestUserModel::userInfoFields()
{
    QFETCH(QByteArray, userInfo);
    QFETCH(QString, maxConnections);
    QFETCH(QString, expDate);
    QFETCH(QStringList, formats);
    const UserModel model = read("{\"user_info\": " + userInfo.toStdString() + "}");
    const UserInfo &info = *model.user_info();
    QCOMPARE(q(info.max_connections()), maxConnections);
    QCOMPARE(info.exp_date() ? q(*info.exp_date()) : QStringLiteral("<absent>"), expDate);
    // From here on this list hides the helper of the same name, so the model has to be read before
    // it.
    QStringList read;
    // Dereferenced without a check, so each row has to supply allowed_output_formats.
    for (const std::string &format : *info.allowed_output_formats())
        read << q(format);
    QCOMPARE(read, formats);
}

void TestUserModel::serverUrl_data()
{
    QTest::addColumn<QByteArray>("serverInfo");
    QTest::addColumn<QString>("given"); // empty: no address given
    QTest::addColumn<QString>("serverUrl");

    // The address handed in is taken as it is; the answer's own "url" value plays no part in it.
    QTest::newRow("given address used")
        << QByteArray(R"({"url": "h"})") << "http://example.test:8080"
        << "http://example.test:8080";
    QTest::newRow("own address kept")
        << QByteArray(R"({"server_url": "https://own:443"})") << "http://given:8080"
        << "https://own:443";
    // A null server_url counts as missing, so the given address steps in.
    QTest::newRow("null own address") << QByteArray(R"({"server_url": null})") << "http://given"
                                      << "http://given";
    QTest::newRow("no address at all") << QByteArray("{}") << ""
                                       << "null";
}

void TestUserModel::serverUrl()
{
    QFETCH(QByteArray, serverInfo);
    QFETCH(QString, given);
    QFETCH(QString, serverUrl);
    // The optional passed below holds only a view, so the text needs a name that outlives the
    // call.
    const std::string givenText = given.toStdString();
    const UserModel model =
        read("{\"server_info\": " + serverInfo.toStdString() + "}",
             given.isEmpty() ? std::nullopt : std::optional<std::string_view>(givenText));
    QVERIFY(!model.user_info());
    QCOMPARE(q(model.server_info()->server_url()), serverUrl);
    // No row has a port, so it must read as "null" whatever the address is.
    QCOMPARE(q(model.server_info()->port()), "null");
}

void TestUserModel::rejectedShapes_data()
{
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("user_info not an object") << QByteArray(R"({"user_info": []})");
    QTest::newRow("server_info not an object") << QByteArray(R"({"server_info": "x"})");
    // Unlike max_connections, which turns a number into text, exp_date accepts only a string or
    // null.
    QTest::newRow("exp_date a number") << QByteArray(R"({"user_info": {"exp_date": 17}})");
    QTest::newRow("exp_date a bool") << QByteArray(R"({"user_info": {"exp_date": true}})");
    QTest::newRow("formats not an array")
        << QByteArray(R"({"user_info": {"allowed_output_formats": "ts"}})");
    // Valid JSON, but an array at the top, as opposed to the next row, which is not complete JSON.
    QTest::newRow("not an object") << QByteArray("[]");
    QTest::newRow("malformed") << QByteArray(R"({"user_info": {)");
}

void TestUserModel::rejectedShapes()
{
    QFETCH(QByteArray, json);
    // The common base class is named so that both parse errors and wrong shapes count as a
    // refusal.
    QVERIFY_THROWS_EXCEPTION(std::exception, read(json.toStdString()));
}

void TestUserModel::nullPartsAreAbsent()
{
    // Null is read as a missing part, whereas the wrong types in rejectedShapes() throw. The given
    // address does not create server_info here either.
    const UserModel model = read(R"({"user_info": null, "server_info": null})", "http://h");
    QVERIFY(!model.user_info());
    QVERIFY(!model.server_info());
}

void TestUserModel::roundTripKeepsEveryText()
{
    // Mixes strings, whole numbers, a small fraction, a bool, a null, an empty string and the
    // literal text "null", to show what each turns into.
    const std::string login = R"({
        "user_info": {"username": "anna", "password": "p&ss word", "message": "",
                      "auth": 1, "status": "Active", "exp_date": "1767225600",
                      "is_trial": "0", "active_cons": 0, "created_at": 1.5e-7,
                      "max_connections": "null", "allowed_output_formats": ["m3u8", 2]},
        "server_info": {"url": "tv.example", "port": 8080, "https_port": "8443",
                        "server_protocol": "http", "rtmp_port": null,
                        "timezone": "Europe/Berlin", "timestamp_now": 1700000000,
                        "time_now": "2023-11-14 22:13:20", "process": true}})";
    const UserModel first = read(login, "http://tv.example:8080");
    const std::string written = first.toJson().dump();
    // The written text already holds server_url, so this second reading keeps its own address.
    const UserModel second = read(written, first.server_info()->server_url());
    QCOMPARE(second.toJson().dump(), written);

    // The ordered type keeps the keys as they were written; the plain one would sort them and make
    // the check of their order below worthless.
    const ordered_json json = ordered_json::parse(written);
    // get() throws on anything but a string, so this also checks that the value was written as
    // text.
    const auto text = [](const ordered_json &value) {
        return QString::fromStdString(value.get<std::string>());
    };
    // The exponent keeps its single digit and is not padded to 1.5e-07.
    QCOMPARE(text(json["user_info"]["created_at"]), "1.5e-7");
    QCOMPARE(text(json["user_info"]["max_connections"]), "null");
    // After reading, a JSON null and the text "null" in max_connections can no longer be told
    // apart.
    QCOMPARE(text(json["server_info"]["rtmp_port"]), "null");
    QCOMPARE(text(json["server_info"]["process"]), "true");
    QCOMPARE(text(json["server_info"]["server_url"]), "http://tv.example:8080");
    QStringList keys;
    for (const auto &item : json["server_info"].items())
        keys << QString::fromStdString(item.key());
    // The login has no server_url, so the key taken from the given address comes after the others.
    QCOMPARE(keys, QStringList({"url", "port", "https_port", "server_protocol", "rtmp_port",
                                "timezone", "timestamp_now", "time_now", "process", "server_url"}));
}

QTEST_APPLESS_MAIN(TestUserModel)
#include "test_user_model.moc"
