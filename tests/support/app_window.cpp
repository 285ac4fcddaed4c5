/*
 * Starts the application's user interface inside a test process and lets tests find items, wait
 * for screens and send input. The constructor sets up warning collection first, then opens the
 * storage, then starts the interface, so start-up warnings are recorded too. Warnings arrive both
 * from the engine's signal and from a process-wide message handler, which finds the window through
 * a file-level pointer. Screen queries read the item named "stack", while keys and clicks go to
 * the window as events.
 */
#include "app_window.h"

#include "app/startup.h"
#include "platform/platform_services.h"
#include "presentation/screens/player/full_video_screen_logic.h"
#include "repository/api/auth.h"
#include "repository/api/iptv.h"
#include "repository/api/provider_request.h"
#include "repository/locale/favorites.h"
#include "repository/locale/storage.h"
#include "repository/locale/watching.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Set while the AppWindow lives: a message handler is a plain function and has no object of its
// own.
AppWindow *current = nullptr;

// Depth first: a child is tested before its descendants, and these before the next sibling. The
// starting item itself is not tested. With visibleOnly a hidden child ends its whole branch, as
// nothing below it can be visible.
QQuickItem *firstNamed(const QQuickItem *from, const QString &name, bool visibleOnly)
{
    for (QQuickItem *child : from->childItems()) {
        if (visibleOnly && !child->isVisible())
            continue;
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = firstNamed(child, name, visibleOnly))
            return found;
    }
    return nullptr;
}

// Six is the length of "qt.qml", so "qt.qml.binding" matches and "qt.quick" does not.
bool isQmlCategory(const char *category)
{
    return category && (std::strcmp(category, "qml") == 0 || std::strcmp(category, "js") == 0 ||
                        std::strncmp(category, "qt.qml", 6) == 0);
}

// "SplashScreen_QMLTYPE_12" gives "SplashScreen". Without the marker indexOf() returns -1, and
// left(-1) keeps the whole name.
QString typeName(const QObject *object)
{
    const QString className = QString::fromLatin1(object->metaObject()->className());
    return className.left(className.indexOf(QLatin1String("_QML")));
}

} // namespace

AppWindow::AppWindow(QSize size) : AppWindow(size, listAnswerDeadlines) {}

AppWindow::AppWindow(QSize size, RequestDeadlines listDeadlines)
    : m_app(std::make_unique<IpTvApi>(listDeadlines), std::make_unique<AuthApi>(),
            std::make_unique<WatchingLocale>(), std::make_unique<FavoriteLocale>(),
            std::make_unique<PlatformServices>())
{
    // Set before the handler is installed, as the handler reads it.
    current = this;
    m_previousHandler = qInstallMessageHandler(&AppWindow::handleMessage);
    // A warning may be recorded here and by the message handler as well; that makes no difference
    // to a test that requires an empty list.
    QObject::connect(&m_engine, &QQmlEngine::warnings, &m_engine,
                     [this](const QList<QQmlError> &warnings) {
                         for (const QQmlError &warning : warnings)
                             m_qmlWarnings.append(warning.toString());
                     });
    // Runs an event loop until the storage is open, so the interface never starts ahead of it.
    QCoro::Task<void> opening = openStorage();
    QCoro::waitFor(opening);
    // Initial properties only reach root objects loaded afterwards.
    m_engine.setInitialProperties(
        {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}});
    // On failure m_window stays null, which isOpen() reports.
    if (!startUserInterface(m_app, m_engine))
        return;
    m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().value(0));
    // This only asks for activation; a test that needs the active window has to wait for it
    // itself.
    if (m_window && QTest::qWaitForWindowExposed(m_window))
        m_window->requestActivate();
}

AppWindow::~AppWindow()
{
    // The components go while m_engine still exists, since members are destroyed after this body.
    qDeleteAll(m_standIns);
    qInstallMessageHandler(m_previousHandler);
    current = nullptr;
}

void AppWindow::handleMessage(QtMsgType type, const QMessageLogContext &context,
                              const QString &message)
{
    // Debug and info messages are left out. A message of another category counts only when it
    // names a .qml file.
    if (current && type != QtDebugMsg && type != QtInfoMsg &&
        (isQmlCategory(context.category) || message.contains(QLatin1String(".qml"))))
        current->m_qmlWarnings.append(message);
    // Everything is passed on, recorded or not, so the usual output stays complete.
    if (current && current->m_previousHandler)
        current->m_previousHandler(type, context, message);
}

QQuickItem *AppWindow::findIn(const QQuickItem *root, const QString &objectName)
{
    return root ? firstNamed(root, objectName, false) : nullptr;
}

QList<QQuickItem *> AppWindow::visibleItems(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    if (!root || !root->isVisible())
        return found;
    if (root->objectName() == objectName)
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found += visibleItems(child, objectName);
    return found;
}

