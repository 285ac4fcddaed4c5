import QtQuick
import QtQuick.Layouts
import Lumaro

// The live channel's picture inside the live channels screen, over the
// random banner, with play/pause and close controls in full-stream mode.
// The session, its player and its wake-lock hold belong to the live channels
// screen; each new player starts the page afresh.
Rectangle {
    id: root

    property PlayerSession session
    // The channel changes by zapping: new players keep the controls hidden.
    property bool zapping: false
    readonly property bool controlsShown: logic.overlayVisible

    // Full size, the page is all there is: with the controls hidden the keys
    // go to the catcher, and come back to the controls with them.
    onControlsShownChanged: {
        if (!VideoCubit.fullStream)
            return;
        if (!root.controlsShown)
            keyCatcher.forceActiveFocus();
        else if (keyCatcher.activeFocus)
            playPause.forceActiveFocus();
    }
    readonly property MediaPlayer player: root.session ? root.session.player : null
    readonly property bool _failed: !!root.session && root.session.failed

    color: "black"

    // Full-stream mode began: the controls take the focus.
    function focusControls() {
        if (logic.overlayVisible)
            playPause.forceActiveFocus();
        else
            keyCatcher.forceActiveFocus();
    }

    StreamPlayerPageLogic {
        id: logic

        session: root.session
        fullStream: VideoCubit.fullStream
        zapping: root.zapping
    }

    // Holds the focus while the controls are hidden in full-stream mode: Left,
    // Right and select bring them back; the other keys go on to the screen.
    Item {
        id: keyCatcher

        Keys.onPressed: event => {
            switch (event.key) {
            case Qt.Key_Left:
            case Qt.Key_Right:
            case Qt.Key_Select:
                event.accepted = true;
                logic.showControls();
            }
        }
    }

    RandomImageBanner {
        objectName: "streamBanner"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        // Under the picture it is out of sight: no focus stop either. Nor
        // between channels zapped through full size, where it would take the keys.
        visible: logic.bannerVisible && !(root.player && root.player.initialised) && !root._failed
                 && !(root.zapping && logic.fullStream)
        onCloseRequested: logic.closeBanner()
    }

    // Shown from the first frame on: until then the banner shows through.
    VideoItem {
        objectName: "streamPicture"
        anchors.fill: parent
        player: root.player
        visible: !!root.player && root.player.initialised
    }

    // Over the last picture while a stream that broke off is opened again.
    Text {
        objectName: "streamReconnecting"
        anchors.centerIn: parent
        visible: !!root.session && root.session.reconnecting
        text: "Reconnecting…"
        color: Colors.text
        font: MyThemApp.titleLarge
        style: Text.Outline
        styleColor: "black"
    }

    Text {
        objectName: "streamUnavailable"
        anchors.centerIn: parent
        width: parent.width - 20
        visible: root._failed
        text: "This channel is not available right now"
        color: Colors.text
        font: MyThemApp.titleLarge
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    // Clicks and taps on the picture (not on a button) toggle the controls.
    TapHandler {
        onTapped: logic.click()
    }

    Item {
        id: overlay

        objectName: "streamOverlay"
        anchors.fill: parent
        opacity: logic.overlayVisible ? 1 : 0
        visible: opacity > 0
        enabled: logic.overlayVisible

        Behavior on opacity {
            NumberAnimation {
                duration: 400
            }
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.alignment: Qt.AlignRight | Qt.AlignTop
                spacing: 0

                CardTrackChoice {
                    player: root.player
                }
                IconButton {
                    objectName: "streamClose"
                    iconCode: 0xF054
                    onClicked: VideoCubit.changeUrlVideo(false)
                }
            }
            Item {
                Layout.fillHeight: true
            }
            IconButton {
                id: playPause

                objectName: "streamPlayPause"
                Layout.alignment: Qt.AlignHCenter
                iconCode: !root.session || root.session.playing ? 0xF04C : 0xF04B
                iconSize: 24
                onClicked: root.session.togglePlaying()
            }
            Item {
                Layout.fillHeight: true
            }
            Item {
                Layout.preferredHeight: 30
            }
        }
    }
}
