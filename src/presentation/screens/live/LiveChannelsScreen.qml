import QtQuick
import QtQuick.Controls
import Lumaro

// The channels of one live category. A chosen channel plays beside the list
// with its guide below; chosen again it fills the screen (full-stream mode),
// which the back action leaves before a second one closes the screen.
AppScreen {
    id: root

    required property string categoryId
    property bool bannerShown: true
    readonly property bool fullStream: VideoCubit.fullStream
    // The channels as this screen shows them, its search applied.
    readonly property SearchFilter channels: logic.shownChannels
    // The banner's room at the bottom: the list and the guide end above it.
    readonly property real _bannerRoom: channelsBanner.visible && channelsBanner.showsPicture ? channelsBanner.height : 0
    readonly property bool _listed: ChannelsBloc.kind === ChannelsBloc.LiveSuccess
    // Not a search that matches nothing: the category itself is empty.
    readonly property bool _emptyCategory: root._listed && root.channels.count === 0 && root.channels.search === ""
    // Bumped by every change of FavoritesCubit: the title bar follows it.
    property int _favoritesVersion: 0
    readonly property bool _isFavorite: {
        root._favoritesVersion;
        return logic.currentStreamId !== "" && FavoritesCubit.isFavoriteLive(logic.currentStreamId);
    }

    objectName: "LiveChannelsScreen"

    function willPop(): bool {
        DebugLog.write("Back pressed");
        if (!VideoCubit.fullStream)
            return true;
        VideoCubit.changeUrlVideo(false);
        return false;
    }

    function _focusSelectedTile() {
        const row = logic.shownRowOf(logic.selectedStreamId);
        if (row >= 0)
            grid.currentIndex = row;
        grid.forceActiveFocus();
    }

    Component.onCompleted: ChannelsBloc.getChannels(root.categoryId, ChannelsBloc.Live)
    onLeavingChanged: {
        if (root.leaving)
            logic.close();
    }

    LiveChannelsScreenLogic {
        id: logic

        auth: AuthBloc
        channels: ChannelsBloc.channels
        numberPlays: root.fullStream
        onChanged: root.redraw()
        onNumberReached: row => {
            grid.currentIndex = row;
            grid.positionViewAtIndex(row, GridView.Contain);
            grid.forceActiveFocus();
        }
        onFullStreamRequested: {
            VideoCubit.changeUrlVideo(true);
            (playerLoader.item as StreamPlayerPage).focusControls();
        }
    }

    // Whole redraws: the account, full-stream mode, the screen's own state.
    Connections {
        target: AuthBloc // qmllint disable type

        function onStateChanged() {
            root.redraw();
        }
    }
    Connections {
        target: VideoCubit // qmllint disable type

        function onStateChanged() {
            root.redraw();
            // Back from full size: the focus returns to the playing tile.
            if (!VideoCubit.fullStream && playerLoader.activeFocus)
                Qt.callLater(root._focusSelectedTile); // qmllint disable type
        }
    }
    Connections {
        target: FavoritesCubit // qmllint disable type

        function onStateChanged() {
            root._favoritesVersion++;
        }
    }
    Connections {
        target: root.channels

        function onSearchChanged() {
            root.redraw();
        }
    }

    Item {
        id: content

        anchors.fill: parent
        // An empty page until an account is signed in.
        visible: AuthBloc.kind === AuthBloc.Success

        AppBarLive {
            id: titleBar

            objectName: "liveTitleBar"
            x: 0
            y: Sizing.h(3)
            width: parent.width
            height: 56
            visible: !root.fullStream
            favorite: root._isFavorite
            hasFavoriteAction: logic.currentStreamId !== ""
            // The results show from their first row: the grid keeps the number
            // of its current cell across the model's reset.
            onSearched: text => {
                grid.currentIndex = 0;
                root.channels.search = text;
            }
            onFavoriteToggled: FavoritesCubit.addLive(logic.currentChannel, !root._isFavorite)
        }

        Item {
            id: body

            readonly property real listTop: titleBar.y + titleBar.height + 15

            y: body.listTop
            width: parent.width
            height: parent.height - body.listTop
            visible: !root.fullStream

            Item {
                id: listArea

                width: logic.hasSelection ? body.width / 2 : body.width
                height: body.height - root._bannerRoom

                BusyIndicator {
                    objectName: "channelsLoading"
                    anchors.centerIn: parent
                    visible: ChannelsBloc.kind === ChannelsBloc.Loading
                    running: visible
                }
                Text {
                    objectName: "channelsFailed"
                    anchors.centerIn: parent
                    visible: ChannelsBloc.kind !== ChannelsBloc.Loading && !root._listed && ChannelsBloc.kind !== ChannelsBloc.Failure
                    text: "Failed to load data..."
                    color: MyThemApp.textColor
                    font: MyThemApp.titleLarge
                }
                LoadFailure {
                    objectName: "channelsLoadFailure"
                    anchors.centerIn: parent
                    screen: root
                    list: grid
                    visible: ChannelsBloc.kind === ChannelsBloc.Failure
                    onRetried: ChannelsBloc.getChannels(root.categoryId, ChannelsBloc.Live)
                }
                Text {
                    id: emptyCategory

                    // No channel can have the focus: the title bar takes it.
                    readonly property bool _shownInFocus: emptyCategory.visible && root.activeFocus

                    function _focusTitleBar() {
                        if (emptyCategory._shownInFocus)
                            titleBar.focusFirstButton();
                    }

                    objectName: "channelsEmpty"
                    anchors.centerIn: parent
                    visible: root._emptyCategory
                    text: "No channels in this category"
                    color: MyThemApp.textColor
                    font: MyThemApp.titleLarge
                    on_ShownInFocusChanged: {
                        if (emptyCategory._shownInFocus)
                            Qt.callLater(emptyCategory._focusTitleBar); // qmllint disable type
                    }
                }

                GridView {
                    id: grid

                    readonly property int columns: logic.hasSelection ? 1 : 2

                    objectName: "channelsGrid"
                    anchors.fill: parent
                    visible: root._listed && !root._emptyCategory
                    focus: true
                    clip: true
                    // Shown once the list is there: a screen that has the focus without a
                    // control hands it to the current cell.
                    // A list that arrives under a focused grid gets its current cell.
                    onCountChanged: {
                        if (count > 0 && currentIndex < 0)
                            currentIndex = 0;
                    }
                    onVisibleChanged: {
                        if (visible && Window.activeFocusItem === root)
                            grid.forceActiveFocus();
                    }
                    // A channel number typed in the list moves the list to it.
                    Keys.onPressed: event => {
                        if (!(event.modifiers & ~Qt.KeypadModifier))
                            event.accepted = logic.digitKey(event.key);
                    }
                    leftMargin: 10
                    rightMargin: 10
                    bottomMargin: root._bannerRoom > 0 ? 10 : 80
                    cellWidth: (width - 20) / columns
                    cellHeight: (cellWidth - (columns > 1 ? 10 : 0)) / 7 + 10
                    model: root.channels
                    delegate: CardLiveItem {
                        required property int index
                        required property string name
                        required property string stream_id
                        required property string stream_icon

                        width: grid.cellWidth - (grid.columns > 1 ? 10 : 0) // qmllint disable unqualified
                        height: grid.cellHeight - 10 // qmllint disable unqualified
                        title: name
                        logo: stream_icon
                        alignsWithLogos: true
                        hasAddress: logic.hasAddress(root.channels.record(index)) // qmllint disable unqualified
                        selected: logic.hasSelection && stream_id === logic.selectedStreamId // qmllint disable unqualified
                        onClicked: {
                            grid.currentIndex = index; // qmllint disable unqualified
                            logic.choose(root.channels.record(index));
                        }
                    }
                }
            }
        }

        // One page for the screen's life: it moves into full size instead of
        // being built again.
        Loader {
            id: playerLoader

            objectName: "playerArea"
            x: root.fullStream ? 0 : body.width / 2
            y: root.fullStream ? 0 : body.listTop
            width: root.fullStream ? root.width : body.width / 2
            height: root.fullStream ? root.height : body.height / 2
            // It goes as soon as the screen starts closing.
            active: logic.hasSelection && !root.leaving
            visible: active
            sourceComponent: StreamPlayerPage {
                session: logic.session // qmllint disable unqualified
                zapping: logic.zapped // qmllint disable unqualified
            }
            // Full size, the keys that no control took change the channel.
            Keys.onPressed: event => {
                if (root.fullStream && playerLoader.item)
                    event.accepted = logic.zapKey(event.key, playerLoader.item.controlsShown);
            }
        }

        CardZapInfo {
            objectName: "zapInfo"
            x: Sizing.w(4)
            y: Sizing.h(6)
            visible: (root.fullStream && logic.zapInfoShown) || logic.typedNumber !== "" || logic.missingNumber !== ""
            number: logic.zapNumber
            name: logic.zapName
            streamId: logic.zapStreamId
            typedNumber: logic.typedNumber
            missingNumber: logic.missingNumber
        }

        Loader {
            objectName: "guideArea"
            x: body.width / 2
            y: body.listTop + body.height / 2
            width: body.width / 2
            height: body.height / 2 - root._bannerRoom
            active: logic.hasSelection && !root.fullStream
            visible: active
            sourceComponent: CardEpgStream {
                streamId: logic.currentStreamId // qmllint disable unqualified
                redraws: root.redraws // qmllint disable unqualified
            }
        }

        RandomImageBanner {
            id: channelsBanner

            objectName: "channelsBanner"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.bannerShown && !root.fullStream
            onCloseRequested: {
                root.bannerShown = false;
                root.redraw();
            }
        }
    }
}
