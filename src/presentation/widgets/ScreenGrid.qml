import QtQuick

// A screen's grid of a list that may arrive or change under it: a list that
// arrives gets a current cell, and a grid shown on a screen that has the
// focus without a control takes it.
GridView {
    id: root

    required property Item screen

    focus: true
    clip: true
    onCountChanged: {
        if (root.count > 0 && root.currentIndex < 0)
            root.currentIndex = 0;
    }
    onVisibleChanged: {
        if (root.visible && Window.activeFocusItem === root.screen)
            root.forceActiveFocus();
    }
}
