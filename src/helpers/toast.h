#pragma once

#include <QColor>
#include <QObject>
#include <QTimer>

// The floating notice of the window: at most one is shown at a time, and a new
// one hides the one before. The window draws it; screens and their logic ask
// for it here.
class Toast : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
    Q_PROPERTY(bool atTop READ atTop NOTIFY changed)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY changed)

public:
    static constexpr int kDefaultDurationMs = 4000;
    static constexpr int kTopNoticeDurationMs = 3000;

    // The one instance, owned by C++.
    [[nodiscard]] static Toast *instance();

    [[nodiscard]] bool shown() const { return m_shown; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QColor accentColor() const { return m_accentColor; }
    [[nodiscard]] bool atTop() const { return m_atTop; }
    [[nodiscard]] int durationMs() const { return m_timer.interval(); }

    // The sign-in failure notice, at the bottom for 4 seconds.
    Q_INVOKABLE void showWarningToast();
    // The sign-in failure notice when the server gave no answer.
    void showServerUnreachableToast();
    // A notice at the top of the window for 3 seconds.
    Q_INVOKABLE void showTopNotice(const QString &title, const QString &message);
    Q_INVOKABLE void hide();

signals:
    void changed();

private:
    explicit Toast(QObject *parent = nullptr);
    void show(const QString &title, const QString &message, const QColor &accent, bool atTop,
              int durationMs);

    QTimer m_timer;
    bool m_shown = false;
    QString m_title;
    QString m_message;
    QColor m_accentColor;
    bool m_atTop = false;
};
