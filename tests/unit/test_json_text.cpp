/*
 * Checks the text form of single JSON values, and that text which is not JSON throws. Each test
 * puts its value into a small object under "v", and textFormOf() reads that object and turns the
 * value into text while the reader is still at work. The tables compare bytes, so number
 * formatting, UTF-8 and replacement characters have to match exactly. No state is shared between
 * the rows.
 */
#include "repository/models/json_text.h"

#include <QTest>

namespace {

// Text form of the value under "v" in the given object text.
std::string textFormOf(std::string_view document)
{
    // The text is taken inside the callback, while the value is being read, and leaves as a string
    // of its own. The field's name is not looked at: of several fields the last one counts, and an
    // object without fields gives an empty text.
    return readJsonObject(document, [](JsonObject &object) {
        std::string text;
        object.forEachField([&](std::string_view, JsonValue &value) { text = textForm(value); });
        return text;
    });
}

} // namespace

class TestJsonText : public QObject
{
    Q_OBJECT

private slots:
    void textForm_data()
    {
        // Byte columns keep the comparison exact; a QString would first turn the UTF-8 into
        // UTF-16.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("text");

        QTest::newRow("string") << QByteArray("\"abc\"") << QByteArray("abc");
        QTest::newRow("empty string") << QByteArray("\"\"") << QByteArray("");
        QTest::newRow("escapes") << QByteArray("\"a\\u00e9\\n\\\"\"")
                                 << QByteArray("a\xC3\xA9\n\"");
        QTest::newRow("upper-case hex escape")
            << QByteArray(R"("\u00C9")") << QByteArray("\xC3\x89");
        // The two halves make one character: 0x10000 + (0x3D << 10) + 0xFA is U+1F4FA, four bytes
        // in UTF-8.
        QTest::newRow("surrogate pair")
            << QByteArray(R"("\ud83d\udcfa")") << QByteArray("\xF0\x9F\x93\xBA");
        // Half a pair has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD. The expected
        // literal is split because the "b" after \xBD would be read as one more hex digit.
        QTest::newRow("lone high surrogate") << QByteArray(R"("a\ud800b")")
                                             << QByteArray("a\xEF\xBF\xBD"
                                                           "b");
        QTest::newRow("lone low surrogate")
            << QByteArray(R"("\udc00")") << QByteArray("\xEF\xBF\xBD");
        // Only the half is replaced. The escape after it was looked at as a possible second half
        // and must still give its "A".
        QTest::newRow("high surrogate before another escape") << QByteArray(R"("\ud800\u0041\n")")
                                                              << QByteArray("\xEF\xBF\xBD"
                                                                            "A\n");
        // The first half stands alone although another high half follows; that one has to stay
        // free to pair with the third escape.
        QTest::newRow("high surrogate before a pair")
            << QByteArray(R"("\ud83d\ud83d\udcfa")") << QByteArray("\xEF\xBF\xBD\xF0\x9F\x93\xBA");
        // Gives the same text as a bare null further down, so the text form does not tell the two
        // apart.
        QTest::newRow("string null") << QByteArray("\"null\"") << QByteArray("null");
        QTest::newRow("integer") << QByteArray("1") << QByteArray("1");
        QTest::newRow("negative") << QByteArray("-1") << QByteArray("-1");
        QTest::newRow("zero") << QByteArray("0") << QByteArray("0");
        QTest::newRow("int64 max")
            << QByteArray("9223372036854775807") << QByteArray("9223372036854775807");
        QTest::newRow("int64 min")
            << QByteArray("-9223372036854775808") << QByteArray("-9223372036854775808");
        // Above the int64 range but within uint64, so it must not wrap to a negative number.
        QTest::newRow("uint64 max")
            << QByteArray("18446744073709551615") << QByteArray("18446744073709551615");
        // Too long for either integer type, yet all digits stay; going through a double would keep
        // only about seventeen.
        QTest::newRow("beyond 64 bits") << QByteArray("123456789012345678901234567890")
                                        << QByteArray("123456789012345678901234567890");
        // A real keeps its ".0", which separates 7.0 from the integer 7.
        QTest::newRow("whole real") << QByteArray("7.0") << QByteArray("7.0");
        QTest::newRow("real") << QByteArray("3.85") << QByteArray("3.85");
        QTest::newRow("half") << QByteArray("1.5") << QByteArray("1.5");
        QTest::newRow("two") << QByteArray("2.0") << QByteArray("2.0");
        QTest::newRow("negative zero") << QByteArray("-0.0") << QByteArray("-0.0");
        QTest::newRow("tenth") << QByteArray("0.1") << QByteArray("0.1");
        // The shortest digits that read back as the same double; here that takes all seventeen, as
        // "0.3" is a different number.
        QTest::newRow("shortest") << QByteArray("0.30000000000000004")
                                  << QByteArray("0.30000000000000004");
        QTest::newRow("exponent whole") << QByteArray("1e2") << QByteArray("100.0");
        QTest::newRow("exponent capital") << QByteArray("1.25E3") << QByteArray("1250.0");
        // Plain digits are still used at 1e20. At 1e21 the form changes to an exponent, with a
        // sign and at least one digit after the point.
        QTest::newRow("large plain") << QByteArray("1e20") << QByteArray("100000000000000000000.0");
        QTest::newRow("large exponent") << QByteArray("1e21") << QByteArray("1.0e+21");
        QTest::newRow("large mantissa") << QByteArray("1.5e300") << QByteArray("1.5e+300");
        // The same change at the small end: 0.000001 stays plain, while a tenth of it is written
        // 1.0e-7.
        QTest::newRow("small plain") << QByteArray("0.000001") << QByteArray("0.000001");
        QTest::newRow("smaller plain") << QByteArray("0.0000001") << QByteArray("1.0e-7");
        QTest::newRow("trailing zeros") << QByteArray("12.500") << QByteArray("12.5");
        QTest::newRow("zeros inside") << QByteArray("100.050") << QByteArray("100.05");
        QTest::newRow("plain zero") << QByteArray("0.000") << QByteArray("0.0");
        QTest::newRow("fifteen digits")
            << QByteArray("-1234567.89012345") << QByteArray("-1234567.89012345");
        QTest::newRow("sixteen digits")
            << QByteArray("1234567.890123456") << QByteArray("1234567.890123456");
        // The text is made from the double, not copied from the input, so the last digit 7 comes
        // back as 6.
        QTest::newRow("seventeen digits rounded")
            << QByteArray("0.12345678901234567") << QByteArray("0.12345678901234566");
        // The double gives the seventeen digits 12345678901234568, and zeros fill up the places
        // before the point.
        QTest::newRow("large plain decimal")
            << QByteArray("123456789012345678901.5") << QByteArray("123456789012345680000.0");
        QTest::newRow("small exponent") << QByteArray("1.5e-7") << QByteArray("1.5e-7");
        QTest::newRow("negative small") << QByteArray("-1e-7") << QByteArray("-1.0e-7");
        // The largest double is about 1.8e308. A number beyond it is kept as it was written,
        // capital E and plus sign included, and does not become infinity.
        QTest::newRow("beyond the double range") << QByteArray("1e400") << QByteArray("1e400");
        QTest::newRow("negative beyond the double range")
            << QByteArray("-1.5E+999") << QByteArray("-1.5E+999");
        QTest::newRow("true") << QByteArray("true") << QByteArray("true");
        QTest::newRow("false") << QByteArray("false") << QByteArray("false");
        QTest::newRow("null") << QByteArray("null") << QByteArray("null");
        // Spaces between the parts go, those inside a string stay.
        QTest::newRow("array") << QByteArray("[1, \"a b\"]") << QByteArray("[1,\"a b\"]");
        QTest::newRow("object") << QByteArray("{ \"k\" : [ ] }") << QByteArray("{\"k\":[]}");
    }

