/*
 * Holds the state of the single notice and hides it when a one-shot timer runs out. The public
 * show methods choose text, place and duration and go through one private method, which replaces
 * the current notice and signals the change.
 */
#include "helpers/toast.h"

Toast::Toast(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultDurationMs);
    connect(&m_timer, &QTimer::timeout, this, &Toast::hide);
}

Toast *Toast::instance()
{
    static Toast toast;
    return &toast;
}

void Toast::showWarningToast()
{
    show(QStringLiteral("Login failed."),
         QStringLiteral("Please check your IPTV credentials and try again."), QColor(0xFFF13838),
         false, kDefaultDurationMs);
}

void Toast::showServerUnreachableToast()
{
    show(QStringLiteral("Login failed."), QStringLiteral("Cannot reach the server"),
         QColor(0xFFF13838), false, kDefaultDurationMs);
}

void Toast::showTopNotice(const QString &title, const QString &message)
{
    show(title, message, QColor(0xFFF13838), true, kTopNoticeDurationMs);
}

void Toast::hide()
{
    m_timer.stop();
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
}

void Toast::show(const QString &title, const QString &message, const QColor &accent, bool atTop,
                 int durationMs)
{
    // Ends the previous notice with its own signal, so observers see it go before the new one
    // comes, and stops its timer.
    hide();
    m_title = title;
    m_message = message;
    m_accentColor = accent;
    m_atTop = atTop;
    m_shown = true;
    // Starting with a duration also sets the timer's interval, which is what durationMs() reports.
    m_timer.start(durationMs);
    emit changed();
}
