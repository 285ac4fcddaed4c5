import QtQuick
import Lumaro

// An icon of the Font Awesome set, named by its code point; solid unless
// `regular` is set. Native rendering: distance-field text breaks some glyphs.
Text {
    id: root

    property int code
    property bool regular: false
    // In screen-scaled points.
    property real size: 16

    text: String.fromCodePoint(root.code)
    color: Colors.text
    font.family: MyThemApp.iconFamily
    font.weight: root.regular ? Font.Normal : Font.Black
    font.pixelSize: Math.max(1, Math.round(Sizing.sp(root.size)))
    renderType: Text.NativeRendering
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
