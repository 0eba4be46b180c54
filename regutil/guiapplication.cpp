#include "regutil/guiapplication.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace regkeep {

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QList<HeldMessage> &heldMessages()
{
    static QList<HeldMessage> messages;
    return messages;
}

QString firstLine(const QString &text)
{
    return text.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Installed only while the application is made. Qt's reason comes first
// ("could not connect to display"), its fatal message (advice to reinstall)
// last: the reason is the line shown.
void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages().append({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    const QString reason = heldMessages().isEmpty() ? firstLine(text) : firstLine(heldMessages().constFirst().text);
    std::fprintf(stderr, "Regkeep: no window can be made: %s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
    // Nothing is open or written yet; ending here skips only Qt's abort.
    std::_Exit(0);
}

} // namespace

std::unique_ptr<QApplication> CreateApplication(int &argc, char **argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    const QList<HeldMessage> held = std::exchange(heldMessages(), {});
    for (const HeldMessage &message : held)
        qt_message_output(message.type,
                          QMessageLogContext(message.file.constData(), message.line, message.function.constData(),
                                             message.category.constData()),
                          message.text);
    return application;
}

} // namespace regkeep
