#pragma once

#include "app/my_app.h"
#include "repository/api/http_client.h"
#include "support/data_folder.h"

#include <QList>
#include <QQmlApplicationEngine>
#include <QSize>
#include <QStringList>

class FullVideoScreenLogic;
class QQuickItem;
class QQuickWindow;

// The application's own window (its Main.qml and route table), set up as a
// start sets it up, over a fresh data folder whose storage is open. One per
// test process: storage and state holders are process-wide. Collects every
// QML warning (binding loops, undefined references, type errors, console
// warnings) so a test can require none.
class AppWindow
{
public:
    explicit AppWindow(QSize size = QSize(1280, 720));
    // Stream lists with other deadlines than the application's.
    AppWindow(QSize size, RequestDeadlines listDeadlines);
    ~AppWindow();
    AppWindow(const AppWindow &) = delete;
    AppWindow &operator=(const AppWindow &) = delete;

    // False when the window could not be created.
    [[nodiscard]] bool isOpen() const { return m_window != nullptr; }
    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    [[nodiscard]] QQmlApplicationEngine &engine() { return m_engine; }
    [[nodiscard]] MyApp &app() { return m_app; }
    [[nodiscard]] const TemporaryDataFolder &dataFolder() const { return m_folder; }

    // The first item of that objectName in the window, popups included; a
    // visible one where there is one.
    [[nodiscard]] QQuickItem *find(const QString &objectName) const;
    // The first item of that objectName below root (one screen, one control).
    [[nodiscard]] static QQuickItem *findIn(const QQuickItem *root, const QString &objectName);
    // Every visible item of that objectName below root, root included, in tree order.
    [[nodiscard]] static QList<QQuickItem *> visibleItems(QQuickItem *root,
                                                          const QString &objectName);
    [[nodiscard]] QQuickItem *currentScreen() const;
    // The current screen's objectName where it has one, else its QML type
    // name ("SplashScreen").
    [[nodiscard]] QString currentScreenName() const;
    [[nodiscard]] int depth() const;
    // Waits until the named screen is current and the stack has settled.
    [[nodiscard]] bool waitForScreen(const QString &name, int timeoutMs = 10000) const;
    // The logic of the full-screen player in front once it plays; null where
    // none comes or it does not start playing.
    [[nodiscard]] FullVideoScreenLogic *playingFullVideo(int timeoutMs = 20000) const;

    [[nodiscard]] QObject *navigator();
    // Adds a route whose screen is an empty one named objectName.
    void addStandInRoute(const QString &route, const QString &objectName);
    // Navigator.clearAndOpen(route).
    void clearAndOpen(const QString &route);
    void resize(QSize size);

    // A press and release, as a keyboard or remote sends them.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString &text);
    // Waits until the item shows, then clicks its centre.
    void click(QQuickItem *item);
    // Signs in on the TV sign-in screen as a remote does: the user name, then
    // Down and Select before the password, the server address and "Login".
    void signInOnTv(const QString &username, const QString &password, const QString &serverUrl);

    [[nodiscard]] QQuickItem *focusedItem() const;
    [[nodiscard]] QStringList qmlWarnings() const { return m_qmlWarnings; }

private:
    static void handleMessage(QtMsgType type, const QMessageLogContext &context,
                              const QString &message);

    TemporaryDataFolder m_folder;
    MyApp m_app;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
    QStringList m_qmlWarnings;
    QtMessageHandler m_previousHandler = nullptr;
    QList<QObject *> m_standIns;
};
