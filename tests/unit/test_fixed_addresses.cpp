#include "helpers/fixed_addresses.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFixedAddresses : public QObject
{
    Q_OBJECT

private slots:
    void missingFilesKeepTheBuiltInValues();
    void theUsersFileWinsKeyByKey();
    void invalidValuesFallBack_data();
    void invalidValuesFallBack();
    void theUsersFileLiesInTheConfigFolder();

private:
    QString write(const QString &name, const QByteArray &json)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QTemporaryDir m_folder;
};

void TestFixedAddresses::missingFilesKeepTheBuiltInValues()
{
    const FixedAddresses builtIn = FixedAddresses::builtIn();
    QCOMPARE(builtIn.bannerPictures.size(), 20);
    QCOMPARE(builtIn.freeChannelStreams.size(), 5);
    QVERIFY(FixedAddresses::read({m_folder.filePath(u"none.json"_qs)}) == builtIn);
    // The installed default holds the built-in values.
    QVERIFY(FixedAddresses::read({QStringLiteral(LUMARO_ADDRESSES_FILE)}) == builtIn);
}

void TestFixedAddresses::theUsersFileWinsKeyByKey()
{
    const QString installed = write(u"installed.json"_qs, R"({
        "termsOfServiceUrl": "https://operator.example/terms",
        "makerUrl": "https://operator.example/",
        "bannerPictures": ["https://operator.example/a.jpg", "https://operator.example/b.jpg"]
    })");
    const QString users = write(u"users.json"_qs, R"({
        "makerUrl": "http://127.0.0.1:8080/site",
        "makerShortAddress": "127.0.0.1/site",
        "trailerShortLinkBase": "http://127.0.0.1:8080",
        "freeChannelStreams": ["http://127.0.0.1/1.m3u8", "http://127.0.0.1/2.m3u8",
                               "http://127.0.0.1/3.m3u8", "http://127.0.0.1/4.m3u8",
                               "http://127.0.0.1/5.m3u8"]
    })");
    const FixedAddresses read = FixedAddresses::read({installed, users});
    QCOMPARE(read.termsOfServiceUrl, u"https://operator.example/terms"_qs);
    QCOMPARE(read.makerUrl, u"http://127.0.0.1:8080/site"_qs);
    QCOMPARE(read.makerShortAddress, u"127.0.0.1/site"_qs);
    QCOMPARE(read.bannerPictures, QStringList({u"https://operator.example/a.jpg"_qs,
                                               u"https://operator.example/b.jpg"_qs}));
    QCOMPARE(read.freeChannelStreams.at(4), u"http://127.0.0.1/5.m3u8"_qs);
    QCOMPARE(read.freeChannelsWebsite, FixedAddresses::builtIn().freeChannelsWebsite);
    QCOMPARE(read.trailerShortLinkBase, u"http://127.0.0.1:8080"_qs);
}

void TestFixedAddresses::invalidValuesFallBack_data()
{
    QTest::addColumn<QByteArray>("users");
    QTest::newRow("not JSON") << QByteArray("terms = https://x.example");
    QTest::newRow("not an object") << QByteArray(R"(["https://x.example"])");
    QTest::newRow("a local file") << QByteArray(R"({"termsOfServiceUrl": "file:///etc/passwd",
        "makerUrl": "/home/me/site.html", "freeChannelsWebsite": "javascript:void",
        "trailerShortLinkBase": "file:///tmp/trailers"})");
    QTest::newRow("other schemes and no host")
        << QByteArray(R"({"termsOfServiceUrl": "ftp://x.example/t", "makerUrl": "http:///path",
        "freeChannelsWebsite": "https//x.example"})");
    QTest::newRow("not texts") << QByteArray(R"({"termsOfServiceUrl": 7, "makerUrl": null,
        "makerShortAddress": "", "bannerPictures": "https://x.example/a.jpg",
        "freeChannelStreams": {}})");
    QTest::newRow("one bad entry spoils a list")
        << QByteArray(R"({"bannerPictures": ["https://x.example/a.jpg", "file:///tmp/b.jpg"],
        "freeChannelStreams": ["https://x.example/1", "https://x.example/2",
        "https://x.example/3", "https://x.example/4", "qrc:/5"]})");
    QTest::newRow("a list of the wrong length") << QByteArray(R"({"bannerPictures": [],
        "freeChannelStreams": ["https://x.example/1", "https://x.example/2"]})");
}

// Each invalid key of the user's file leaves the installed file's value, or
// the built-in one where that file has none.
void TestFixedAddresses::invalidValuesFallBack()
{
    QFETCH(QByteArray, users);
    const QString installed =
        write(u"installed.json"_qs, R"({"termsOfServiceUrl": "https://operator.example/terms"})");
    FixedAddresses expected = FixedAddresses::builtIn();
    expected.termsOfServiceUrl = u"https://operator.example/terms"_qs;
    QVERIFY(FixedAddresses::read({installed, write(u"users.json"_qs, users)}) == expected);
}

void TestFixedAddresses::theUsersFileLiesInTheConfigFolder()
{
    qputenv("LUMARO_CONFIG_DIR", m_folder.path().toUtf8());
    QCOMPARE(configFolder(), m_folder.path());
    QCOMPARE(FixedAddresses::files().constLast(), m_folder.filePath(u"addresses.json"_qs));
    QVERIFY(
        FixedAddresses::files().constFirst().startsWith(QCoreApplication::applicationDirPath()));
    qunsetenv("LUMARO_CONFIG_DIR");
    QVERIFY(configFolder() != m_folder.path());
}

QTEST_GUILESS_MAIN(TestFixedAddresses)
#include "test_fixed_addresses.moc"
