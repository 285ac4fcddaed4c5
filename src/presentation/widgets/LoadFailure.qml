import QtQuick
import QtQuick.Templates as T
import Lumaro

// A list that could not be loaded: the failure and a "Retry" button, which
// takes the focus whenever the failure shows on the focused screen (the list
// that had it is gone), so select retries at once. A retry from the button
// hands the focus to the list once it shows.
Column {
    id: root

    // The screen around it, and its list.
    required property Item screen
    required property Item list
    readonly property bool _shownInFocus: root.visible && root.screen.activeFocus
    // Set by a retry from the focused button, until the list shows.
    property bool _listTakesFocus: false

    signal retried

    // Once the focus change that showed it has settled.
    function _takeFocus() {
        if (root._shownInFocus)
            retry.forceActiveFocus();
    }

    spacing: 16
    on_ShownInFocusChanged: {
        if (root._shownInFocus)
            Qt.callLater(root._takeFocus); // qmllint disable type
    }

    Text {
        objectName: "loadFailedText"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Could not load data"
        color: Colors.text
        font: MyThemApp.titleLarge
    }
    T.Button {
        id: retry

        objectName: "retryButton"
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        topPadding: 10
        bottomPadding: 10
        leftPadding: 28
        rightPadding: 28
        focusPolicy: Qt.StrongFocus
        text: "Retry"
        contentItem: Text {
            text: retry.text
            color: Colors.text
            font: MyThemApp.titleMedium
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: FocusMark {
            radius: 10
            marked: retry.activeFocus
            restColor: Colors.box
        }
        onClicked: {
            root._listTakesFocus = retry.activeFocus;
            root.retried();
        }
    }

    Connections {
        target: root.list

        function onVisibleChanged() {
            if (root.list.visible && root._listTakesFocus) {
                root._listTakesFocus = false;
                root.list.forceActiveFocus();
            }
        }
    }
}
