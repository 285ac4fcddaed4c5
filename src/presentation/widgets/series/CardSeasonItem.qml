import QtQuick
import QtQuick.Templates as T
import Lumaro

// One season of the seasons column: a red bar and the larger text while it
// is the selected one.
T.AbstractButton {
    id: root

    property string seasonKey
    property bool selected: false

    focusPolicy: Qt.StrongFocus
    topPadding: 8
    bottomPadding: 8
    leftPadding: 4
    rightPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    background: FocusMark {
        radius: 8
        marked: root.activeFocus
    }

    contentItem: Row {
        spacing: root.selected ? 15 : 10

        Rectangle {
            width: 2
            height: Sizing.h(9)
            radius: 5
            color: "#E00D0D"
            opacity: root.selected ? 1 : 0
        }
        Text {
            objectName: "seasonText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.seasonKey + " SEASON"
            color: root.selected ? MyThemApp.textColor : "#9E9E9E"
            font: root.selected ? MyThemApp.headlineMedium : MyThemApp.styled(17, Font.Bold)
        }
    }
}
