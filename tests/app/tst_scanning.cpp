// The scanning screens under a real scanner's speed: keys typed one every
// millisecond from a thread of their own, so they keep arriving while the
// screen waits for the PC, pauses before an auto-save or shows a message.
// Every scan is handled once, whole and in the order it was scanned; none is
// lost, none is made of the keys of two, and none answers a message.

#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "purchasing/frmbuy.h"
#include "purchasing/frmsale.h"
#include "stock/frmds_stock.h"
#include "stock/frmmm_bar.h"
#include "stock/frmstock.h"
#include "tests/purchasing/salefixture.h"
#include "tests/support/connectedlink.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/scanner.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/upframes.h"

#include <QtTest>

#include <memory>

namespace {

// Production labels of plant 01 for part 011001: 1000, 1010, ... grams,
// serials 1, 2, ...
QStringList labels(int count)
{
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << Label("011001", 1000 + 10 * i, i + 1);
    return codes;
}

QStringList barcodes(int count)
{
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << QStringLiteral("88012345%1").arg(i, 5, 10, QLatin1Char('0'));
    return codes;
}

// A device of a scanning screen's mode, and what the screen made of scans.
class Bench
{
public:
    virtual ~Bench() = default;
    virtual QWidget *screen() const = 0;
    // Runs once the screen is up.
    virtual void opened() {}
    // scans made to measure for this screen.
    virtual QStringList scans(int count) const = 0;
    // What the screen made of the scans: the labels it stored, or the
    // barcodes it asked the PC about, in order.
    virtual QStringList handled() const = 0;
    // Keys that bring a message up, and what it says.
    virtual QStringList bringsAMessage() const = 0;
    virtual QString message() const = 0;
};

// Bench with the screen of class Form open on it (opened after the device).
template <typename Form, typename Device>
class On : public Device
{
public:
    On(QPointer<Form> &global, const char *formName) : open(global, formName) { this->opened(); }
    QWidget *screen() const override { return open; }

private:
    ScreenUnderTest<Form> open;
};

// The meat-processing screens: the sale entry and the meat-product stock
// count, both saving each label by themselves after their pause.
class SaleDevice : public Bench
{
public:
    SaleDevice()
    {
        CustCd = QStringLiteral("M01");
        CustNm = QStringLiteral("김철수");
        [] { QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("sale_auto_save"), "1")); }();
    }
    QStringList scans(int count) const override { return labels(count); }
    QStringList handled() const override
    {
        return Column(QStringLiteral("select prod_no from ds_sale_tt order by tt_no, sun_bun"));
    }
    QStringList bringsAMessage() const override
    {
        const QString sold = Label("011001", 999, 9999);
        StoreSale("0021", Today, "M01", 7, 1, sold);
        return {sold};
    }
    QString message() const override { return QStringLiteral("이미 판매된 상품입니다."); }

private:
    SaleFixture data;
};

class MeatCountDevice : public Bench
{
public:
    MeatCountDevice()
    {
        [] { QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("stock_auto_save"), "1")); }();
    }
    QStringList scans(int count) const override { return labels(count); }
    QStringList handled() const override
    {
        return Column(QStringLiteral("select prod_no from ds_prod_st order by rowid"));
    }
    QStringList bringsAMessage() const override { return {QStringLiteral("01240315011001001X000001")}; }
    QString message() const override
    {
        return QStringLiteral("생산바코드의 중량이 숫자가 아닙니다.\n\n[ 001X00 ]");
    }

private:
    SaleFixture data;
};

// The mart screens look each barcode up at the PC, which takes a while to
// answer the ping: the next scans come during the wait.
class MartDevice : public Bench
{
public:
    MartDevice()
    {
        MartFg = true;
        ComCd = QStringLiteral("0012");
        ComNm = QStringLiteral("한우 상회");
        WorkDate = QStringLiteral("2024-03-01");
        link.pc.setPingDelay(30);
        QObject::connect(&link.pc, &FakePc::frameReceived, &link.pc, [this](const QByteArray &frame) {
            answer(frame);
        });
    }
    QStringList scans(int count) const override { return barcodes(count); }
    QStringList handled() const override
    {
        QStringList asked;
        for (const QByteArray &frame : link.pc.frames())
            if (frame.startsWith(UpFrame("x35", {}).chopped(1)))
                asked << QString::fromUtf8(frame.mid(5).chopped(1));
        return asked;
    }

protected:
    // Looks code up as a clerk's scan does, before the scanner starts.
    void lookUp(const QString &code) const
    {
        Control<TEdit>(screen(), "e_find_cd")->setFocus();
        TypeOn(screen(), code);
        PressOn(screen(), Qt::Key_Return);
        QVERIFY(handled().contains(code));
    }

private:
    // Every item is known, under a name of its barcode.
    void answer(const QByteArray &frame)
    {
        const QString code = QString::fromUtf8(frame.mid(5).chopped(1));
        if (frame.startsWith(UpFrame("x35", {}).chopped(1))) {
            QStringList fields(19);
            fields[0] = code;
            fields[1] = QStringLiteral("상품 ") + code.right(5);
            fields[4] = QStringLiteral("1000");
            fields[5] = QStringLiteral("1300");
            link.pc.send(FakePc::Record(QStringLiteral("x35"), fields));
        } else if (frame.startsWith(UpFrame("x57", {}).chopped(1))) {
            link.pc.send(FakePc::Record(QStringLiteral("x57"), {code, QStringLiteral("2024-03-01"), "01:00",
                                                                QStringLiteral("2024-03-07"), "23:59", "900", "700"}));
        }
    }

