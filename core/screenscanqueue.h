#pragma once
// Scans that arrive while a screen is busy. A scanner types its code and an
// Enter like a keyboard; while the screen waits (a PC request, the pause
// before an automatic save) those keys must neither be lost nor start a
// second scan inside the first. The queue keeps them in arrival order, one
// scan per Enter, and hands them to the screen one at a time once it is free.
//
//     bool TFrmX::eventFilter(QObject *watched, QEvent *event)
//     {
//         return scans.Keep(watched, event) || TScreen::eventFilter(watched, event);
//     }
//     ... Enter in the scan field:  scans.Run([this] { b_queryClick(); });

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QEvent;
class QObject;
class TEdit;
class TScreen;

class ScanQueue
{
public:
    // The scans of screen go into field.
    ScanQueue(TScreen *screen, TEdit *field);

    // While the screen is busy, keeps a key pressed on it (the text of a scan,
    // its Enter, a backspace) and swallows any other; true when it took the key.
    bool Keep(QObject *watched, QEvent *event);

    // Runs handle for the scan now in the field, then for each scan that came
    // meanwhile, put into the field first, in arrival order. A scan still
    // being typed goes into the field afterwards, which gets the focus.
    void Run(const std::function<void()> &handle);

    // Scans waiting, and the text typed since the last Enter.
    int Waiting() const { return int(scans.size()); }
    QString Typing() const { return typing; }

private:
    QPointer<TScreen> screen;
    QPointer<TEdit> field;
    QList<QString> scans;
    QString typing;
};
