import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumaro

// Plays one stream over the whole window with a small overlay of controls.
// Once playback started, its back button, Escape and the platform's back key
// hand the position reached back to the screen that opened it; while loading
// they hand back nothing.
AppScreen {
    id: root

    property string link
    property string title
    property bool isLive: false
    // Seconds to resume from; 0 plays from the beginning.
    property int startPosition: 0
    readonly property bool _controlsShown: logic.controlsVisible
    readonly property bool _loading: logic.loading
    // The control that had the focus when the overlay went away.
    property Item _focusBeforeHiding: null

    decorated: false
    objectName: "fullVideoScreen"

    Component.onCompleted: {
        logic.open(root.link, root.isLive, root.startPosition);
        root._logSize();
    }
    // Leaving, whichever way: the navigator marks the screen before closing it.
    onLeavingChanged: {
        if (root.leaving)
            logic.leave();
    }
    onRedrawsChanged: root._logSize()
    // Playback started: play/pause takes the focus unless the user already
    // chose a control, so that select pauses rather than leaves.
    on_LoadingChanged: {
        if (!root._loading)
            Qt.callLater(root._focusPlayPause); // qmllint disable type
    }
    on_ControlsShownChanged: {
        if (!root._controlsShown) {
            root._focusBeforeHiding = root.Window.activeFocusItem;
            keyCatcher.forceActiveFocus();
        } else if (keyCatcher.activeFocus) {
            const before = root._focusBeforeHiding;
            (before && before !== root && before.visible ? before : backButton).forceActiveFocus();
        }
    }

    // A remote's back key must not lose the position reached.
    function willPop(): bool {
        if (logic.loading)
            return true;
        logic.back();
        return false;
    }

    function _focusPlayPause() {
        if (!Navigator.isActive(root))
            return;
        if (!root._controlsShown) {
            root._focusBeforeHiding = playPause;
            return;
        }
        let chosen = root.Window.activeFocusItem;
        while (chosen && chosen !== root)
            chosen = chosen.parent;
        // Nothing of this screen but the screen itself has the focus.
        if (!chosen || root.Window.activeFocusItem === root)
            playPause.forceActiveFocus();
    }

    function _logSize() {
        DebugLog.write("SIZE: " + Sizing.width);
    }

    FullVideoScreenLogic {
        id: logic

        onChanged: root.redraw()
        onClosed: result => Navigator.pop(result === null ? undefined : result, root)
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    // While the overlay is hidden it holds the focus: a remote's arrow or
    // select only brings the overlay back.
    Item {
        id: keyCatcher

        Keys.onPressed: event => {
            switch (event.key) {
            case Qt.Key_Left:
            case Qt.Key_Right:
            case Qt.Key_Up:
            case Qt.Key_Down:
            case Qt.Key_Select:
                event.accepted = true;
                if (!logic.controlsVisible)
                    logic.toggleControls();
            }
        }
    }

    VideoItem {
        objectName: "fullVideoPicture"
        anchors.fill: parent
        player: logic.session.player
        visible: !!logic.session.player && logic.session.player.initialised
    }

    // Over the last picture while a live stream that broke off is opened again.
    Text {
        objectName: "fullVideoReconnecting"
        anchors.centerIn: parent
        visible: logic.session.reconnecting
        text: "Reconnecting…"
        color: Colors.text
        font: MyThemApp.titleLarge
        style: Text.Outline
        styleColor: "black"
    }

    // Taps on the picture (not on a control) show or hide the controls.
    TapHandler {
        onTapped: logic.toggleControls()
    }

    Canvas {
        id: spinner

        readonly property color strokeColor: Colors.accent
        readonly property real strokeWidth: 4

        objectName: "fullVideoSpinner"
        anchors.centerIn: parent
        width: 40
        height: 40
        visible: logic.loading
        onPaint: {
            const context = getContext("2d");
            context.reset();
            context.lineWidth = spinner.strokeWidth;
            context.strokeStyle = spinner.strokeColor;
            context.lineCap = "round";
            context.beginPath();
            context.arc(width / 2, height / 2, (width - spinner.strokeWidth) / 2, 0, 1.5 * Math.PI);
            context.stroke();
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: spinner.visible
        }
    }

    // The controls open and close from the centre.
    Item {
        id: controls

        // 0 hidden, 1 shown; only showing and hiding animate, not the window's resizes.
        property real shown: logic.controlsVisible ? 1 : 0

        objectName: "fullVideoControls"
        anchors.centerIn: parent
        width: root.width * controls.shown
        height: root.height * controls.shown
        // Shown at once, so that the focus can return into it.
        visible: logic.controlsVisible || controls.shown > 0
        clip: true

        Behavior on shown {
            NumberAnimation {
                duration: 200
            }
        }

        Item {
            anchors.centerIn: parent
            width: root.width
            height: root.height

            // Dark behind the title, the times and the buttons: they read on
            // any picture.
            Rectangle {
                objectName: "fullVideoTopShade"
                width: parent.width
                height: topRow.height + 40
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Qt.rgba(0, 0, 0, 0.75)
                    }
                    GradientStop {
                        position: 1
                        color: "transparent"
                    }
                }
            }
            Rectangle {
                objectName: "fullVideoBottomShade"
                y: parent.height - height
                width: parent.width
                height: bottomRows.height + 40
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: "transparent"
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(0, 0, 0, 0.75)
                    }
                }
            }

            RowLayout {
                id: topRow

                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                    margins: 10
                }
                spacing: 5

                IconButton {
                    id: backButton

                    objectName: "fullVideoBack"
                    iconCode: 0xF053
                    iconSize: 19
                    onClicked: logic.back()
                }
                Text {
                    objectName: "fullVideoTitle"
                    Layout.fillWidth: true
                    text: root.title
                    color: Colors.text
                    font: MyThemApp.titleLarge
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                CardTrackChoice {
                    player: logic.session.player
                }
            }

            ColumnLayout {
                id: bottomRows

                anchors {
                    left: parent.left
                    right: parent.right
                    bottom: parent.bottom
                    margins: 10
                }
                spacing: 10

                RowLayout {
                    objectName: "fullVideoProgress"
                    Layout.fillWidth: true
                    visible: !logic.loading && !root.isLive
                    spacing: 10

                    Slider {
                        id: seekSlider

                        objectName: "fullVideoSeek"
                        Layout.fillWidth: true
                        from: 0
                        to: logic.sliderMaximum
                        value: logic.sliderPosition
                        enabled: logic.seekable
                        Material.accent: Colors.accent
                        onMoved: logic.seek(seekSlider.value)
                        // The arrow keys seek 10 s; a stepSize would round
                        // dragging to 10 s as well.
                        Keys.onLeftPressed: logic.seek(Math.max(seekSlider.from, seekSlider.value - 10))
                        Keys.onRightPressed: logic.seek(Math.min(seekSlider.to, seekSlider.value + 10))

                        background: Item {
                            x: seekSlider.leftPadding
                            y: seekSlider.topPadding + (seekSlider.availableHeight - height) / 2
                            implicitWidth: 200
                            implicitHeight: 4
                            width: seekSlider.availableWidth
                            height: implicitHeight

                            Rectangle {
                                anchors.fill: parent
                                radius: 2
                                color: "white"
                            }
                            Rectangle {
                                width: seekSlider.visualPosition * parent.width
                                height: parent.height
                                radius: 2
                                color: Colors.accent
                            }
                        }
                    }
                    Text {
                        objectName: "fullVideoTime"
                        text: logic.positionText + " / " + logic.durationText
                        color: Colors.text
                        font.family: MyThemApp.fontFamily
                        font.pixelSize: Math.round(Sizing.sp(15))
                    }
                }

                // Spaced evenly: the fillers share the free width.
                RowLayout {
                    objectName: "fullVideoButtons"
                    Layout.fillWidth: true
                    visible: !logic.loading
                    spacing: 0

                    Item {
                        Layout.fillWidth: true
                    }
                    Slider {
                        id: volumeSlider

                        objectName: "fullVideoVolume"
                        visible: !Sizing.isTv
                        orientation: Qt.Vertical
                        from: 0
                        to: 1
                        stepSize: 0.01
                        snapMode: Slider.SnapAlways
                        value: logic.volume
                        Layout.preferredWidth: 30
                        Layout.preferredHeight: Sizing.h(40)
                        leftPadding: 0
                        rightPadding: 0
                        Material.accent: Colors.accent
                        onMoved: logic.changeVolume(volumeSlider.value)

                        handle: Rectangle {
                            x: volumeSlider.leftPadding + (volumeSlider.availableWidth - width) / 2
                            y: volumeSlider.topPadding + volumeSlider.visualPosition * (volumeSlider.availableHeight - height)
                            width: 26
                            height: 26
                            radius: 13
                            color: volumeSlider.activeFocus ? Colors.focus : "white"

                            FaIcon {
                                objectName: "fullVideoVolumeIcon"
                                anchors.centerIn: parent
                                text: logic.volumeIcon
                                size: 13
                                color: "black"
                            }
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                        visible: volumeSlider.visible
                    }
                    IconButton {
                        id: playPause

                        objectName: "fullVideoPlayPause"
                        iconCode: logic.session.playing ? 0xF04C : 0xF04B
                        iconSize: 24
                        onClicked: logic.session.togglePlaying()
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
