// Frames, the two text routines that take them apart, the code page of the
// downstream text and the number text of upstream fields.

#include "link/cp949.h"
#include "link/fieldtext.h"
#include "link/pcframe.h"
#include "tests/support/fakepc.h"

#include <QtTest>
#include <limits>

namespace {
// E is the single EOT character that ends each field of a record payload, so "A" + E + "B" + E is
// two fields.
const QString E = QString(QChar(EOT));
}

class TestPcFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textBetween_data();
    void textBetween();
    void textBetweenBytes();
    void getToken_data();
    void getToken();
    void recordFieldsReadAsGetToken_data();
    void recordFieldsReadAsGetToken();
    void exactFrames();
    void recordPayloadStripsMarks();
    void numberFields_data();
    void numberFields();
    void otherFields();
    void cp949_data();
    void cp949();
    void cp949EveryPairBeforeMarks();
};

// TextBetween returns what lies after the first start mark and before the first end mark in the
// whole text. If the start mark is missing it reads from the beginning ("abc]d" gives "abc"). If
// that end mark is not after the start mark, as in "a]b[c]" or "a|b|c", the result is empty. A
// missing end mark or an empty mark also gives an empty result.
void TestPcFrame::textBetween_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("expected");
    QTest::newRow("between") << "a[bc]d" << "[" << "]" << "bc";
    QTest::newRow("first marks") << "[a]b[c]" << "[" << "]" << "a";
    QTest::newRow("nothing between") << "[]" << "[" << "]" << "";
    QTest::newRow("end missing") << "[abc" << "[" << "]" << "";
    QTest::newRow("end first") << "a]b[c" << "[" << "]" << "";
    QTest::newRow("end first, later end") << "a]b[c]" << "[" << "]" << "";
    QTest::newRow("start missing") << "abc]d" << "[" << "]" << "abc";
    QTest::newRow("empty text") << "" << "[" << "]" << "";
    QTest::newRow("empty start") << "a[b]" << "" << "]" << "";
    QTest::newRow("empty end") << "a[b]" << "[" << "" << "";
    QTest::newRow("same mark") << "a|b|c" << "|" << "|" << "";
    QTest::newRow("bytes before STX") << "zz\x02x35\x01pay\x03" << "\x02" << "\x01" << "x35";
    QTest::newRow("no SOH") << "\x02x35pay\x03" << "\x02" << "\x01" << "";
}

void TestPcFrame::textBetween()
{
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, expected);
    QCOMPARE(TextBetween(text, start, end), expected);
}

// The byte overload gives views into the frame. With ETX as the end mark, SOH and the EOTs inside
// the payload are kept. ETX before STX gives nothing, and with no STX the text runs from the start
// to the first SOH.
void TestPcFrame::textBetweenBytes()
{
    const QByteArray frame("zz\x02x35\x01" "A\x04" "B\x04\x03");
    QCOMPARE(TextBetween(frame, STX, SOH), QByteArrayView("x35"));
    QCOMPARE(TextBetween(frame, SOH, ETX), QByteArrayView("A\x04" "B\x04"));
    QCOMPARE(TextBetween(frame, STX, ETX), QByteArrayView("x35\x01" "A\x04" "B\x04"));
    QVERIFY(TextBetween(QByteArrayView("\x03\x02x56\x01"), STX, ETX).isEmpty());
    QCOMPARE(TextBetween(QByteArrayView("x56\x01x56\x03"), STX, SOH), QByteArrayView("x56"));
}

// GetToken counts fields from 1. Text after the last EOT is still a field, and an empty field
// between two EOTs keeps its place. An n of 0, below 0, past the last field or at the int maximum
// gives an empty string.
void TestPcFrame::getToken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("A B: 1") << "A" + E + "B" + E << 1 << "A";
    QTest::newRow("A B: 2") << "A" + E + "B" + E << 2 << "B";
    QTest::newRow("A B: 0") << "A" + E + "B" + E << 0 << "";
    QTest::newRow("A B: 3") << "A" + E + "B" + E << 3 << "";
    QTest::newRow("A B: -1") << "A" + E + "B" + E << -1 << "";
    QTest::newRow("no final EOT: 2") << "A" + E + "B" << 2 << "B";
    QTest::newRow("no final EOT: 3") << "A" + E + "B" << 3 << "";
    QTest::newRow("empty field: 2") << "A" + E + E + "C" + E << 2 << "";
    QTest::newRow("empty field: 3") << "A" + E + E + "C" + E << 3 << "C";
    QTest::newRow("empty text") << "" << 1 << "";
    QTest::newRow("only EOT: 1") << E << 1 << "";
    QTest::newRow("only EOT: 2") << E << 2 << "";
    QTest::newRow("one field") << "abc" << 1 << "abc";
    QTest::newRow("leading EOT: 2") << E + "B" + E << 2 << "B";
    QTest::newRow("huge n") << "A" + E << std::numeric_limits<int>::max() << "";
}

