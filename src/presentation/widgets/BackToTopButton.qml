import QtQuick
import Lumaro

// The button that scrolls a grid back to its start. It shows while the grid
// is scrolled down and hides when it is scrolled up; past `followsScrollAbove`
// (in the grid's content coordinates) scrolling changes it no more.
IconButton {
    id: root

    required property GridView grid
    property real followsScrollAbove: Infinity
    property bool _hidden: true
    property real _lastContentY: 0

    objectName: "backToTop"
    visible: !root._hidden
    iconCode: 0xF077
    background: FocusMark {
        radius: width / 2
        marked: root.activeFocus
        restColor: Colors.accent
    }
    // A remote's focus goes to the first cell, which comes into view.
    onClicked: {
        const hadFocus = root.activeFocus;
        root._hidden = true;
        if (hadFocus) {
            root.grid.currentIndex = 0;
            root.grid.forceActiveFocus();
        }
        toTop.restart();
    }

    Connections {
        target: root.grid

        function onContentYChanged() {
            const contentY = root.grid.contentY;
            const beyond = root._lastContentY >= root.followsScrollAbove && contentY >= root.followsScrollAbove;
            if (!beyond) {
                if (contentY > root._lastContentY && root._hidden)
                    root._hidden = false;
                else if (contentY < root._lastContentY && !root._hidden)
                    root._hidden = true;
            }
            root._lastContentY = contentY;
        }
    }

    NumberAnimation {
        id: toTop

        target: root.grid
        property: "contentY"
        to: root.grid.originY
        duration: 400
        easing.type: Easing.InOutQuad
    }
}