QQuickItem *AppWindow::find(const QString &objectName) const
{
    if (!m_window)
        return nullptr;
    // A screen covered by another one holds items of the same names.
    QQuickItem *shown = firstNamed(m_window->contentItem(), objectName, true);
    // Falling back to hidden items lets a test find a control and check that it does not show.
    return shown ? shown : firstNamed(m_window->contentItem(), objectName, false);
}

QQuickItem *AppWindow::currentScreen() const
{
    QQuickItem *stack = find(QStringLiteral("stack"));
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

QString AppWindow::currentScreenName() const
{
    const QQuickItem *screen = currentScreen();
    if (!screen)
        return {};
    return screen->objectName().isEmpty() ? typeName(screen) : screen->objectName();
}

int AppWindow::depth() const
{
    QQuickItem *stack = find(QStringLiteral("stack"));
    return stack ? stack->property("depth").toInt() : 0;
}

bool AppWindow::waitForScreen(const QString &name, int timeoutMs) const
{
    // The stack is looked up again at each poll, because it may not exist yet while the interface
    // starts.
    return QTest::qWaitFor(
        [&] {
            QQuickItem *stack = find(QStringLiteral("stack"));
            return currentScreenName() == name && stack && !stack->property("busy").toBool();
        },
        timeoutMs);
}

// The timeout covers only the loading; the screen has its own ten seconds before that, so the
// defaults add up to thirty.
FullVideoScreenLogic *AppWindow::playingFullVideo(int timeoutMs) const
{
    if (!waitForScreen(QStringLiteral("fullVideoScreen")))
        return nullptr;
    auto *logic = currentScreen()->findChild<FullVideoScreenLogic *>();
    if (!logic || !QTest::qWaitFor([logic] { return !logic->loading(); }, timeoutMs))
        return nullptr;
    return logic;
}

QObject *AppWindow::navigator()
{
    // Seen from the window's own file, which imports the module.
    QQmlExpression navigator(qmlContext(m_window), m_window, QStringLiteral("Navigator"));
    return navigator.evaluate().value<QObject *>();
}

void AppWindow::addStandInRoute(const QString &route, const QString &objectName)
{
    auto *component = new QQmlComponent(&m_engine);
    // The name is put into a QML string as it is, so it must not contain quotes or backslashes.
    component->setData(
        QStringLiteral("import Lumaro\nAppScreen { objectName: \"%1\" }").arg(objectName).toUtf8(),
        QUrl());
    m_standIns.append(component);
    // The QJSValue refers to the Navigator's own route object, so setting a property on it needs
    // no write-back.
    QJSValue routes = navigator()->property("routes").value<QJSValue>();
    routes.setProperty(route, m_engine.newQObject(component));
}

void AppWindow::clearAndOpen(const QString &route)
{
    // Both arguments are needed to match the method; the invalid QVariant arrives as undefined.
    QMetaObject::invokeMethod(navigator(), "clearAndOpen", Q_ARG(QString, route),
                              Q_ARG(QVariant, QVariant()));
}

void AppWindow::resize(QSize size)
{
    m_window->resize(size);
    // The window manager may take a while; callers check the size they need.
    [[maybe_unused]] const bool resized =
        QTest::qWaitFor([&] { return m_window->contentItem()->size() == QSizeF(size); });
}

void AppWindow::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window, key, modifiers);
}

void AppWindow::type(const QString &text)
{
    for (const QChar character : text) {
        const QChar upper = character.toUpper();
        // Qt's key codes for ASCII letters equal the capitals, so "a" is sent as Key_A with the
        // text "a". Other characters carry only their text.
        const auto code = upper.unicode() < 0x80 ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, m_window, code, QString(character), Qt::NoModifier);
    }
}

void AppWindow::signInOnTv(const QString &username, const QString &password,
                           const QString &serverUrl)
{
    // Types at once, so the user name field must already have the focus.
    type(username);
    for (const QString &text : {password, serverUrl}) {
        key(Qt::Key_Down);
        key(Qt::Key_Select);
        type(text);
    }
    key(Qt::Key_Down);
    key(Qt::Key_Select);
}

void AppWindow::click(QQuickItem *item)
{
    // A user clicks what is shown: a control that shows once its picture has
    // loaded (a banner's close mark) is not yet where it will be.
    QTRY_VERIFY2(item->isVisible(), qPrintable(item->objectName() + " never showed"));
    // An item of 100 by 40 at (200, 300) has its centre at (50, 20) in its own coordinates and is
    // clicked at (250, 320).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
}

QQuickItem *AppWindow::focusedItem() const
{
    return m_window ? m_window->activeFocusItem() : nullptr;
}
