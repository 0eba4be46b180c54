#pragma once
// The scanning screens on a device of their mode, for the suites that scan
// into them: what each is scanned with, what it made of the scans (the lines
// it stored, or the codes it asked the PC about, in order), and a scan that
// brings up a message. The suites open a bench by its screen's name.

#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "link/frmtt_web.h"
#include "purchasing/frmbuy.h"
#include "purchasing/frmds_buy.h"
#include "purchasing/frmsale.h"
#include "stock/frmds_stock.h"
#include "stock/frmmm_bar.h"
#include "stock/frmmm_items.h"
#include "stock/frmstock.h"
#include "tests/purchasing/salefixture.h"
#include "tests/support/connectedlink.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/upframes.h"

#include <QtTest>

#include <memory>

// Production labels of plant 01 for part 011001: 1000, 1010, ... grams,
// serials 1, 2, ... from the first'th on.
inline QStringList Labels(int count, int first = 0)
{
    QStringList codes;
    for (int i = first; i < first + count; ++i)
        codes << Label("011001", 1000 + 10 * i, i + 1);
    return codes;
}

// Item barcodes, EAN-13 long, from the first'th on.
inline QStringList Barcodes(int count, int first = 0)
{
    QStringList codes;
    for (int i = first; i < first + count; ++i)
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
    // The screen its opener showed is up (a device without a screen of its own).
    virtual void openedAs(QWidget *) {}
    // count scans made to measure for this screen, from the first'th on.
    virtual QStringList scans(int count, int first = 0) const = 0;
    // What the screen made of the scans: the codes it stored, or the
    // barcodes it asked the PC about, in order.
    virtual QStringList handled() const = 0;
    // Keys that bring a message up, and what it says.
    virtual QStringList bringsAMessage() const { return {}; }
    virtual QString message() const { return {}; }
    // The button that opens the date picker, and the dates of what was stored.
    virtual const char *dateButton() const { return nullptr; }
    virtual QStringList handledDates() const { return {}; }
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
// count save each label by themselves after their pause; the meat purchase
// entry stores each purchase barcode of its supplier.
class SaleDevice : public Bench
{
public:
    SaleDevice()
    {
        CustCd = QStringLiteral("M01");
        CustNm = QStringLiteral("김철수");
        [] { QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("sale_auto_save"), "1")); }();
    }
    QStringList scans(int count, int first) const override { return Labels(count, first); }
    QStringList handled() const override
    {
        return Column(QStringLiteral("select prod_no from ds_sale_tt where prod_no <> ? order by tt_no, sun_bun"),
                      {soldElsewhere()});
    }
    // A label another terminal sold already.
    QStringList bringsAMessage() const override
    {
        StoreSale("0021", Today, "M01", 7, 1, soldElsewhere());
        return {soldElsewhere()};
    }
    QString message() const override { return QStringLiteral("이미 판매된 상품입니다."); }
    const char *dateButton() const override { return "b_sale_dt"; }
    QStringList handledDates() const override
    {
        return Column(QStringLiteral("select distinct sale_dt from ds_sale_tt where prod_no <> ?"), {soldElsewhere()});
    }

private:
    static QString soldElsewhere() { return Label("011001", 999, 9999); }
    SaleFixture data;
};

class MeatCountDevice : public Bench
{
public:
    MeatCountDevice()
    {
        [] { QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("stock_auto_save"), "1")); }();
    }
    QStringList scans(int count, int first) const override { return Labels(count, first); }
    QStringList handled() const override
    {
        return Column(QStringLiteral("select prod_no from ds_prod_st order by rowid"));
    }
    QStringList bringsAMessage() const override { return {QStringLiteral("01240315011001001X000001")}; }
    QString message() const override
    {
        return QStringLiteral("생산바코드의 중량이 숫자가 아닙니다.\n\n[ 001X00 ]");
    }
    const char *dateButton() const override { return "b_sale_dt"; }
    QStringList handledDates() const override
    {
        return Column(QStringLiteral("select distinct st_dt from ds_prod_st"));
    }

private:
    SaleFixture data;
};

