/*
 * Brings up a signed-in application window for screen tests, then opens routes and fetches
 * catalogue records on request. start() has to succeed first, since it creates the window and the
 * session that the other methods work on. Each step asks the application's own navigator or state
 * holders and then waits for the expected result to show.
 */
#include "signed_in_window.h"

#include "app/state_holders.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/models/record_list_model.h"
#include "platform/media_engine.h"

#include <QQuickItem>
#include <QTest>

namespace {

const QString kHome = QStringLiteral("home");

ChannelsBloc::Kind successKind(int section)
{
    switch (section) {
    case ChannelsBloc::Live:
        return ChannelsBloc::LiveSuccess;
    case ChannelsBloc::Movies:
        return ChannelsBloc::MovieSuccess;
    default:
        return ChannelsBloc::SeriesSuccess;
    }
}

} // namespace

bool SignedInWindow::start(QSize size)
{
    MediaEngine::instance().setDefaultOptions(MediaPlayerOptions{.ytdl = false, .audio = false});
    if (!m_provider.isRunning())
        return false;
    m_app = std::make_unique<AppWindow>(size);
    if (!m_app->isOpen())
        return false;
    m_app->addStandInRoute(QStringLiteral("/home"), kHome);
    if (!openHome())
        return false;
    AuthBloc &auth = StateHolders::instance().authBloc();
    auth.registerUser(m_provider.username(), m_provider.password(), m_provider.baseUrl());
    // registerUser() does not give the outcome; it shows in the holder's kind, for which the event
    // loop runs up to 10 seconds.
    return QTest::qWaitFor([&] { return auth.kind() == AuthBloc::Success; }, 10000);
}

bool SignedInWindow::openHome()
{
    m_app->clearAndOpen(QStringLiteral("/home"));
    return m_app->waitForScreen(kHome);
}

bool SignedInWindow::pushNamed(const QString &route, const QString &screenName)
{
    QQuickItem *pushed = nullptr;
    // A successful invokeMethod() only means that the call was made. The returned item is not
    // looked at; the wait for the screen decides.
    return QMetaObject::invokeMethod(m_app->navigator(), "pushNamed",
                                     Q_RETURN_ARG(QQuickItem *, pushed), Q_ARG(QString, route),
                                     Q_ARG(QVariant, QVariant())) &&
           m_app->waitForScreen(screenName);
}

RecordHandle SignedInWindow::catalogueRecord(const QString &categoryId, int section,
                                             const QString &key, const QString &value)
{
    ChannelsBloc &channels = StateHolders::instance().channelsBloc();
    const auto find = [&]() -> RecordHandle {
        const RecordListModel *list = channels.channels();
        // While the holder reports another section, for instance LiveSuccess when Movies were
        // asked for, its list is not searched.
        if (channels.kind() != successKind(section))
            return {};
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->record(row).value(key).toString() == value)
                return list->record(row);
        return {};
    };
    channels.getChannels(categoryId, ChannelsBloc::Section(section));
    // The holder may still show the list of an earlier request.
    RecordHandle found;
    // The result of the wait is not needed: after a timeout `found` is still invalid. A value that
    // is not in the list therefore costs the full 10 seconds.
    [[maybe_unused]] const bool arrived = QTest::qWaitFor(
        [&] {
            found = find();
            return found.valid();
        },
        10000);
    return found;
}