void TestPcFrame::getToken()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(GetToken(text, QChar(EOT), n), expected);
}

void TestPcFrame::recordFieldsReadAsGetToken_data()
{
    QTest::addColumn<QString>("payload");
    QTest::newRow("empty") << "";
    QTest::newRow("two") << "A" + E + "B" + E;
    QTest::newRow("no final EOT") << "A" + E + "B";
    QTest::newRow("empty inner") << "A" + E + E + "C" + E;
    QTest::newRow("surplus") << "1" + E + "2" + E + "3" + E + "4" + E + "5" + E + "6" + E;
    QTest::newRow("only EOTs") << E + E + E;
}

// RecordFields must always return exactly the asked count, empty strings padding a short payload
// and extra fields (the six of "surplus") dropped. Each entry must equal GetToken for the same
// position.
void TestPcFrame::recordFieldsReadAsGetToken()
{
    QFETCH(QString, payload);
    const QStringList fields = RecordFields(payload, 4);
    QCOMPARE(fields.size(), 4);
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(fields.at(n - 1), GetToken(payload, QChar(EOT), n));
}

// A frame is STX, the three-character code, SOH, the payload and ETX. Ping and echo use the code
// itself as payload, so the ping is 1 + 3 + 1 + 3 + 1 = 9 bytes.
void TestPcFrame::exactFrames()
{
    QCOMPARE(PingFrame(), QByteArray("\x02x56\x01x56\x03"));
    QCOMPARE(PingFrame().size(), 9);
    QCOMPARE(EchoFrame(QStringLiteral("x27")), QByteArray("\x02x27\x01x27\x03"));
    QCOMPARE(BuildPcFrame(QStringLiteral("x35"), QStringLiteral("8801234567890")),
             QByteArray("\x02x35\x01" "8801234567890\x03"));
    QCOMPARE(BuildPcFrame(QStringLiteral("x26"), QStringLiteral("2")), QByteArray("\x02x26\x01" "2\x03"));
    // Upstream text is UTF-8, the region names too.
    QCOMPARE(BuildPcFrame(QStringLiteral("x66"), RecordPayload({QStringLiteral("880"), QStringLiteral("0-50"),
                                                                QStringLiteral("서울")})),
             QByteArray("\x02x66\x01" "880\x04" "0-50\x04") + QStringLiteral("서울").toUtf8() + "\x04\x03");
}

// RecordPayload deletes SOH, STX, ETX and EOT inside each field and ends every field with EOT, so
// an empty field still adds one EOT. An empty list gives no text at all.
void TestPcFrame::recordPayloadStripsMarks()
{
    QCOMPARE(RecordPayload({QStringLiteral("a\x01" "b\x02"), QString(), QStringLiteral("c\x03\x04" "d")}),
             "ab" + E + E + "cd" + E);
    QCOMPARE(RecordPayload({}), QString());
}

// FieldText must print doubles as plain decimals with no exponent and show negative zero as "0".
// It must also drop the binary noise of 0.1 + 0.2, while still keeping all fifteen significant
// digits of 123456789.123456.
void TestPcFrame::numberFields_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 1200.0 << "1200";
    QTest::newRow("two decimals") << 1090.91 << "1090.91";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative") << -90.9 << "-90.9";
    QTest::newRow("small") << 0.0001 << "0.0001";
    QTest::newRow("tiny, no exponent") << 1e-7 << "0.0000001";
    QTest::newRow("large, no exponent") << 1e20 << "100000000000000000000";
    QTest::newRow("binary noise rounded away") << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits") << 123456789.123456 << "123456789.123456";
    QTest::newRow("ratio") << 66.67 << "66.67";
}

void TestPcFrame::numberFields()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FieldText(QVariant(value)), expected);
}

