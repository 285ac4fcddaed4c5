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
    readonly property MediaPlayer player: root.session ? root.session.player : null
    readonly property bool _failed: !!root.session && root.session.failed

    color: "black"

    // Full-stream mode began: the controls take the focus.
    function focusControls() {
        playPause.forceActiveFocus();
    }

    StreamPlayerPageLogic {
        id: logic

        session: root.session
        fullStream: VideoCubit.fullStream
    }

    RandomImageBanner {
        objectName: "streamBanner"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        // Under the picture it is out of sight: no focus stop either.
        visible: logic.bannerVisible && !(root.player && root.player.initialised) && !root._failed
        onCloseRequested: logic.closeBanner()
    }

    // Shown from the first frame on: until then the banner shows through.
    VideoItem {
        objectName: "streamPicture"
        anchors.fill: parent
        player: root.player
        visible: !!root.player && root.player.initialised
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

            IconButton {
                objectName: "streamClose"
                Layout.alignment: Qt.AlignRight | Qt.AlignTop
                iconCode: 0xF054
                onClicked: VideoCubit.changeUrlVideo(false)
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
