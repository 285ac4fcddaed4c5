pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Lumaro

// The tall red button of the start screens; while busy it shows waving dots
// in place of its label.
T.AbstractButton {
    id: root

    property bool busy: false

    implicitWidth: Sizing.width
    implicitHeight: 55
    focusPolicy: Qt.StrongFocus

    Behavior on width {
        NumberAnimation {
            duration: 300
        }
    }
    Behavior on height {
        NumberAnimation {
            duration: 300
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        Text {
            anchors.centerIn: parent
            visible: !root.busy
            text: root.text
            color: MyThemApp.textColor
            font: MyThemApp.titleMedium
        }
        Row {
            objectName: "wavingDots"
            anchors.centerIn: parent
            spacing: 6
            visible: root.busy

            Repeater {
                model: 3

                Rectangle {
                    id: dot

                    required property int index

                    width: 8
                    height: 8
                    radius: 4
                    color: Colors.text

                    SequentialAnimation on y {
                        running: root.busy
                        loops: Animation.Infinite

                        PauseAnimation {
                            duration: dot.index * 120
                        }
                        NumberAnimation {
                            to: -6
                            duration: 240
                            easing.type: Easing.OutQuad
                        }
                        NumberAnimation {
                            to: 0
                            duration: 240
                            easing.type: Easing.InQuad
                        }
                        PauseAnimation {
                            duration: (2 - dot.index) * 120
                        }
                    }
                }
            }
        }
    }

    background: FocusMark {
        radius: 5
        marked: root.activeFocus
        restColor: Colors.accent
    }
}
