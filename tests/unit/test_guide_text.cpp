#include "presentation/widgets/live/guide_text.h"

#include <QTest>

class TestGuideText : public QObject
{
    Q_OBJECT

private slots:
    void guideTextsDecodeStrictly_data();
    void guideTextsDecodeStrictly();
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

QTEST_APPLESS_MAIN(TestGuideText)
#include "test_guide_text.moc"
