import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumaro

// Asks where a movie or an episode the user has seen part of plays from:
// "Resume from 1:05", focused first, or "Start from the beginning". The back
// key or a click outside closes it and nothing plays.
Popup {
    id: root

    // The second the first button resumes from.
    property int resumePosition: 0
    // Runs with the chosen start, in seconds.
    property var _play: null
    // The control that asked, focused again before the player covers the screen.
    property Item _asker: null

    // Plays at once from the beginning where there is nothing to resume;
    // else asks, and `play(startPosition)` runs on the choice.
    function ask(position: int, play) {
        if (root.opened)
            return;
        if (position <= 0) {
            play(0);
            return;
        }
        root.resumePosition = position;
        root._play = play;
        root._asker = Overlay.overlay.Window.activeFocusItem;
        Navigator.openDialog(root);
        resumeButton.forceActiveFocus();
    }

    function _choose(startPosition: int) {
        const play = root._play;
        root._play = null;
        root.close();
        if (play)
            play(startPosition);
    }

    objectName: "dialogResumeChoice"
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    // No fading: a remote's next key must find both buttons at once.
    enter: Transition {}
    exit: Transition {}
    // Before the player covers the screen, which keeps this focus for its return.
    onAboutToHide: {
        if (root._asker)
            root._asker.forceActiveFocus();
    }

    background: Rectangle {
        radius: 16
        color: Colors.box
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 12

        CardButtonWatchMovie {
            id: resumeButton

            objectName: "resumeButton"
            Layout.fillWidth: true
            capitals: false
            text: WatchProgress.resumeLabel(root.resumePosition)
            onClicked: root._choose(root.resumePosition)
        }
        CardButtonWatchMovie {
            objectName: "startOverButton"
            Layout.fillWidth: true
            capitals: false
            text: "Start from the beginning"
            onClicked: root._choose(0)
        }
    }
}
