#pragma once

#include "logic/free/channels.h"
#include "repository/locale/preferences.h"

#include <QAbstractListModel>
#include <QObject>
#include <QStringList>
#include <qcoro/qcorotask.h>

class StorageProvider;

// The free channels as the list page shows them: in list order, each with
// its name and whether it is a favourite. Starring changes rows, never their order.
class FreeChannelListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { NameRole = Qt::UserRole + 1, FavoritedRole };

    explicit FreeChannelListModel(StorageProvider &store);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    friend class StorageProvider;

    StorageProvider &m_store;
};

// The store the free channel pages share: the channels and the names of the
// favourite ones, in the order they were starred. The favourites are read
// from the preferences when the store is made (after any save still under
// way) and saved after every change; stars change only once they are read.
class StorageProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList favoritedChannels READ favoritedChannels NOTIFY favoritedChannelsChanged)
    Q_PROPERTY(FreeChannelListModel *channelList READ channelList CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY favoritedChannelsChanged)

public:
    static constexpr QLatin1StringView kFavoritesKey{"favoritedChannels"};

    // The built-in channels, the preferences of the data folder.
    explicit StorageProvider(QObject *parent = nullptr);
    StorageProvider(Channels channels, QString preferencesPath, QObject *parent = nullptr);

    [[nodiscard]] const Channels &channels() const { return m_channels; }
    // Replaces the list (tests play channels of their own); the favourites stay.
    void setChannels(Channels channels);
    [[nodiscard]] const QStringList &favoritedChannels() const { return m_favoritedChannels; }
    [[nodiscard]] bool isFavorited(const QString &name) const;
    // The favourites have been read.
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] FreeChannelListModel *channelList() { return &m_channelList; }

    // The star of the channel at `position`: removes its name (the first
    // occurrence) or appends it, then saves. Nothing before they are read.
    Q_INVOKABLE void toggleFavorite(int position);
    // Writes the favourites to the preferences; done when written or failed.
    QCoro::Task<> saveChanges();

signals:
    void favoritedChannelsChanged();

private:
    QCoro::Task<> load(QString preferencesPath);
    void showFavorites();

    Channels m_channels;
    QStringList m_favoritedChannels;
    Preferences m_storage;
    bool m_loaded = false;
    FreeChannelListModel m_channelList{*this};
};
