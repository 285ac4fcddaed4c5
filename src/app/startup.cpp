#include "app/startup.h"

#include "app/full_screen_key.h"
#include "app/input_log.h"
#include "app/my_app.h"
#include "app/running_copy.h"
#include "app/termination_signals.h"
#include "app/window_placement.h"
#include "helpers/log.h"
#include "helpers/toast.h"
#include "platform/process_guard.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/private_files.h"
#include "repository/locale/storage.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>

#include <clocale>
#include <cstdio>
#include <optional>

namespace {

// QCoro::waitFor never returns from a task that throws: the failure comes back as text.
QCoro::Task<QString> openStorageOrFailure()
{
    try {
        QCoro::Task<void> opening = openStorage();
        co_await opening;
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

void bringToFront(const QQmlApplicationEngine &engine)
{
    auto *window = qobject_cast<QWindow *>(engine.rootObjects().value(0));
    if (!window)
        return;
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

// Says why this start ends without a window, on standard error even where the
// debug log is off (it is under scripts/run), in the debug log's form; status 1.
int endStart(const QString &reason)
{
    if (lumaroLog().isDebugEnabled())
        writeLog(reason);
    else
        std::fprintf(stderr, "lumaro: %s\n", reason.toLocal8Bit().constData());
    return 1;
}

// The exit status when this start ends here; nothing when it goes on.
std::optional<int> claimDataFolder(RunningCopy &runningCopy, const QString &folder)
{
    switch (runningCopy.claim()) {
    case RunningCopy::Claim::Owner:
        break;
    case RunningCopy::Claim::HandedOver:
        writeLog(QStringLiteral("Lumaro already runs with the data folder %1; its window was "
                                "brought to the front")
                     .arg(folder));
        return 0;
    case RunningCopy::Claim::OwnerSilent:
        return endStart(
            QStringLiteral("Lumaro already runs with the data folder %1 but does not answer")
                .arg(folder));
    case RunningCopy::Claim::Unlockable:
        writeLog(QStringLiteral("The data folder %1 cannot be locked; this start goes on unguarded")
                     .arg(folder));
        break;
    }
    return std::nullopt;
}

// The notice about stored data that was set aside.
void showUnopenedDataNotice(UnopenedData what)
{
    const QString title = QStringLiteral("Saved data could not be opened");
    switch (what) {
    case UnopenedData::None:
        return;
    case UnopenedData::SetAside:
        Toast::instance()->showTopNotice(
            title, QStringLiteral("It was set aside; the app starts without it."));
        return;
    case UnopenedData::KeptInPlace:
        // The first screen asks what to do about it.
        return;
    }
}

void showSaveFailureNotice(const QString &error)
{
    Toast::instance()->showTopNotice(
        QStringLiteral("Changes could not be saved"),
        QStringLiteral("The data folder refused them (%1); they are kept until the app quits.")
            .arg(error));
}

// One notice in a run, however many saves fail: each press of a heart would
// otherwise bring it back.
void tellOfSaveFailures(KeyValueStore *store)
{
    if (!store)
        return;
    if (!store->saveFailure().isEmpty())
        showSaveFailureNotice(store->saveFailure());
    else
        QObject::connect(store, &KeyValueStore::saveFailed, store, &showSaveFailureNotice,
                         Qt::SingleShotConnection);
}

// The installed icon's pictures, for a window started from the build tree too.
QIcon applicationIcon()
{
    QIcon icon;
    const QDir pictures(QStringLiteral(":/Lumaro/icons"));
    for (const QString &name : pictures.entryList(QDir::Files))
        icon.addFile(pictures.filePath(name));
    return icon;
}

} // namespace

bool startUserInterface(MyApp &myApp, QQmlApplicationEngine &engine)
{
    if (!myApp.start(engine))
        return false;
    if (auto *window = qobject_cast<QWindow *>(engine.rootObjects().constFirst()))
        new FullScreenKey(window);
    showUnopenedDataNotice(unopenedStorage());
    tellOfSaveFailures(openedStore());
    return true;
}

int runLumaro(int argc, char *argv[])
{
    // Before the password or the storage key can be in memory.
    if (!forbidCoreDumps())
        writeLog(QStringLiteral("The process could not be kept out of core dumps"));
    // The video item renders through OpenGL only.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    if (InputLog::wanted())
        new InputLog(application);
    // One caught during start-up quits once the event loop runs.
    TerminationSignals terminationSignals;
    // The media engine refuses to start under a locale whose decimal point is not ".".
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setApplicationName(QStringLiteral("Lumaro"));
    QGuiApplication::setOrganizationName(QStringLiteral("Lumaro"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lumaro"));
    // The desktop finds the installed entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("lumaro"));
    QGuiApplication::setWindowIcon(applicationIcon());

    // Before anything in the data folder is read: a second copy would save
    // over the first one's changes.
    const QString folder = dataFolder();
    RunningCopy runningCopy(folder);
    if (const std::optional<int> exitStatus = claimDataFolder(runningCopy, folder))
        return *exitStatus;
    // A start that comes before the window exists needs nothing more: the window shows itself.
    QPointer<QQmlApplicationEngine> shownEngine;
    QObject::connect(&runningCopy, &RunningCopy::showRequested, &runningCopy, [&shownEngine] {
        writeLog(QStringLiteral("Another start with this data folder: the window is brought to "
                                "the front"));
        if (shownEngine)
            bringToFront(*shownEngine);
    });

    // Both containers are loaded before any screen exists, so that every later
    // read is answered from memory.
    const QString storageFailure = QCoro::waitFor(openStorageOrFailure());
    if (!storageFailure.isEmpty())
        return endStart(QStringLiteral("The storage could not be opened: ") + storageFailure);

    MyApp myApp;
    QQmlApplicationEngine engine;
    const QScreen *screen = QGuiApplication::primaryScreen();
    WindowPlacement placement(QDir(folder).filePath(QStringLiteral("window.json")),
                              screen ? screen->availableGeometry() : QRect(0, 0, 1280, 720));
    placement.applyTo(engine);
    if (!startUserInterface(myApp, engine))
        return endStart(QStringLiteral("The window could not be made"));
    placement.follow(qobject_cast<QQuickWindow *>(engine.rootObjects().value(0)));
    shownEngine = &engine;
    terminationSignals.quitOnArrival();
    return QGuiApplication::exec();
}
