#pragma once

#include "presentation/player_session.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class PlatformServices;

// The trailer's address: the short-link base, a slash and the id as one path
// segment. The id comes from the provider, so everything but letters, digits,
// "-" and "_" is percent-encoded: no id can change which address opens.
[[nodiscard]] QString trailerAddress(const QString &base, const QString &trailerId);

// What the trailer dialog decides: one paused player per opening (the video
// site's resolver on, the wake lock held), play and pause following the
// player, and everything released when the dialog closes.
class TrailerDialogLogic : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(PlayerSession *session READ session NOTIFY sessionChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    // Playback began once: the cover gives way to the picture.
    Q_PROPERTY(bool started READ started NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    // Position over duration, 0 while unknown.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)

public:
    // Made by QML: uses the platform services of its engine.
    explicit TrailerDialogLogic(QObject *parent = nullptr);

    // A new player for the trailer, paused; set-up starts at once.
    Q_INVOKABLE void open(const QString &trailerId);
    // Pauses a playing trailer, else starts it (once ready, when still setting up).
    Q_INVOKABLE void playOrPause();
    // The player goes and the sound stops at once; a set-up under way ends.
    Q_INVOKABLE void close();

    void classBegin() override;
    void componentComplete() override {}

    [[nodiscard]] PlayerSession *session() const { return m_session.get(); }
    [[nodiscard]] bool playing() const;
    [[nodiscard]] bool started() const { return m_started; }
    [[nodiscard]] bool failed() const { return m_session && m_session->failed(); }
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString positionText() const;

signals:
    void sessionChanged();
    void changed();

private:
    void onPlayerUpdated();

    PlatformServices *m_services = nullptr;
    std::unique_ptr<PlayerSession> m_session;
    bool m_started = false;
};
