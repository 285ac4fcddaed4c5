import QtQuick
import Lumaro

// The continue-watching screen's title bar; its broom forgets the whole
// history at once.
AppBarLibrary {
    id: root

    signal clearRequested

    title: "Catch Up"
    iconCode: 0xF021

    IconButton {
        objectName: "catchUpClear"
        iconCode: 0xF51A
        onClicked: root.clearRequested()
    }
}
