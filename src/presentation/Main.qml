import QtQuick
import QtQuick.Controls
import Lumaro

ApplicationWindow {
    id: root

    // Named routes: each opening builds a new screen.
    readonly property var routes: ({
            "/": splashScreen
        })

    width: 1280
    height: 720
    visible: true
    title: "Lumaro"
    color: "black"

    Component {
        id: splashScreen

        SplashScreen {}
    }

    StackView {
        id: stack

        anchors.fill: parent
        initialItem: root.routes["/"]
    }
}