    void textForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, text);
        // The value is put in as it stands: "1" makes the document {"v": 1}.
        const std::string document = "{\"v\": " + json.toStdString() + "}";
        QCOMPARE(QByteArray::fromStdString(textFormOf(document)), text);
    }

    // The reader promises to throw on text that is not JSON, also where the
    // parser types a value by its first byte alone.
    void notJsonThrows_data()
    {
        QTest::addColumn<QByteArray>("json");

        // JSON allows no digit after a leading zero, so taking the 0 and leaving the rest would be
        // wrong.
        QTest::newRow("leading zero") << QByteArray("0123");
        QTest::newRow("negative leading zero") << QByteArray("-012");
        QTest::newRow("letters after digits") << QByteArray("12abc");
        // JSON wants at least one digit after the point, and also after an exponent's sign.
        QTest::newRow("point without a fraction") << QByteArray("1.");
        QTest::newRow("point before an exponent") << QByteArray("1.e5");
        QTest::newRow("exponent without digits") << QByteArray("1e+");
        QTest::newRow("minus alone") << QByteArray("-");
        QTest::newRow("cut-off null") << QByteArray("nul");
        // The first four letters are right, so what follows the word has to be checked as well.
        QTest::newRow("null with letters") << QByteArray("nulls");
        QTest::newRow("cut-off true") << QByteArray("tru");
        QTest::newRow("unknown escape") << QByteArray(R"("a\x")");
        // The closing quote comes after two of the four hex digits.
        QTest::newRow("short unicode escape") << QByteArray(R"("\u12")");
        QTest::newRow("unicode escape without hex") << QByteArray(R"("\uzzzz")");
    }

    void notJsonThrows()
    {
        QFETCH(QByteArray, json);
        const std::string document = "{\"v\": " + json.toStdString() + "}";
        QVERIFY_THROWS_EXCEPTION(std::exception, textFormOf(document));
    }

    void byteOrderMarkBeforeAnObject()
    {
        // One byte order mark is skipped. A second one counts as text before the object and
        // throws.
        QCOMPARE(textFormOf("\xEF\xBB\xBF{\"v\": 7}"), "7");
        QVERIFY_THROWS_EXCEPTION(std::exception, textFormOf("\xEF\xBB\xBF\xEF\xBB\xBF{\"v\": 7}"));
    }

    void invalidUtf8IsRepaired_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("text");

        // E9 would start a sequence of three bytes, but the closing quote follows. One replacement
        // stands for it, and the quote must still end the string.
        QTest::newRow("latin-1 letter") << QByteArray("Caf\xE9") << QByteArray("Caf\xEF\xBF\xBD");
        QTest::newRow("cut sequence") << QByteArray("a\xC3") << QByteArray("a\xEF\xBF\xBD");
        // These bytes are the half pair U+D800 written as UTF-8, which is not allowed; each of the
        // three is replaced on its own.
        QTest::newRow("surrogate")
            << QByteArray("\xED\xA0\x80") << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
        QTest::newRow("valid kept")
            << QByteArray("\xF0\x9F\x93\xBA tv") << QByteArray("\xF0\x9F\x93\xBA tv");
    }

    void invalidUtf8IsRepaired()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, text);
        // The raw bytes go between the quotes without escaping, so a row must not hold a quote or
        // a backslash.
        const std::string document = "{\"v\": \"" + raw.toStdString() + "\"}";
        QCOMPARE(QByteArray::fromStdString(textFormOf(document)), text);
    }
};

// These tests need no event loop, so no application object is made.
QTEST_APPLESS_MAIN(TestJsonText)
#include "test_json_text.moc"