    Connected link;
};

class MartCountDevice : public MartDevice
{
public:
    // A count typed before any item was looked up.
    QStringList bringsAMessage() const override
    {
        Control<TEdit>(screen(), "e_in_stock")->setFocus();
        return {QStringLiteral("3")};
    }
    QString message() const override { return QStringLiteral("먼저 상품을 검색하세요.."); }
};

class MartPurchaseDevice : public MartDevice
{
public:
    // A scan into the profit rate after a lookup: refused there.
    QStringList bringsAMessage() const override
    {
        lookUp(QStringLiteral("8801234599999"));
        return {"", "150"};
    }
    QString message() const override { return QStringLiteral("이익율 칸에 바코드가 스캔되었습니다.\n\n[ 150 ]"); }
};

class PromotionDevice : public MartDevice
{
public:
    void opened() override { Tap(screen(), "b_day7"); } // the period first
    // A promotional cost that is no number, saved after a lookup.
    QStringList bringsAMessage() const override
    {
        lookUp(QStringLiteral("8801234599999"));
        return {"x", ""};
    }
    QString message() const override { return QStringLiteral("숫자가 아닙니다.\n\n[ x ]"); }
};

std::unique_ptr<Bench> openBench(const QString &screen)
{
    if (screen == QLatin1String("sale entry"))
        return std::make_unique<On<TFrmSale, SaleDevice>>(FrmSale, "FrmSale");
    if (screen == QLatin1String("meat-product count"))
        return std::make_unique<On<TFrmDs_Stock, MeatCountDevice>>(FrmDs_Stock, "FrmDs_Stock");
    if (screen == QLatin1String("mart count"))
        return std::make_unique<On<TFrmStock, MartCountDevice>>(FrmStock, "FrmStock");
    if (screen == QLatin1String("mart purchase"))
        return std::make_unique<On<TFrmBuy, MartPurchaseDevice>>(FrmBuy, "FrmBuy");
    return std::make_unique<On<TFrmMm_bar, PromotionDevice>>(FrmMm_bar, "FrmMm_bar");
}

void screensTable()
{
    QTest::addColumn<QString>("screen");
    for (const char *screen : {"sale entry", "meat-product count", "mart count", "mart purchase", "promotion entry"})
        QTest::newRow(screen) << QString::fromLatin1(screen);
}

} // namespace

class TestScanning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void burstOfScansHandledInOrder_data() { screensTable(); }
    void burstOfScansHandledInOrder();
    void scanWhileAMessageIsUpWaitsForIt_data();
    void scanWhileAMessageIsUpWaitsForIt();
};

void TestScanning::burstOfScansHandledInOrder()
{
    QFETCH(QString, screen);
    const std::unique_ptr<Bench> bench = openBench(screen);
    const QStringList scans = bench->scans(20);
    Scanner scanner(bench->screen());
    scanner.scan(scans);
    QVERIFY(scanner.waitTyped());
    if (!QTest::qWaitFor([&] { return bench->handled().size() >= scans.size(); }, 10000))
        qWarning("not every scan was handled in time");
    QTest::qWait(100); // nothing more comes of them
    QCOMPARE(bench->handled(), scans);
}

void TestScanning::scanWhileAMessageIsUpWaitsForIt_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("onceUp"); // the next scan begins once the message is up, else right behind
    for (const char *screen : {"sale entry", "meat-product count", "mart count", "mart purchase", "promotion entry"})
        for (const bool onceUp : {false, true})
            QTest::addRow("%s, %s", screen, onceUp ? "once it is up" : "right behind")
                << QString::fromLatin1(screen) << onceUp;
}

void TestScanning::scanWhileAMessageIsUpWaitsForIt()
{
    QFETCH(QString, screen);
    QFETCH(bool, onceUp);
    const std::unique_ptr<Bench> bench = openBench(screen);
    const QString next = bench->scans(1).value(0);
    Scanner scanner(bench->screen());
    ModalAnswerer answers;
    bool stillUp = false;
    answers.steps([&](QWidget *message) {
        // The next scan arrives while the message is in front; the clerk
        // reads it and taps "확인" only then.
        if (onceUp)
            scanner.scan({next});
        QVERIFY(scanner.waitTyped());
        QTest::qWait(20);
        stillUp = message->isVisible();
        Tap(message, "b_ok");
    });
    QStringList scans = bench->bringsAMessage();
    if (!onceUp)
        scans << next;
    scanner.scan(scans);
    QVERIFY(answers.waitAnswered());
    QCOMPARE(answers.messages(), QStringList{bench->message()});
    QVERIFY(stillUp);
    QTRY_VERIFY_WITH_TIMEOUT(bench->handled().contains(next), 5000);
    QCOMPARE(bench->handled().count(next), 1);
}

QTEST_MAIN(TestScanning)
#include "tst_scanning.moc"
