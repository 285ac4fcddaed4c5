import QtQuick
import Lumaro

// Base of every full screen: paints the background gradient, bounds the arrow
// keys' focus moves, and carries what the navigator needs.
FocusScope {
    id: root

    // The remote's arrow keys move the focus only within this screen.
    readonly property bool navigationRoot: true
    // Set once the navigator has started closing the screen: delayed work
    // must not act on it any more.
    property bool leaving: false
    // Counts the screen's redraws (the window's size changes and the screen's
    // own redraw() calls); effects tied to a redraw follow it.
    property int redraws: 0
    property bool decorated: true

    // The back request (Escape, the platform's back key): false keeps the
    // screen open.
    function willPop(): bool {
        return true;
    }

    function redraw() {
        root.redraws++;
    }

    Connections {
        target: Sizing

        function onWidthChanged() {
            root.redraw();
        }
        function onHeightChanged() {
            root.redraw();
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: root.decorated
        gradient: Colors.kDecorBackground
    }
}
