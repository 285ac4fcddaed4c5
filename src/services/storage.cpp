/*
 * Offers a channel list to a view as flat rows and keeps the names of the favourite channels. The
 * model holds no data: it reads channels and favourites from the provider on each call, so the
 * provider has to announce changes through the model's signals. A toggle changes the names in
 * memory, notifies, then saves.
 */
#include "services/storage.h"

FreeChannelListModel::FreeChannelListModel(StorageProvider &store) : m_store(store) {}

int FreeChannelListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_store.channels().channels().size());
}

QVariant FreeChannelListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Channel &channel = m_store.channels().channels().at(index.row());
    switch (role) {
    case NameRole:
        return channel.name;
    case FavoritedRole:
        return m_store.isFavorited(channel.name);
    default:
        return {};
    }
}

QHash<int, QByteArray> FreeChannelListModel::roleNames() const
{
    return {{NameRole, "name"}, {FavoritedRole, "favorited"}};
}

StorageProvider::StorageProvider(QObject *parent)
    : StorageProvider(Channels(), Preferences(), parent)
{}

// The favourites must be read before storage is moved from. Members are initialised in the order
// of their declaration, so m_favoritedChannels has to stay declared ahead of m_storage.
StorageProvider::StorageProvider(Channels channels, Preferences storage, QObject *parent)
    : QObject(parent), m_channels(std::move(channels)),
      m_favoritedChannels(storage.stringList(kFavoritesKey)), m_storage(std::move(storage))
{}

void StorageProvider::setChannels(Channels channels)
{
    m_channelList.beginResetModel();
    m_channels = std::move(channels);
    m_channelList.endResetModel();
}

bool StorageProvider::isFavorited(const QString &name) const
{
    return m_favoritedChannels.contains(name);
}

void StorageProvider::toggleFavorite(int position)
{
    const QList<Channel> &list = m_channels.channels();
    if (position < 0 || position >= list.size())
        return;
    const QString &name = list.at(position).name;
    // removeOne returns false when the name is absent, and then the name is added.
    if (!m_favoritedChannels.removeOne(name))
        m_favoritedChannels.append(name);
    emit favoritedChannelsChanged();
    // Favourites are kept by name, so channels that share a name change together; the signal
    // therefore spans all rows, not just the one toggled.
    emit m_channelList.dataChanged(m_channelList.index(0),
                                   m_channelList.index(m_channelList.rowCount() - 1),
                                   {FreeChannelListModel::FavoritedRole});
    saveChanges();
}

QCoro::Task<> StorageProvider::saveChanges()
{
    // The outcome is not looked at: a failure is logged by the preferences.
    QCoro::Task<bool> saving = m_storage.setStringList(kFavoritesKey, m_favoritedChannels);
    co_await saving;
}
