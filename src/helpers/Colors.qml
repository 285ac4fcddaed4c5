pragma Singleton
import QtQuick

// The colours that carry meaning on every screen.
QtObject {
    readonly property color backgroundStart: "#1E182C"
    readonly property color backgroundEnd: "#262435"
    readonly property color accent: "#F13838"
    readonly property color accentDark: "#CA1717"
    readonly property color focus: "#E00D0D"
    // Around the focus fill: seen on red controls and dark screens alike.
    readonly property color focusRing: "#FFF3C4"
    readonly property color box: "#2D2A3B"
    readonly property color boxCentre: "#4C4958"
    readonly property color muted: "#555866"
    readonly property color light: "#F1F0F0"
    readonly property color lightText: "#0C0C0C"
    readonly property color text: "white"
    readonly property color secondaryText: Qt.rgba(1, 1, 1, 0.7)
    readonly property color closeIcon: "#2196F3"
    // Small print and the addresses in it.
    readonly property color grey: "#9E9E9E"
    readonly property color link: "#2196F3"
    // Rating stars: filled, and the rest.
    readonly property color amber: "#FFC107"
    readonly property color disabled: Qt.rgba(1, 1, 1, 0.38)

    // The background of every full screen, left to right, rectangular, no border.
    readonly property Gradient kDecorBackground: Gradient {
        orientation: Gradient.Horizontal

        GradientStop {
            position: 0
            color: "#1E182C"
        }
        GradientStop {
            position: 1
            color: "#262435"
        }
    }
}
