/*
 * Turns the authentication holder's state into finished text lines for display. read() rebuilds
 * them on each state the holder emits and when another holder is set; tick() renews only the date
 * and arms the timer for the next minute. Both end in changed(), the one signal behind every
 * line's binding.
 */
#include "presentation/screens/welcome/account_summary.h"

#include "helpers/helpers.h"
#include "logic/blocs/auth/auth_bloc.h"

#include <QDateTime>

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;

} // namespace

QString maskedText(const QString &text)
{
    // Counting in UCS-4 gives an emoji, two UTF-16 units in a QString, one bullet instead of two.
    return QString(QChar(0x2022)).repeated(text.toUcs4().size());
}

AccountSummary::AccountSummary(QObject *parent)
    : QObject(parent), m_now(&QDateTime::currentMSecsSinceEpoch)
{
    m_minuteTimer.setSingleShot(true);
    m_minuteTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_minuteTimer, &QTimer::timeout, this, &AccountSummary::tick);
    tick();
}

void AccountSummary::setClock(std::function<qint64()> now)
{
    m_now = std::move(now);
    tick();
}

void AccountSummary::tick()
{
    // One reading serves both text and delay: 59 500 ms into a minute, the timer waits 60 000 - 59
    // 500 + 1 = 501 ms.
    const qint64 now = m_now();
    m_dateLine = dateNowWelcome(now);
    // Just past the next minute's start, where the line changes.
    m_minuteTimer.start(int(kMinuteMs - now % kMinuteMs + 1));
    emit changed();
}

void AccountSummary::setAuth(AuthBloc *auth)
{
    if (m_auth == auth)
        return;
    // Without this, the former holder's states would still trigger read().
    if (m_auth)
        disconnect(m_auth, nullptr, this, nullptr);
    m_auth = auth;
    if (m_auth)
        connect(m_auth, &StateHolderBase::stateChanged, this, &AccountSummary::read);
    emit authChanged();
    read();
}

void AccountSummary::read()
{
    // True only with a holder, so the m_signedIn tests below also guard against a null m_auth.
    m_signedIn = m_auth && std::holds_alternative<AuthSuccess>(*m_auth->state());
    m_dateLine = dateNowWelcome(m_now());
    m_hasExpDate = m_signedIn && m_auth->hasExpDate();
    m_expirationLine =
        QStringLiteral("Expiration: ") +
        expirationDate(m_hasExpDate ? std::optional<QString>(m_auth->expDate()) : std::nullopt);
    m_nameLine = QStringLiteral("name: ") + (m_signedIn ? m_auth->username() : QString());
    m_passwordLine =
        QStringLiteral("password: ") + maskedText(m_signedIn ? m_auth->password() : QString());
    m_hasServer = m_signedIn && m_auth->hasServerInfo();
    // An account stored with a user name and password in its address.
    m_urlLine =
        QStringLiteral("Url: ") + (m_hasServer ? withoutUserInfo(m_auth->serverUrl()) : QString());
    emit changed();
}
