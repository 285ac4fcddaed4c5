import QtQuick
import Lumaro

// A network picture (poster, logo, cover) through the application's image
// loader: disk-cached, http and https addresses only. A picture that cannot
// be had writes no warning: it shows nothing, and `loaded` stays false.
Image {
    id: root

    property string address
    readonly property bool loaded: root.status === Image.Ready && root.implicitWidth > 0

    source: ImageLoader.webSource(root.address)
    asynchronous: true
}
