#pragma once
// A main menu started on a fresh device root, and everything it held given
// back afterwards, so each test starts the program anew.

#include "app/frmmain.h"
#include "core/database.h"
#include "core/kit/frontscreen.h"
#include "platform/singleinstance.h"
#include "tests/support/devicefixture.h"
#include "tests/support/programstate.h"

#include <memory>

class MainFixture
{
public:
    // Starts the menu when start is true; the caller may first prepare the device.
    explicit MainFixture(bool start = true)
    {
        ResetProgramState();
        if (start)
            this->start();
    }
    ~MainFixture()
    {
        main.reset();
        Database1().Close();
        platform::ReleaseInstance(QStringLiteral("vxPDA"));
        ResetProgramState();
    }
    MainFixture(const MainFixture &) = delete;
    MainFixture &operator=(const MainFixture &) = delete;

    TFrmMain::Start start()
    {
        main = std::make_unique<TFrmMain>();
        const TFrmMain::Start result = main->FormCreate();
        if (result == TFrmMain::Start::Running) {
            main->show();
            BringToFront(main.get());
        }
        return result;
    }

    DeviceFixture device;
    std::unique_ptr<TFrmMain> main;
};
