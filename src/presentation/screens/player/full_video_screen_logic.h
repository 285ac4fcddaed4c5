#pragma once

#include "presentation/player_session.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <chrono>

class MediaPlayer;
class PlatformServices;

// Position and duration texts of the player: "01:05" / "30:00" while the
// duration is under an hour, "0:01:05" / "2:00:00" from an hour on (the
// duration decides for both texts).
struct PlayerTimeTexts
{
    QString position;
    QString duration;
};
[[nodiscard]] PlayerTimeTexts playerTimeTexts(std::chrono::microseconds position,
                                              std::chrono::microseconds duration);

// Icon of the volume slider (Font Awesome solid): muted below 0.1, low below
// 0.7, high from 0.7.
[[nodiscard]] QString volumeIcon(double volume);

// What the full-screen player decides: it opens `link` (wake lock, player,
// system volume, the 30-second hide of the controls), follows the player,
// seeks with the slider, sets the volume, and closes one second after back
// with nothing (still loading) or [position, duration] in whole seconds.
class FullVideoScreenLogic : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(PlayerSession *session READ session CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(double sliderPosition READ sliderPosition NOTIFY changed)
    Q_PROPERTY(double sliderMaximum READ sliderMaximum NOTIFY changed)
    Q_PROPERTY(bool seekable READ seekable NOTIFY changed)
    Q_PROPERTY(double volume READ volume NOTIFY changed)
    Q_PROPERTY(QString volumeIcon READ currentVolumeIcon NOTIFY changed)

public:
    static constexpr std::chrono::seconds kHideInterval{30};
    static constexpr std::chrono::seconds kCloseDelay{1};

    // Made by QML: uses the platform services of its engine.
    explicit FullVideoScreenLogic(QObject *parent = nullptr);
    explicit FullVideoScreenLogic(PlatformServices &services, QObject *parent = nullptr);

    // Opening: wake lock on, player for `link`, volume read, hide timer,
    // initialise and play; a stream that cannot be opened keeps the spinner.
    // A `live` stream that breaks off is opened again by itself; a movie or an
    // episode stays where it stopped, its position kept for the result. A
    // `startSeconds` past 0 resumes there: the first frame shown is that one.
    // Nothing once opened or left.
    Q_INVOKABLE void open(const QString &link, bool live = false, int startSeconds = 0);
    Q_INVOKABLE void toggleControls();
    // The seek slider moved: seeks at once to the whole second.
    Q_INVOKABLE void seek(double value);
    Q_INVOKABLE void changeVolume(double volume);
    // Back button: closed() follows one second later.
    Q_INVOKABLE void back();
    // Leaving, whichever way: release the player, stop the timer, wake lock off.
    Q_INVOKABLE void leave();

    void classBegin() override;
    void componentComplete() override {}

    [[nodiscard]] PlayerSession *session() { return &m_session; }
    [[nodiscard]] MediaPlayer *player() const { return m_session.player(); }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool controlsVisible() const { return m_controlsVisible; }
    [[nodiscard]] QString positionText() const { return m_positionText; }
    [[nodiscard]] QString durationText() const { return m_durationText; }
    [[nodiscard]] double sliderPosition() const { return m_sliderPosition; }
    [[nodiscard]] double sliderMaximum() const;
    [[nodiscard]] bool seekable() const { return m_seekable; }
    [[nodiscard]] double volume() const { return m_volume; }
    [[nodiscard]] QString currentVolumeIcon() const { return volumeIcon(m_volume); }

signals:
    void changed();
    // The screen closes with this result: null, or [position, duration].
    void closed(const QVariant &result);

private:
    void onPlayerChanged();
    QCoro::Task<> readVolume();
    QCoro::Task<> setVolume(double volume);
    QCoro::Task<> closeAfterDelay();
    [[nodiscard]] QVariant result() const;

    PlatformServices *m_services = nullptr;
    // Released when the screen goes, if not left before.
    PlayerSession m_session;
    QTimer m_hideTimer;
    bool m_loading = true;
    bool m_controlsVisible = true;
    QString m_positionText;
    QString m_durationText;
    double m_sliderPosition = 0;
    bool m_seekable = false;
    double m_volume = 0;
};
