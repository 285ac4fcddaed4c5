#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AuthBloc;

// One "•" per character (code point) of the text: the length of a password
// without any of it.
[[nodiscard]] QString maskedText(const QString &text);

// The signed-in account as the home and settings screens show it. The lines
// are read again when the authentication holder emits a state; the date line
// also at the start of every minute, as a clock. Absent and empty differ: the
// expiry line needs an "exp_date", the address line a server part.
class AccountSummary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AuthBloc *auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
    Q_PROPERTY(QString expirationLine READ expirationLine NOTIFY changed)
    Q_PROPERTY(bool hasExpDate READ hasExpDate NOTIFY changed)
    Q_PROPERTY(QString nameLine READ nameLine NOTIFY changed)
    Q_PROPERTY(QString passwordLine READ passwordLine NOTIFY changed)
    Q_PROPERTY(bool hasServer READ hasServer NOTIFY changed)
    Q_PROPERTY(QString urlLine READ urlLine NOTIFY changed)

public:
    explicit AccountSummary(QObject *parent = nullptr);

    // The clock that the date line shows, in milliseconds since the epoch;
    // the system's unless a test sets another.
    void setClock(std::function<qint64()> now);

    [[nodiscard]] AuthBloc *auth() const { return m_auth; }
    void setAuth(AuthBloc *auth);

    [[nodiscard]] bool signedIn() const { return m_signedIn; }
    // The local date and time, to the minute.
    [[nodiscard]] QString dateLine() const { return m_dateLine; }
    // "Expiration: " and the expiry date, "error date" without a readable one.
    [[nodiscard]] QString expirationLine() const { return m_expirationLine; }
    [[nodiscard]] bool hasExpDate() const { return m_hasExpDate; }
    [[nodiscard]] QString nameLine() const { return m_nameLine; }
    // "password: " and the password masked.
    [[nodiscard]] QString passwordLine() const { return m_passwordLine; }
    [[nodiscard]] bool hasServer() const { return m_hasServer; }
    [[nodiscard]] QString urlLine() const { return m_urlLine; }

signals:
    void authChanged();
    void changed();

private:
    void read();
    void tick();

    std::function<qint64()> m_now;
    QTimer m_minuteTimer;

    QPointer<AuthBloc> m_auth;
    bool m_signedIn = false;
    QString m_dateLine;
    QString m_expirationLine;
    bool m_hasExpDate = false;
    QString m_nameLine;
    QString m_passwordLine;
    bool m_hasServer = false;
    QString m_urlLine;
};
