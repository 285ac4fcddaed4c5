/*
 * Holds the favourites screen's tab and account, and gets a channel's address from
 * liveAddressFor(), which the live channels screen uses too.
 */
#include "presentation/screens/library/favourite_screen_logic.h"

#include "logic/blocs/auth/auth_bloc.h"
#include "presentation/screens/live/live_channels_screen_logic.h"

FavouriteScreenLogic::FavouriteScreenLogic(QObject *parent) : QObject(parent) {}

AuthBloc *FavouriteScreenLogic::auth() const
{
    return m_auth;
}

void FavouriteScreenLogic::setAuth(AuthBloc *auth)
{
    if (m_auth == auth)
        return;
    m_auth = auth;
    emit authChanged();
}

void FavouriteScreenLogic::selectTab(int tab)
{
    // Tab values run from Live (0) to Series (2); a number outside them leaves the selection as it
    // is.
    if (tab == m_selectedTab || tab < Live || tab > Series)
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
}

QString FavouriteScreenLogic::liveLink(const RecordHandle &channel) const
{
    return liveAddressFor(m_auth, channel, ReportRefusal::Yes);
}
