/*
 * A test fixture that brings up a fake PC and a link started against it. ok is true only when both
 * sides saw the connection in time.
 */
#pragma once
// A started link connected to a fresh fake PC on 127.0.0.1.

#include "core/linkstate.h"
#include "core/settings.h"
#include "link/pclink.h"
#include "tests/support/linkfixture.h"
#include "tests/support/fakepc.h"

#include <QElapsedTimer>
#include <QtTest>

struct Connected
{
    LinkFixture fixture;
    FakePc pc;
    PcLink link;
    bool ok = false;

    Connected()
    {
        if (!pc.listen())
            return;
        // These are set before Start, so the link starts with the fake PC's address and free port.
        SrvIp = QStringLiteral("127.0.0.1");
        SrvPort = QString::number(pc.port());
        link.Start();
        QElapsedTimer clock;
        clock.start();
        while (!PcConnected && clock.elapsed() < 5000)
            QTest::qWait(5);
        ok = PcConnected && pc.waitForConnection();
    }
};

