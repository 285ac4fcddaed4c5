#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The first screen's decisions: it restores the stored account and, 3 seconds
// after each answer, names where the user goes: home when signed in, else the
// sign-in path of a wide or an ordinary screen.
class SplashScreenLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The window is wide (a television-like screen).
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged)

public:
    static constexpr int kRouteDelayMs = 3000;

    explicit SplashScreenLogic(QObject *parent = nullptr);

    [[nodiscard]] bool wide() const { return m_wide; }
    void setWide(bool wide);

    // Once the first frame is drawn: the orientations the screen allows, the
    // native settings text (not awaited), then the stored account.
    Q_INVOKABLE void start();

signals:
    void wideChanged();
    // Replace the splash screen by this route.
    void goScreen(const QString &route);

private:
    void onAuthState();
    void goScreenLater(bool signedIn);

    bool m_wide = false;
};
