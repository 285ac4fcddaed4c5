pragma Singleton
import QtQuick

// Responsive sizes, fed by the window's size. Lengths are percentages of the
// window's width or height; text and icon sizes are screen-scaled points:
// one point is one logical pixel in a 1280 x 720 window and grows or shrinks
// with the window's smaller ratio to that size, never below 0.75 pixel.
QtObject {
    property real width: 1280
    property real height: 720
    // Television-like screen (Helpers.isTv of the window's width).
    property bool isTv: false
    readonly property real pointScale: Math.max(0.75, Math.min(width / 1280, height / 720))
    readonly property size size: Qt.size(width, height)

    function w(percent: real): real {
        return width * percent / 100;
    }
    function h(percent: real): real {
        return height * percent / 100;
    }
    function sp(points: real): real {
        return points * pointScale;
    }
}
