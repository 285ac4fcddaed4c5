import QtQuick
import QtQuick.Templates as T
import Lumaro

// The gradient button that most screens use as their ordinary button. The
// label shows in capitals; the gradient is full while the button has the
// focus or is marked selected, faded otherwise.
T.AbstractButton {
    id: root

    // Takes the focus when first shown, so the select key acts on it at once.
    property bool autofocus: false
    property bool squareCorners: false
    property bool selected: false
    property int index: 0

    // Each time the focus arrives or leaves, with the button's index.
    signal focusMoved(int index)

    focusPolicy: Qt.StrongFocus
    leftPadding: 15
    rightPadding: 15
    topPadding: 8
    bottomPadding: 8
    // As large as the focused label: a button that grew with the focus
    // pushed into its neighbours.
    implicitWidth: Math.max(implicitContentWidth, Math.ceil(focusedLabel.advanceWidth)) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight, focusedLine.height) + topPadding + bottomPadding

    onActiveFocusChanged: root.focusMoved(root.index)
    Component.onCompleted: {
        if (root.autofocus)
            root.forceActiveFocus();
    }

    TextMetrics {
        id: focusedLabel

        font: MyThemApp.headlineMedium
        text: root.text.toUpperCase()
    }
    FontMetrics {
        id: focusedLine

        font: MyThemApp.headlineMedium
    }

    contentItem: Text {
        text: root.text.toUpperCase()
        color: MyThemApp.textColor
        font: root.activeFocus ? MyThemApp.headlineMedium : MyThemApp.headlineSmall
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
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

        // The ring tells the focused red button from the selected one.
        FocusMark {
            anchors.fill: parent
            radius: parent.radius
            marked: root.activeFocus
            filled: false
        }
    }
}
