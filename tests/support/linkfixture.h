#pragma once
// A fresh device with the delivered database and the program's own tables,
// and the program's state at its start values.

#include "core/database.h"
#include "core/paths.h"
#include "data/deliveredschema.h"
#include "platform/devicepath.h"
#include "tests/support/dbrows.h"
#include "tests/support/devicefixture.h"
#include "tests/support/logreader.h"
#include "tests/support/programstate.h"

#include <QDir>

class LinkFixture
{
public:
    LinkFixture()
    {
        ResetProgramState();
        SetBaseDir(QStringLiteral("\\Flash Disk\\Vexa\\"));
        for (const QString &folder : {DataDir, LogDir, UserDir, NewDir})
            QDir().mkpath(platform::HostPath(folder));
        Database1().Close();
        Database1().SetDatabaseName(DbFileName);
        ready = CreateDeliveredDatabase(platform::HostPath(DbFileName));
        CreateLocalTables();
    }
    ~LinkFixture()
    {
        Database1().Close();
        ResetProgramState();
    }
    LinkFixture(const LinkFixture &) = delete;
    LinkFixture &operator=(const LinkFixture &) = delete;

    bool ready = false;

private:
    DeviceFixture device;
};
