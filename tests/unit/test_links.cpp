/*
 * Checks how a pasted playlist link becomes user name, password and server address, and which
 * addresses are refused. Accepted links go straight through convertM3uLink, while refused ones go
 * through M3uLinkReader as well, which must then return an empty map and log a fixed line. A
 * further test pins down what a successful read writes to the log. The last pair hands addresses
 * to UrlOpener and expects refusal with a single log line. Log checks hold a LogCapture during the
 * call and compare its lines afterwards.
 */
#include "helpers/url_opener.h"
#include "presentation/screens/user/m3u_link.h"
#include "presentation/screens/user/m3u_link_reader.h"
#include "support/log_capture.h"

#include <QTest>

// Links users paste (M3U playlists, read into the sign-in inputs) and
// addresses the application hands to the desktop.
class TestLinks : public QObject
{
    Q_OBJECT

private slots:
    void accountFromLink_data();
    void accountFromLink();
    void refusedLinks_data();
    void refusedLinks();
    void logShowsAddressOnly();
    void onlyWebAddressesLeave_data();
    void onlyWebAddressesLeave();
};

// The server address is scheme, host and port, without path or query. A port that is the scheme's
// default is dropped: 80 for http, 443 for https.
void TestLinks::accountFromLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("serverUrl");

    QTest::newRow("port 8080 with path")
        << "http://tv.example.com:8080/"
           "get.php?username=anna&password=s3cret&type=m3u_plus&output=ts"
        << "anna"
        << "s3cret"
        << "http://tv.example.com:8080";
    QTest::newRow("no port") << "http://tv.example.com/get.php?username=a&password=b"
                             << "a"
                             << "b"
                             << "http://tv.example.com";
    QTest::newRow("http default port") << "http://tv.example.com:80/get.php?username=a&password=b"
                                       << "a"
                                       << "b"
                                       << "http://tv.example.com";
    QTest::newRow("https default port")
        << "https://tv.example.com:443/get.php?username=a&password=b"
        << "a"
        << "b"
        << "https://tv.example.com";
    QTest::newRow("https other port") << "https://tv.example.com:8443/get.php?username=a&password=b"
                                      << "a"
                                      << "b"
                                      << "https://tv.example.com:8443";
    // A missing parameter comes out as the text "null", not as an empty string, and does not make
    // the link fail. The row "empty value" below shows that a parameter present without a value
    // stays empty.
    QTest::newRow("missing username") << "http://tv.example.com:8080/get.php?password=b"
                                      << "null"
                                      << "b"
                                      << "http://tv.example.com:8080";
    QTest::newRow("no query") << "http://tv.example.com:8080/get.php"
                              << "null"
                              << "null"
                              << "http://tv.example.com:8080";
    // The query must be split at & and = before its values are decoded: a%26b%3Dc%2Bd becomes
    // a&b=c+d, which would fall apart if decoded first.
    QTest::newRow("encoded values")
        << "http://tv.example.com:8080/get.php?username=J%C3%BCrgen%20K&password=a%26b%3Dc%2Bd"
        << QStringLiteral("Jürgen K") << "a&b=c+d"
        << "http://tv.example.com:8080";
    // A bare plus turns into a blank while %2B stays a plus, so pluses have to be replaced before
    // percent-decoding.
    QTest::newRow("plus in password is a blank")
        << "http://tv.example.com:8080/get.php?username=a&password=pa+ss"
        << "a"
        << "pa ss"
        << "http://tv.example.com:8080";
    QTest::newRow("repeated parameter: first value")
        << "http://tv.example.com:8080/get.php?username=first&username=second&password=b"
        << "first"
        << "b"
        << "http://tv.example.com:8080";
    QTest::newRow("empty value") << "http://tv.example.com:8080/get.php?username=&password=b"
                                 << ""
                                 << "b"
                                 << "http://tv.example.com:8080";
    QTest::newRow("upper-case scheme and host, user part and fragment dropped")
        << "HTTP://me:pw@TV.Example.COM:8080/get.php?username=a&password=b#top"
        << "a"
        << "b"
        << "http://tv.example.com:8080";
    QTest::newRow("address with blanks read leniently")
        << "http://tv.example.com:8080/get.php?username=a b&password=c d"
        << "a b"
        << "c d"
        << "http://tv.example.com:8080";
    // The brackets around an IPv6 host must survive, as they keep its colons apart from the one
    // before the port.
    QTest::newRow("loopback IPv6") << "http://[::1]:8080/get.php?username=a&password=b"
                                   << "a"
                                   << "b"
                                   << "http://[::1]:8080";
    QTest::newRow("pasted with blanks and a line break around it")
        << " \t http://tv.example.com:8080/get.php?username=a&password=b\r\n"
        << "a"
        << "b"
        << "http://tv.example.com:8080";
}

