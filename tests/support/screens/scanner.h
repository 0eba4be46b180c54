#pragma once
// A keyboard-wedge scanner as the handheld has one: it types each scan and an
// Enter, one key every few milliseconds, from a thread of its own, so the keys
// keep arriving while the program is still working on the ones before (a
// wait, a save, a message in front). Each key goes where the focus is when it
// arrives, as a real keyboard's does.
//
//     Scanner scanner(screen);
//     scanner.scan({label1, label2});
//     QVERIFY(scanner.waitTyped());

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <thread>

class Scanner : public QObject
{
    Q_OBJECT

public:
    // Keys go to the focused widget, else to the active window; with no
    // window active, to home's focus (or home).
    explicit Scanner(QWidget *home, int msPerKey = 1);
    ~Scanner() override;
    Scanner(const Scanner &) = delete;
    Scanner &operator=(const Scanner &) = delete;

    // Starts typing the scans, each followed by Enter; returns at once.
    void scan(const QStringList &scans);
    // Processes events until every key has arrived; false after timeoutMs.
    bool waitTyped(int timeoutMs = 20000);

protected:
    bool event(QEvent *event) override;

private:
    void deliver(QChar key);

    QPointer<QWidget> home;
    const int msPerKey;
    std::thread typist;
    std::atomic<int> posted{0};
    int delivered = 0;
};
