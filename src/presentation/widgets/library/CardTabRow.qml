pragma ComponentBehavior: Bound

import QtQuick
import Lumaro

// The tab row of the library screens: equal square-cornered buttons, the
// selected one in full colour. A tab is chosen by a click, the select key, or
// the focus arriving on its button.
Row {
    id: root

    property var labels: []
    property int selected: 0

    signal chosen(int index)

    // The selected tab's button takes the focus (from its page, or at start).
    function focusSelected() {
        const tab = buttons.itemAt(root.selected);
        if (tab)
            tab.forceActiveFocus();
    }

    height: 45

    Repeater {
        id: buttons

        model: root.labels

        delegate: CardButtonWatchMovie {
            id: tab

            // The button's own index, given by the repeater.
            required index
            required property string modelData

            objectName: "tab" + tab.modelData
            width: root.width / Math.max(1, root.labels.length)
            height: root.height
            text: tab.modelData
            squareCorners: true
            selected: root.selected === tab.index
            // The screen opens with the focus on its selected tab.
            autofocus: root.selected === tab.index
            onFocusMoved: index => {
                if (tab.activeFocus)
                    root.chosen(index);
            }
            onClicked: root.chosen(tab.index)
        }
    }
}
