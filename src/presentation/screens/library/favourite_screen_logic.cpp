#include "presentation/screens/library/favourite_screen_logic.h"

#include "logic/blocs/auth/auth_bloc.h"
#include "repository/api/stream_urls.h"
#include "repository/models/channel_live.h"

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
    if (tab == m_selectedTab || tab < Live || tab > Series)
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
}

QString FavouriteScreenLogic::liveLink(const RecordHandle &channel) const
{
    const auto *signedIn = m_auth ? std::get_if<AuthSuccess>(m_auth->state().get()) : nullptr;
    const auto *live = channel.get<ChannelLive>();
    if (!signedIn || !live)
        return {};
    return QString::fromStdString(liveStreamUrl(signedIn->user, *live));
}
