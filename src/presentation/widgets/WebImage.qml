import QtQuick
import Lumaro

// A network picture (poster, logo, cover) through the application's image
// loader: disk-cached, http and https addresses only.
Image {
    id: root

    property string address

    source: ImageLoader.webSource(root.address)
    asynchronous: true
}