void TestLinks::accountFromLink()
{
    QFETCH(QString, link);
    const std::optional<M3uAccount> account = convertM3uLink(link);
    // QVERIFY leaves the test on failure, so the empty optional is not dereferenced below.
    QVERIFY(account);
    QTEST(account->username, "username");
    QTEST(account->password, "password");
    QTEST(account->serverUrl, "serverUrl");
}

void TestLinks::refusedLinks_data()
{
    QTest::addColumn<QString>("link");
    // Host, port and both parameters are there, yet without a path between port and query the link
    // is refused.
    QTest::newRow("query right after the port")
        << "http://tv.example.com:8080?username=a&password=b";
    QTest::newRow("no scheme, no host") << "/get.php?username=a";
    // By URL syntax "tv.example.com" before the colon can pass as a scheme, so this text may parse
    // and still name no host.
    QTest::newRow("host without scheme") << "tv.example.com:8080/get.php?username=a";
    QTest::newRow("not a web scheme") << "ftp://tv.example.com/get.php?username=a";
    QTest::newRow("file") << "file:///get.php?username=a";
    QTest::newRow("text") << "not a link at all";
}

void TestLinks::refusedLinks()
{
    QFETCH(QString, link);
    QVERIFY(!convertM3uLink(link));
    // Capturing starts after the direct call above, so the one expected line comes from the
    // reader.
    LogCapture log;
    QVERIFY(M3uLinkReader().read(link).isEmpty());
    QCOMPARE(log.lines(), QStringList{QStringLiteral("this text is not url!!")});
}

// The link carries the password: the log says where it points and no more.
void TestLinks::logShowsAddressOnly()
{
    LogCapture log;
    const QVariantMap account = M3uLinkReader().read(
        QStringLiteral("http://me:pw@tv.example.com/get.php?username=anna&password=s3cret"));
    QCOMPARE(account.value(QStringLiteral("password")).toString(), QStringLiteral("s3cret"));
    // The port is written out here even though the link has none, unlike in serverUrl, where a
    // default port is left out. User part, path and query are all absent.
    QCOMPARE(log.lines(), QStringList{QStringLiteral("http://tv.example.com:80")});
}

// The rows must be addresses that are refused, since one that was accepted would really be opened
// by running the test.
void TestLinks::onlyWebAddressesLeave_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("script") << "javascript:alert(1)";
    QTest::newRow("custom scheme") << "x-lumaro-test://run";
    // The scheme is a web one, so here it is the missing host that has to cause the refusal.
    QTest::newRow("no host") << "http:///path";
}

void TestLinks::onlyWebAddressesLeave()
{
    QFETCH(QString, url);
    LogCapture log;
    QVERIFY(!UrlOpener().open(QUrl(url)));
    // Only the number of lines is fixed, not their wording: a refusal leaves exactly one.
    QCOMPARE(log.lines().size(), 1);
}

QTEST_GUILESS_MAIN(TestLinks)
#include "test_links.moc"
