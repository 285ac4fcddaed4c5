import QtQuick
import Lumaro

// One free channel: a 16:9 picture on black under a red title bar; a tap
// anywhere but on a control hides the title bar and makes the window full
// screen, the next tap brings both back.
AppScreen {
    id: root

    required property int position
    required property StorageProvider storage

    objectName: "channelPageIPTV"
    decorated: false

    Component.onCompleted: logic.open()
    // Leaving, whichever way: the navigator marks the page before closing it.
    onLeavingChanged: {
        if (root.leaving)
            logic.leave();
    }

    ChannelPageLogic {
        id: logic

        storage: root.storage
        position: root.position
        window: root.Window.window
        onChanged: root.redraw()
    }

    Rectangle {
        anchors.fill: parent
        color: "#0A0A0A"
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentHeight: content.height
        // Only a page too short for its column scrolls; otherwise taps go
        // straight to the page.
        interactive: scroller.contentHeight > scroller.height
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: content

            width: scroller.width
            height: Math.max(scroller.height, column.height + column.y)

            TapHandler {
                onTapped: logic.toggleTitleBar()
            }

            Column {
                id: column

                width: parent.width
                y: Math.max(titleBar.visible ? titleBar.height : 0, (scroller.height - column.height) / 2)

                Item {
                    objectName: "channelVideo"
                    width: root.width
                    // A wide window keeps the play button above the fold.
                    height: Math.min(root.width * 9 / 16, scroller.height - (titleBar.visible ? titleBar.height : 0))

                    VideoItem {
                        objectName: "channelPicture"
                        anchors.fill: parent
                        player: logic.session.player
                        visible: !!logic.session.player && logic.session.player.initialised
                    }
                    Text {
                        objectName: "channelCannotPlay"
                        anchors.centerIn: parent
                        width: parent.width - 40
                        visible: logic.session.failed
                        text: "This channel cannot be played right now."
                        color: "#F8F5F5"
                        font: MyThemApp.titleMedium
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                    }
                    // The tap on the picture, for the remote's select key.
                    Item {
                        id: fullScreenStop

                        objectName: "channelFullScreen"
                        // Above the play button: both stay apart for the arrows.
                        anchors {
                            left: parent.left
                            right: parent.right
                            top: parent.top
                            bottom: playPause.top
                            bottomMargin: 4
                        }
                        activeFocusOnTab: true

                        function activate() {
                            logic.toggleTitleBar();
                        }

                        FocusMark {
                            anchors.fill: parent
                            marked: fullScreenStop.activeFocus
                            filled: false
                        }
                    }
                    IconButton {
                        id: playPause

                        objectName: "channelPlayPause"
                        anchors {
                            left: parent.left
                            bottom: parent.bottom
                            margins: 8
                        }
                        visible: !!logic.session.player && logic.session.player.initialised
                                 && !logic.session.failed
                        iconCode: logic.session.playing ? 0xF04C : 0xF04B
                        onClicked: logic.session.togglePlaying()
                    }
                }
                RandomImageBanner {
                    objectName: "channelBanner"
                    width: root.width
                    visible: logic.bannerVisible
                    onCloseRequested: logic.closeBanner()
                }
            }
        }
    }

    Rectangle {
        id: titleBar

        objectName: "channelTitleBar"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: 56
        visible: logic.titleBarVisible
        color: Colors.accent

        Text {
            anchors.centerIn: parent
            width: parent.width - 20
            text: logic.name
            color: Colors.text
            font: MyThemApp.headlineMedium
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    Text {
        objectName: "channelPortraitText"
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            margins: 27
        }
        visible: root.height > root.width
        text: "Tap the video for full-screen viewing. \n \n To get in touch with this news channel, visit their website at: " + logic.website
        color: "#F8F5F5"
        font: MyThemApp.bodyMedium
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
