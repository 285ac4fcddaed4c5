/*
 * Holds the free channels and the starred names, and shows both through a list model that keeps no
 * copy but reads the store. Loading starts in the constructor and ends later; toggles are ignored
 * until then, so the list that was read cannot overwrite a new star. A toggle changes the names,
 * notifies the views and then starts a save.
 */
#include "logic/free/storage_provider.h"

#include <QPointer>

FreeChannelListModel::FreeChannelListModel(StorageProvider &store) : m_store(store) {}

int FreeChannelListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_store.channels().channels().size());
}

QVariant FreeChannelListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex also compares the row with rowCount, which keeps the at() below within range.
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
    : StorageProvider(Channels(), Preferences::defaultPath(), parent)
{}

StorageProvider::StorageProvider(Channels channels, QString preferencesPath, QObject *parent)
    : QObject(parent), m_channels(std::move(channels)), m_storage(preferencesPath)
{
    load(std::move(preferencesPath));
}

QCoro::Task<> StorageProvider::load(QString preferencesPath)
{
    QPointer<StorageProvider> self(this);
    QCoro::Task<Preferences> reading = Preferences::read(std::move(preferencesPath));
    Preferences read = co_await reading;
    // The store was destroyed during the read, so no member may be touched.
    if (!self)
        co_return;
    m_storage = std::move(read);
    m_favoritedChannels = m_storage.stringList(kFavoritesKey);
    m_loaded = true;
    showFavorites();
}

void StorageProvider::showFavorites()
{
    emit favoritedChannelsChanged();
    // An empty list has no last row to name: the range would end at row -1.
    if (m_channelList.rowCount() > 0)
        emit m_channelList.dataChanged(m_channelList.index(0),
                                       m_channelList.index(m_channelList.rowCount() - 1),
                                       {FreeChannelListModel::FavoritedRole});
}

void StorageProvider::setChannels(Channels channels)
{
    // The model reads m_channels directly, so the swap has to lie between the begin and the end of
    // the reset.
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
    if (!m_loaded || position < 0 || position >= list.size())
        return;
    const QString &name = list.at(position).name;
    // removeOne returns false when the name is not there, and only then is it appended. From A, B
    // a toggle of A gives B, and a second toggle gives B, A.
    if (!m_favoritedChannels.removeOne(name))
        m_favoritedChannels.append(name);
    showFavorites();
    saveChanges();
}

QCoro::Task<> StorageProvider::saveChanges()
{
    // The outcome is not looked at: a failure is logged by the preferences.
    QCoro::Task<bool> saving = m_storage.setStringList(kFavoritesKey, m_favoritedChannels);
    co_await saving;
}
