import QtQuick
import QtQuick.Templates as T
import Lumaro

// The gradient button that most screens use as their ordinary button. The
// label shows in capitals unless told; the gradient is full while the button
// has the focus or is marked selected, faded otherwise. A button that plays
// something shows how much of it the user has seen, and a check once seen
// to the end.
T.AbstractButton {
    id: root

    // Takes the focus when first shown, so the select key acts on it at once.
    property bool autofocus: false
    property bool squareCorners: false
    property bool selected: false
    property int index: 0
    property bool capitals: true
    // 0..1 of the stream seen: a bar along the bottom where more than 0.
    property real progress: 0
    property bool watched: false

    // Each time the focus arrives or leaves, with the button's index.
    signal focusMoved(int index)

    focusPolicy: Qt.StrongFocus
    leftPadding: 15
    rightPadding: 15
    topPadding: 8
    bottomPadding: 8
    // As large as the focused label: a button that grew with the focus
    // pushed into its neighbours.
    implicitWidth: Math.max(implicitContentWidth, Math.ceil(focusedLabel.advanceWidth) + (check.visible ? check.implicitWidth + 8 : 0)) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight, focusedLine.height) + topPadding + bottomPadding

    onActiveFocusChanged: root.focusMoved(root.index)
    Component.onCompleted: {
        if (root.autofocus)
            root.forceActiveFocus();
    }

    TextMetrics {
        id: focusedLabel

        font: MyThemApp.headlineMedium
        text: root.capitals ? root.text.toUpperCase() : root.text
    }
    FontMetrics {
        id: focusedLine

        font: MyThemApp.headlineMedium
    }

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: label.implicitWidth + (check.visible ? check.implicitWidth + 8 : 0)
        implicitHeight: label.implicitHeight

        FaIcon {
            id: check

            objectName: "watchedCheck"
            anchors.verticalCenter: parent.verticalCenter
            x: (parent.width - parent.implicitWidth) / 2
            visible: root.watched
            code: 0xF00C
            size: 16
        }
        Text {
            id: label

            x: check.visible ? check.x + check.implicitWidth + 8 : 0
            width: parent.width - x
            height: parent.height
            text: root.capitals ? root.text.toUpperCase() : root.text
            color: MyThemApp.textColor
            font: root.activeFocus ? MyThemApp.headlineMedium : MyThemApp.headlineSmall
            horizontalAlignment: check.visible ? Text.AlignLeft : Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    background: Rectangle {
        radius: root.squareCorners ? 0 : 10
        opacity: root.activeFocus || root.selected ? 1 : 0.4
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                position: 0
                color: Colors.accent
            }
            GradientStop {
                position: 1
                color: Colors.accentDark
            }
        }

        CardWatchProgress {
            anchors.fill: parent
            anchors.leftMargin: parent.radius
            anchors.rightMargin: parent.radius
            visible: root.progress > 0
            share: root.progress
        }
        // The ring tells the focused red button from the selected one.
        FocusMark {
            anchors.fill: parent
            radius: parent.radius
            marked: root.activeFocus
            filled: false
        }
    }
}
