// The production label decoded as both meat screens read it.

#include "core/productionlabel.h"

#include <QtTest>

class TestProductionLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodes_data();
    void decodes();
    void refusesFieldsThatAreNotDigits_data();
    void refusesFieldsThatAreNotDigits();
    void applyKeepsTheAnimal();
};

// Each row reads as two characters of plant, six of date, six of part code, six of weight in grams
// and four of serial: "012403150110010012340012" splits into 01, 240315, 011001, 001234 and 0012.
void TestProductionLabel::decodes_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("big");
    QTest::addColumn<QString>("yuk");
    QTest::addColumn<QString>("kg");
    // The tag changes only the serial's prefix in the text, "no:" for sale and "tt:" for stock, so
    // these two rows differ in nothing else.
    const QString sale = SaleLabelTag, stock = StockLabelTag;
    QTest::newRow("sale") << "012403150110010012340012" << sale << "24-03-15 p:0001 no:12" << "011001" << "01"
                          << "0110" << "1.23";
    // The two characters of plant show padded to four digits, so 01 reads p:0001.
    QTest::newRow("stock") << "012403150110010012340012" << stock << "24-03-15 p:0001 tt:12" << "011001" << "01"
                           << "0110" << "1.23";
    // Weights from the whole grams, halves up.
    QTest::newRow("1235 g") << "012403150110010012350001" << sale << "24-03-15 p:0001 no:1" << "011001" << "01"
                            << "0110" << "1.24";
    // 1005 g gives 1.01 and 1015 g gives 1.02, so a half rounds up both times and not to the even
    // neighbour.
    QTest::newRow("1005 g") << "012403150110010010050001" << sale << "24-03-15 p:0001 no:1" << "011001" << "01"
                            << "0110" << "1.01";
    QTest::newRow("1015 g") << "012403150110010010150001" << sale << "24-03-15 p:0001 no:1" << "011001" << "01"
                            << "0110" << "1.02";
    // Under 5 g the weight rounds to zero, and the decimal prints as a bare "0".
    QTest::newRow("4 g") << "012403150110010000040001" << sale << "24-03-15 p:0001 no:1" << "011001" << "01"
                         << "0110" << "0";
    QTest::newRow("5 g") << "012403150110010000050001" << sale << "24-03-15 p:0001 no:1" << "011001" << "01"
                         << "0110" << "0.01";
    // Six digits of grams top out at 999999, which rounds to 1000.00 kg and prints without its
    // trailing zeros as "1000".
    QTest::newRow("999999 g") << "012403150110019999990001" << sale << "24-03-15 p:0001 no:1" << "011001" << "01"
                              << "0110" << "1000";
    // The serial loses its leading zeros in the text, but a serial of all zeros still shows a
    // single 0.
    QTest::newRow("serial of zeros") << "012403150110010012340000" << sale << "24-03-15 p:0001 no:0" << "011001"
                                     << "01" << "0110" << "1.23";
    QTest::newRow("serial 0100") << "012403150110010012340100" << sale << "24-03-15 p:0001 no:100" << "011001"
                                 << "01" << "0110" << "1.23";
    // The plant is never looked up, the date never validated.
    QTest::newRow("letters as plant, odd date") << "AB9913XX2233440012340001" << sale << "99-13-XX p:00AB no:1"
                                                << "223344" << "22" << "2233" << "1.23";
}

void TestProductionLabel::decodes()
{
    QFETCH(QString, label);
    QFETCH(QString, tag);
    QFETCH(QString, text);
    QFETCH(QString, part);
    QFETCH(QString, big);
    QFETCH(QString, yuk);
    QFETCH(QString, kg);
    // big_cd and yuk_cd are the first two and first four characters of the part code, and prod_no
    // keeps the whole label as given.
    const std::optional<ProductionLabel> decoded = DecodeProductionLabel(label, tag);
    QVERIFY(decoded);
    QCOMPARE(decoded->prod_text, text);
    QCOMPARE(decoded->part_cd, part);
    QCOMPARE(decoded->big_cd, big);
    QCOMPARE(decoded->yuk_cd, yuk);
    QCOMPARE(decoded->weight.toString(), kg);
    QCOMPARE(decoded->prod_no, label);
}

void TestProductionLabel::refusesFieldsThatAreNotDigits_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("said");
    // Only decimal digits pass: a sign, a blank or an exponent letter in the weight is refused,
    // not read as a number.
    QTest::newRow("letter in weight") << "0124031501100100A2340012" << "중량";
    QTest::newRow("sign in weight") << "012403150110010-12340012" << "중량";
    QTest::newRow("blank in weight") << "01240315011001 012340012" << "중량";
    QTest::newRow("exponent in weight") << "0124031501100101e3400012" << "중량";
    QTest::newRow("letter in serial") << "01240315011001001234001x" << "일련번호";
    // One character short is refused for its length, and the message names the 24 characters a
    // label needs.
    QTest::newRow("too short") << "01240315011001001234001" << "24자리";
}

void TestProductionLabel::refusesFieldsThatAreNotDigits()
{
    QFETCH(QString, label);
    QFETCH(QString, said);
    QString error;
    // Each row checks one word of the message, the name of the failing field or the length, rather
    // than the whole wording.
    QVERIFY(!DecodeProductionLabel(label, SaleLabelTag, &error));
    QVERIFY2(error.contains(said), qPrintable(error));
}

void TestProductionLabel::applyKeepsTheAnimal()
{
    TR_Animal animal;
    QVERIFY(animal.Empty());
    animal.id_no = QStringLiteral("002012345678");
    animal.big_cd = QStringLiteral("02");
    animal.sex_nm = QStringLiteral("암");
    // This label is one of the decode rows above, so the optional holds a value when it is
    // dereferenced.
    ApplyLabel(animal, *DecodeProductionLabel(QStringLiteral("012403150110010012340012"), SaleLabelTag));
    // ApplyLabel writes only the label's own fields, so the animal's number and sex stay as they
    // were set.
    QCOMPARE(animal.id_no, QStringLiteral("002012345678"));
    QCOMPARE(animal.sex_nm, QStringLiteral("암"));
    QCOMPARE(animal.big_cd, QStringLiteral("01")); // the label's code wins
    QCOMPARE(animal.part_cd, QStringLiteral("011001"));
    // 1.23 kg becomes a raw Money of 12300, a scale of four decimal places.
    QCOMPARE(animal.sale_wt, Money::fromRaw(12300));
    // Clear resets every field set above, so Empty holds again.
    animal.Clear();
    QVERIFY(animal.Empty());
}

QTEST_APPLESS_MAIN(TestProductionLabel)
#include "tst_productionlabel.moc"
