#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Sends the three category loads, live first, then movies, then series.
void loadAllCategories();

// What the two sign-in screens share: the sign-in request and the reaction to
// the sign-in states emitted while the screen lives (states from before it
// opened, such as the failure a sign-out leaves behind, are not its own).
class SignInLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The screen is on top: a screen on its way out is no longer the one
    // signing in.
    Q_PROPERTY(bool active MEMBER m_active NOTIFY activeChanged)

public:
    explicit SignInLogic(QObject *parent = nullptr);

    // A sign-in is under way: the screen takes no input.
    [[nodiscard]] bool busy() const { return m_busy; }

    // Sends the sign-in with the inputs exactly as typed; false, and nothing
    // sent, when one is empty or a sign-in is under way.
    Q_INVOKABLE bool signIn(const QString &username, const QString &password,
                            const QString &serverUrl);
    // Back while signing in: the form comes back and nothing is stored.
    Q_INVOKABLE void cancel();

signals:
    void busyChanged();
    void activeChanged();
    // The categories are loading; the screen gives way to the home screen.
    void signedIn();
    // The failure notice is shown.
    void failed(const QString &message);

private:
    void onAuthState();

    bool m_busy = false;
    bool m_active = true;
};
