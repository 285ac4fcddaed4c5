#include "app_window.h"

#include "app/startup.h"
#include "repository/locale/storage.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstring>

namespace {

AppWindow *current = nullptr;

bool isQmlCategory(const char *category)
{
    return category && (std::strcmp(category, "qml") == 0 || std::strcmp(category, "js") == 0 ||
                        std::strncmp(category, "qt.qml", 6) == 0);
}

QString typeName(const QObject *object)
{
    const QString className = QString::fromLatin1(object->metaObject()->className());
    return className.left(className.indexOf(QLatin1String("_QML")));
}

} // namespace

AppWindow::AppWindow(QSize size)
{
    current = this;
    m_previousHandler = qInstallMessageHandler(&AppWindow::handleMessage);
    QObject::connect(&m_engine, &QQmlEngine::warnings, &m_engine,
                     [this](const QList<QQmlError> &warnings) {
                         for (const QQmlError &warning : warnings)
                             m_qmlWarnings.append(warning.toString());
                     });
    QCoro::Task<void> opening = openStorage();
    QCoro::waitFor(opening);
    m_engine.setInitialProperties(
        {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}});
    if (!startUserInterface(m_app, m_engine))
        return;
    m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().value(0));
    if (m_window && QTest::qWaitForWindowExposed(m_window))
        m_window->requestActivate();
}

AppWindow::~AppWindow()
{
    qDeleteAll(m_standIns);
    qInstallMessageHandler(m_previousHandler);
    current = nullptr;
}

void AppWindow::handleMessage(QtMsgType type, const QMessageLogContext &context,
                              const QString &message)
{
    if (current && type != QtDebugMsg && type != QtInfoMsg && isQmlCategory(context.category))
        current->m_qmlWarnings.append(message);
    if (current && current->m_previousHandler)
        current->m_previousHandler(type, context, message);
}

QQuickItem *AppWindow::findIn(const QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == objectName)
            return child;
        if (QQuickItem *found = findIn(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *AppWindow::find(const QString &objectName) const
{
    return m_window ? findIn(m_window->contentItem(), objectName) : nullptr;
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
    return QTest::qWaitFor(
        [&] {
            QQuickItem *stack = find(QStringLiteral("stack"));
            return currentScreenName() == name && stack && !stack->property("busy").toBool();
        },
        timeoutMs);
}

QObject *AppWindow::navigator()
{
    // A singleton written in QML has no type id to look it up by: ask QML.
    if (!m_navigator) {
        QQmlComponent component(&m_engine);
        component.setData("import QtQml\nimport Lumaro\nQtObject { property QtObject navigator: "
                          "Navigator }",
                          QUrl());
        std::unique_ptr<QObject> probe(component.create());
        m_navigator = probe ? probe->property("navigator").value<QObject *>() : nullptr;
    }
    return m_navigator;
}

void AppWindow::addStandInRoute(const QString &route, const QString &objectName)
{
    auto *component = new QQmlComponent(&m_engine);
    component->setData(
        QStringLiteral("import Lumaro\nAppScreen { objectName: \"%1\" }").arg(objectName).toUtf8(),
        QUrl());
    m_standIns.append(component);
    QJSValue routes = navigator()->property("routes").value<QJSValue>();
    routes.setProperty(route, m_engine.newQObject(component));
}

void AppWindow::clearAndOpen(const QString &route)
{
    QMetaObject::invokeMethod(navigator(), "clearAndOpen", Q_ARG(QString, route),
                              Q_ARG(QVariant, QVariant()));
}

void AppWindow::resize(QSize size)
{
    m_window->resize(size);
    // The window manager may take a while; callers check the size they need.
    [[maybe_unused]] const bool resized = QTest::qWaitFor([&] { return m_window->size() == size; });
}

void AppWindow::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window, key, modifiers);
}

void AppWindow::type(const QString &text)
{
    for (const QChar character : text) {
        const QChar upper = character.toUpper();
        const auto code = upper.unicode() < 0x80 ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, m_window, code, QString(character), Qt::NoModifier);
    }
}

void AppWindow::click(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
}

QQuickItem *AppWindow::focusedItem() const
{
    return m_window ? m_window->activeFocusItem() : nullptr;
}
