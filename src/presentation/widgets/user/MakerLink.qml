import QtQuick
import QtQuick.Templates as T
import Lumaro

// The maker's short web address as a flat, underlined button.
T.AbstractButton {
    id: root

    implicitWidth: label.implicitWidth + 2 * padding
    implicitHeight: label.implicitHeight + 2 * padding
    padding: 6
    focusPolicy: Qt.StrongFocus
    text: FixedAddresses.makerShortAddress

    contentItem: Text { // qmllint disable deferred-property-id
        id: label

        text: root.text
        color: MyThemApp.textColor
        font.family: MyThemApp.fontFamily
        font.pixelSize: Math.max(1, Math.round(Sizing.sp(14)))
        font.underline: true
    }

    background: FocusMark {
        radius: 5
        marked: root.activeFocus
        restColor: "transparent"
    }
}
