// Screens of the free channels that are pushed directly, not named routes.
// Imported by the screens that push them, whose names (Navigator) it uses.

// Pushes the page of the channel at `position` of the store's list on top of
// `context`, the current screen, which stays beneath with its state and
// keeps the page's component.
function goToChannelPageIPTV(context, position, storage) {
    const page = Qt.createComponent("qrc:/Lumaro/presentation/screens/free/ChannelPageIPTV.qml", Component.PreferSynchronous, context);
    return Navigator.push(page, {
            "position": position,
            "storage": storage
        }, null);
}
