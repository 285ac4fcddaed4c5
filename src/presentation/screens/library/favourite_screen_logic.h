#pragma once

#include "logic/models/record_handle.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthBloc;

// What the favourites screen decides: the selected tab and the address a
// live favourite plays from.
class FavouriteScreenLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The account that live addresses are made from (its AuthSuccess state).
    Q_PROPERTY(AuthBloc *auth READ auth WRITE setAuth NOTIFY authChanged)
    // Live (0), Movies (1) or Series (2).
    Q_PROPERTY(int selectedTab READ selectedTab WRITE selectTab NOTIFY selectedTabChanged)

public:
    enum Tab { Live, Movies, Series };
    Q_ENUM(Tab)

    explicit FavouriteScreenLogic(QObject *parent = nullptr);

    [[nodiscard]] AuthBloc *auth() const;
    void setAuth(AuthBloc *auth);
    [[nodiscard]] int selectedTab() const { return m_selectedTab; }
    void selectTab(int tab);

    // The live address of a favourite channel for the signed-in account; ""
    // without an account or for another kind of record.
    Q_INVOKABLE QString liveLink(const RecordHandle &channel) const;

signals:
    void authChanged();
    void selectedTabChanged();

private:
    QPointer<AuthBloc> m_auth;
    int m_selectedTab = Live;
};
