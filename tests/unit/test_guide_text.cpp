#include "presentation/widgets/live/guide_text.h"

#include <QTest>

class TestGuideText : public QObject
{
    Q_OBJECT

private slots:
    void guideTextsDecodeStrictly_data();
    void guideTextsDecodeStrictly();
    void longTextsAreCutToWholeCharacters_data();
    void longTextsAreCutToWholeCharacters();
};

void TestGuideText::guideTextsDecodeStrictly_data()
{
    QTest::addColumn<QByteArray>("base64");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("accents") << QByteArray("Q2Fmw6kgJiBDcsOobWU=") << u"Café & Crème"_qs << true;
    QTest::newRow("empty") << QByteArray() << QString() << true;
    QTest::newRow("missing padding") << QByteArray("Q2Fmw6k") << QString() << false;
    QTest::newRow("not base64") << QByteArray("Caf\xc3\xa9!") << QString() << false;
    // "null" is Base64 of bytes that are not UTF-8.
    QTest::newRow("null text") << QByteArray("null") << QString() << false;
    QTest::newRow("Latin-1 inside") << QByteArray("Q2Fm6Q==") << QString() << false;
}

void TestGuideText::guideTextsDecodeStrictly()
{
    QFETCH(QByteArray, base64);
    QFETCH(QString, text);
    QFETCH(bool, decodes);
    const std::optional<QString> decoded =
        decodeGuideText(std::string_view(base64.constData(), std::size_t(base64.size())));
    QCOMPARE(decoded.has_value(), decodes);
    if (decodes)
        QCOMPARE(*decoded, text);
}

void TestGuideText::longTextsAreCutToWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short enough") << u"Café"_qs << 5 << u"Café"_qs;
    QTest::newRow("a few bytes over") << u"Cafés"_qs << 5 << u"Cafés"_qs;
    QTest::newRow("long") << QString(30, u'a') << 10 << QString(10, u'a') + u"…"_qs;
    // "é" takes two bytes: a cut through it leaves it out whole.
    QTest::newRow("cut through a character")
        << QString(9, u'a') + QString(20, u'é') << 10 << QString(9, u'a') + u"…"_qs;
    QTest::newRow("four-byte characters") << u"😀"_qs.repeated(20) << 10 << u"😀😀…"_qs;
}

// A guide text of megabytes is shown cut, and only its start is decoded.
void TestGuideText::longTextsAreCutToWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, shown);
    const QByteArray base64 = text.toUtf8().toBase64();
    const std::optional<QString> decoded = decodeGuideText(
        std::string_view(base64.constData(), std::size_t(base64.size())), std::size_t(maxBytes));
    QVERIFY(decoded);
    QCOMPARE(*decoded, shown);
}

QTEST_APPLESS_MAIN(TestGuideText)
#include "test_guide_text.moc"