class MeatPurchaseDevice : public Bench
{
public:
    MeatPurchaseDevice()
    {
        ComCd = QStringLiteral("C01");
        ComNm = QStringLiteral("한우상회");
    }
    // Purchase barcodes, eighteen characters long.
    QStringList scans(int count, int first) const override
    {
        QStringList codes;
        for (int i = first; i < first + count; ++i)
            codes << QStringLiteral("P24031500%1").arg(i, 9, 10, QLatin1Char('0'));
        return codes;
    }
    QStringList handled() const override
    {
        return Column(QStringLiteral("select prod_no from ds_buy_tmp order by rowid"));
    }
    const char *dateButton() const override { return "b_buy_dt"; }
    QStringList handledDates() const override
    {
        return Column(QStringLiteral("select distinct buy_dt from ds_buy_tmp"));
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
            if (answerDelayMs == 0)
                answer(frame);
            else
                QTimer::singleShot(answerDelayMs, &link.pc, [this, frame] { answer(frame); });
        });
    }
    QStringList scans(int count, int first) const override { return Barcodes(count, first); }
    QStringList handled() const override
    {
        QStringList asked;
        for (const QByteArray &frame : link.pc.frames())
            if (frame.startsWith(UpFrame(asks(), {}).chopped(1)))
                asked << QString::fromUtf8(frame.mid(5).chopped(1)).section(QChar(0x04), 0, 0);
        return asked;
    }
    // The PC answers each request this long after it came.
    void setAnswerDelay(int ms) { answerDelayMs = ms; }
    // Looks code up as a clerk's scan does, before the scanner starts.
    void lookUp(const QString &code) const
    {
        Control<TEdit>(screen(), "e_find_cd")->setFocus();
        TypeOn(screen(), code);
        PressOn(screen(), Qt::Key_Return);
        QVERIFY(handled().contains(code));
    }

protected:
    // The code of the request that a scan makes.
    virtual const char *asks() const { return "x35"; }

private:
    // Every item is known, under a name of its barcode.
    void answer(const QByteArray &frame)
    {
        const QString code = QString::fromUtf8(frame.mid(5).chopped(1)).section(QChar(0x04), 0, 0);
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
        } else if (frame.startsWith(UpFrame("x66", {}).chopped(1))) {
            link.pc.send(FakePc::Frame(QStringLiteral("x68"), QStringLiteral("0"))
                         + FakePc::Frame(QStringLiteral("x67"), QStringLiteral("x67")));
        }
    }

    Connected link;
    int answerDelayMs = 0;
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

// "마스타 조회" and "매입가(웹)조회": each scan a request to the PC.
class ItemLookupDevice : public MartDevice
{
};

class PriceLookupDevice : public MartDevice
{
protected:
    const char *asks() const override { return "x66"; }
};

// Calls make.template operator()<Form, Device>(global, formName) for the
// screen of that name.
template <typename Make>
std::unique_ptr<Bench> ForScreen(const QString &screen, Make make)
{
    if (screen == QLatin1String("sale entry"))
        return make.template operator()<TFrmSale, SaleDevice>(FrmSale, "FrmSale");
    if (screen == QLatin1String("meat-product count"))
        return make.template operator()<TFrmDs_Stock, MeatCountDevice>(FrmDs_Stock, "FrmDs_Stock");
    if (screen == QLatin1String("meat purchase"))
        return make.template operator()<TFrmDs_Buy, MeatPurchaseDevice>(FrmDs_Buy, "FrmDs_Buy");
    if (screen == QLatin1String("mart count"))
        return make.template operator()<TFrmStock, MartCountDevice>(FrmStock, "FrmStock");
    if (screen == QLatin1String("mart purchase"))
        return make.template operator()<TFrmBuy, MartPurchaseDevice>(FrmBuy, "FrmBuy");
    if (screen == QLatin1String("item lookup"))
        return make.template operator()<TFrmMm_items, ItemLookupDevice>(FrmMm_items, "FrmMm_items");
    if (screen == QLatin1String("price lookup"))
        return make.template operator()<TFrmTt_web, PriceLookupDevice>(FrmTt_web, "FrmTt_web");
    return make.template operator()<TFrmMm_bar, PromotionDevice>(FrmMm_bar, "FrmMm_bar");
}

inline std::unique_ptr<Bench> OpenBench(const QString &screen)
{
    return ForScreen(screen, []<typename Form, typename Device>(QPointer<Form> &global, const char *formName) {
        return std::unique_ptr<Bench>(std::make_unique<On<Form, Device>>(global, formName));
    });
}

// The device of a screen that its opener shows (a tap on the menu): the
// screen is named once it is up.
template <typename Device>
class Opened : public Device
{
public:
    QWidget *screen() const override { return shown; }
    void openedAs(QWidget *screen) override
    {
        shown = screen;
        this->opened();
    }

private:
    QPointer<QWidget> shown;
};

inline std::unique_ptr<Bench> DeviceOf(const QString &screen)
{
    return ForScreen(screen, []<typename Form, typename Device>(QPointer<Form> &, const char *) {
        return std::unique_ptr<Bench>(std::make_unique<Opened<Device>>());
    });
}

// A table of the named screens, one row each.
inline void ScreensTable(std::initializer_list<const char *> screens)
{
    QTest::addColumn<QString>("screen");
    for (const char *screen : screens)
        QTest::newRow(screen) << QString::fromLatin1(screen);
}