// A null variant or a null double gives an empty string, an integer gives its digits, and text
// passes through unchanged.
void TestPcFrame::otherFields()
{
    QCOMPARE(FieldText(QVariant()), QString());
    QCOMPARE(FieldText(QVariant(QMetaType(QMetaType::Double))), QString());
    QCOMPARE(FieldText(QVariant(qlonglong(12))), QStringLiteral("12"));
    QCOMPARE(FieldText(QVariant(QStringLiteral("2024-01-02"))), QStringLiteral("2024-01-02"));
    QCOMPARE(FieldText(QVariant(QStringLiteral(""))), QString());
}

// FromCp949 gives one U+FFFD for each byte or pair it cannot decode and never swallows the byte
// after it. A0 lone 0xB0 before EOT stays U+FFFD then EOT. In "two bad in a row", A2 E8 becomes
// one U+FFFD, FF a second, the lone B0 a third, and the EOT survives.
void TestPcFrame::cp949_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << QByteArray("x35") << "x35";
    QTest::newRow("hangul") << FakePc::Cp949(QStringLiteral("한우 등심")) << "한우 등심";
    QTest::newRow("extended hangul") << FakePc::Cp949(QStringLiteral("똠뷁")) << "똠뷁";
    QTest::newRow("bad byte") << QByteArray("a\xff" "b") << "a\uFFFD" "b";
    QTest::newRow("lone lead byte before EOT") << QByteArray("a\xb0\x04" "b") << "a\uFFFD\x04" "b";
    QTest::newRow("cut at the end") << QByteArray("ab\xb0") << "ab\uFFFD";
    // glibc takes both bytes of this unassigned pair before it reports them.
    QTest::newRow("unassigned pair before EOT") << QByteArray("\xa2\xe8\x04" "AB") << "\uFFFD\x04" "AB";
    QTest::newRow("unassigned pair at the end") << QByteArray("AB\xa2\xe8") << "AB\uFFFD";
    QTest::newRow("pair outside the code page") << QByteArray("\xc9\xa1" "A") << "\uFFFD" "A";
    QTest::newRow("two bad in a row") << QByteArray("\xa2\xe8\xff\xb0\x04") << "\uFFFD\uFFFD\uFFFD\x04";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestPcFrame::cp949()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(FromCp949(bytes), expected);
}

// Every lead byte with every second byte, followed by EOT "AB": a pair is one
// character or one U+FFFD; a second byte that cannot end a pair is decoded on
// its own; the mark and what follows it are never touched.
void TestPcFrame::cp949EveryPairBeforeMarks()
{
    // These are the second-byte ranges that can end a two-byte pair.
    const auto isTrail = [](int b) { return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE); };
    const QString tail = E + QStringLiteral("AB");
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x00; trail <= 0xFF; ++trail) {
            const QByteArray pair = QByteArray(1, char(lead)) + char(trail);
            const QString decoded = FromCp949(QByteArray(pair + char(EOT) + "AB"));
            const QString where = QString::asprintf("%02X %02X", lead, trail);
            QVERIFY2(decoded.endsWith(tail), qPrintable(where + QLatin1String(": ") + decoded));
            // head is what the two test bytes became once the intact EOT "AB" is cut off.
            const QString head = decoded.chopped(tail.size());
            if (isTrail(trail)) {
                // A pair with a valid second byte must decode as one character, a surrogate pair,
                // or a single U+FFFD. Any real character must encode back to the very same two
                // bytes.
                QVERIFY2(head.size() == 1 || (head.size() == 2 && head.at(0).isHighSurrogate()), qPrintable(where));
                if (head != QString(QChar::ReplacementCharacter))
                    QVERIFY2(FakePc::Cp949(head) == pair, qPrintable(where));
            } else {
                // The lead byte alone becomes U+FFFD and the second byte is decoded on its own.
                // For example, 81 30 gives U+FFFD then "0", and 81 FF gives two U+FFFD.
                const QString second = trail < 0x80 ? QString(QChar(trail)) : QString(QChar::ReplacementCharacter);
                QVERIFY2(head == QString(QChar::ReplacementCharacter) + second, qPrintable(where + QLatin1String(": ") + head));
            }
        }
    }
    QCOMPARE(FromCp949(QByteArray("\x81\x41")), QStringLiteral("갂")); // extended Hangul
    QCOMPARE(FromCp949(QByteArray("\xb0\xa1")), QStringLiteral("가"));
}

QTEST_GUILESS_MAIN(TestPcFrame)
#include "tst_pcframe.moc"
